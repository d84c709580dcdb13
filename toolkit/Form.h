#pragma once
#include <vector>

#include "Control.h"

namespace tk {

class Runtime;

// A screen's window: caption, shown or hidden, enabled, and its events.
// Controls register themselves with their form so that views can find them.
class Form : public Label {
public:
    explicit Form(Runtime& runtime, QString name)
        : Label(std::move(name))
        , runtime_(runtime)
    {
        setVisible(false);
    }

    Runtime& runtime() { return runtime_; }

    // The font's pixel height the design rectangles were made for: that of
    // every form whose own font height is 0.
    static constexpr int DesignFontPixels = 11;
    int designFontPixels() const { return appearance().fontHeight > 0 ? appearance().fontHeight : DesignFontPixels; }

    // The font's pixel height of the window's menus; 0: the window's own.
    int menuFontHeight() const { return menuFontHeight_; }
    void setMenuFontHeight(int pixels) { assign(menuFontHeight_, pixels); }

    bool mainWindow = false;
    // Shown maximised.
    bool maximized() const { return maximized_; }
    void setMaximized(bool m) { assign(maximized_, m); }
    // The window's own close, minimise and maximise buttons in its title
    // bar; without them the form's own buttons are the only way out.
    bool titleButtons() const { return titleButtons_; }
    void setTitleButtons(bool b) { assign(titleButtons_, b); }
    // Placed in the middle of the screen each time it is shown.
    bool centred() const { return centred_; }
    void setCentred(bool c) { assign(centred_, c); }

    Handler OnCreate;
    Handler OnActivate;
    Handler OnResize;
    std::function<void(bool& canClose)> OnCloseQuery;
    Handler OnClose;

    // Asks to close the window: OnCloseQuery may refuse; otherwise OnClose
    // runs and the window hides. Closing the main window ends the program.
    bool close();
    void activate() { fire(OnActivate); }

    // Shows this window opened from another: the opener takes no input
    // until this window is hidden again, in whatever way it closes.
    void showFrom(Form& opener);
    Form* opener() const { return opener_; }

    // Outer size as the window manager gives it (the views keep it current).
    void resize(int width, int height);

    // The control that was last given the focus on this form.
    Control* focusedControl() const { return focused_; }
    void setFocusedControl(Control* c) { focused_ = c; }

protected:
    void visibilityChanged() override;

private:
    Runtime& runtime_;
    Form* opener_ = nullptr;
    bool maximized_ = false;
    bool titleButtons_ = true;
    bool centred_ = false;
    int menuFontHeight_ = 0;
    Control* focused_ = nullptr;
};

} // namespace tk
