#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "Signal.h"

namespace tk {

struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
};

// Colours are 0xRRGGBB.
struct Appearance {
    std::optional<uint32_t> color;
    std::optional<uint32_t> fontColor;
    bool bold = false;
    int fontHeight = 0; // pixels; 0 = the form's font
    bool operator==(const Appearance&) const = default;
};

using Handler = std::function<void()>;

enum class MouseButton { Left, Right, Middle };

// Keys held and the kind of press, as a mouse event reports them.
struct ShiftState {
    bool shift = false, ctrl = false, alt = false;
    bool doubleClick = false; // the second press of a double click
    bool operator==(const ShiftState&) const = default;
};

// Automatic: a press of the left button starts a drag by itself (once the
// pointer has moved the system's drag distance). Manual: only a handler's
// beginDrag() does.
enum class DragMode { Manual, Automatic };

class Control;
using MouseDownHandler = std::function<void(MouseButton button, ShiftState shift, int x, int y)>;
// accept comes in true when a handler is attached; the handler may refuse.
using DragOverHandler = std::function<void(Control& source, int x, int y, bool& accept)>;
using DragDropHandler = std::function<void(Control& source, int x, int y)>;

// Runs a handler if one is attached.
inline void fire(const Handler& h)
{
    if (h)
        h();
}

class Control {
public:
    // A control made with a parent (its form or panel) is one of the
    // parent's children, in the order made; the views walk this tree.
    explicit Control(QString name = {}, Control* parent = nullptr)
        : name_(std::move(name))
        , parent_(parent)
    {
        if (parent_)
            parent_->children_.push_back(this);
    }
    Control(Control* parent, QString name)
        : Control(std::move(name), parent)
    {
    }
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const QString& name() const { return name_; }
    Control* parent() const { return parent_; }
    const std::vector<Control*>& children() const { return children_; }
    Control* findChild(const QString& name) const;

    const Rect& rect() const { return rect_; }
    void setRect(const Rect& r) { assign(rect_, r); }

    bool visible() const { return visible_; }
    void setVisible(bool v)
    {
        if (assign(visible_, v))
            visibilityChanged();
    }
    void show() { setVisible(true); }
    void hide() { setVisible(false); }

    bool enabled() const { return enabled_; }
    void setEnabled(bool e) { assign(enabled_, e); }

    const Appearance& appearance() const { return appearance_; }
    void setAppearance(const Appearance& a) { assign(appearance_, a); }
    void setColor(std::optional<uint32_t> c) { changeAppearance(&Appearance::color, c); }
    void setFontColor(std::optional<uint32_t> c) { changeAppearance(&Appearance::fontColor, c); }
    void setBold(bool b) { changeAppearance(&Appearance::bold, b); }
    void setFontHeight(int pixels) { changeAppearance(&Appearance::fontHeight, pixels); }

    // Pointer and drag events. Positions are pixels from the top-left
    // corner of the control's client area.
    MouseDownHandler OnMouseDown;
    DragOverHandler OnDragOver;
    DragDropHandler OnDragDrop;
    DragMode dragMode() const { return dragMode_; }
    void setDragMode(DragMode m) { assign(dragMode_, m); }
    // A press as the user makes it: the control's own response (a list or
    // grid selects what is under the pointer), then OnMouseDown, then an
    // automatic drag begins.
    void mouseDown(MouseButton button, ShiftState shift, int x, int y);
    // The button let go where it was pressed, no drag having started.
    void mouseUp(MouseButton button, ShiftState shift, int x, int y);
    // Asks to drag this control: the drag starts once the pointer has moved
    // the system's drag distance with the button held, and ends without
    // effect when the button is released first.
    void beginDrag();
    // Whether a drag from `source` may drop here (never on a disabled
    // control).
    bool dragOver(Control& source, int x, int y);
    void dragDrop(Control& source, int x, int y);
    // Whether presses and drags are the program's to handle here.
    bool takesPointer() const { return OnMouseDown || OnDragOver || OnDragDrop || dragMode_ == DragMode::Automatic; }

    // Gives the control the keyboard focus on its form.
    void setFocus();
    // The form (or other top control) this control sits on.
    Control& root();

    // Tells the views that something of the control changed.
    Signal<> changed;
    Signal<> focusRequested;

protected:
    // After the control was shown or hidden.
    virtual void visibilityChanged() { }
    // The control's own response to a press, before OnMouseDown.
    virtual void pressed(MouseButton, ShiftState, int, int) { }
    // The control's own response to a release that ended no drag.
    virtual void released(MouseButton, ShiftState, int, int) { }

    // The one way a property the views show changes: compares, stores and
    // tells the views. Returns whether the value changed.
    template <class T, class V> bool assign(T& field, V&& value)
    {
        if (field == value)
            return false;
        field = std::forward<V>(value);
        changed();
        return true;
    }

private:
    template <class T> void changeAppearance(T Appearance::*member, const T& value)
    {
        Appearance a = appearance_;
        a.*member = value;
        setAppearance(a);
    }

    QString name_;
    Control* parent_;
    std::vector<Control*> children_;
    Rect rect_;
    bool visible_ = true;
    bool enabled_ = true;
    Appearance appearance_;
    DragMode dragMode_ = DragMode::Manual;
};

class Label : public Control {
public:
    using Control::Control;
    const QString& caption() const { return caption_; }
    void setCaption(const QString& c) { assign(caption_, c); }
    Handler OnDblClick;
    void dblClick() { fire(OnDblClick); }

private:
    QString caption_;
};

// A raised frame whose caption sits in its middle, behind its children, or
// at its top above them (fixed once the panel is shown).
class Panel : public Label {
public:
    using Label::Label;
    bool captionAtTop() const { return captionAtTop_; }
    void setCaptionAtTop(bool t) { assign(captionAtTop_, t); }

private:
    bool captionAtTop_ = false;
};

class Button : public Label {
public:
    using Label::Label;
    Handler OnClick;
    // A click from code runs the handler as a user's click does.
    void click() { fire(OnClick); }

    // The key that clicks it, in Qt's portable form ("Ctrl+G", "F11");
    // empty for none.
    const QString& shortcut() const { return shortcut_; }
    void setShortcut(const QString& s) { assign(shortcut_, s); }
    // The letter of the caption that Alt reaches (shown underlined); none
    // when it is not in the caption.
    QChar mnemonic() const { return mnemonic_; }
    void setMnemonic(QChar c) { assign(mnemonic_, c); }
    // The caption with its mnemonic marked by '&' (a '&' of its own doubled).
    QString markedCaption() const;

private:
    QString shortcut_;
    QChar mnemonic_;
};

// A menu entry. A checkable one (a switch) turns over at each click, from
// the user or from code, before its handler runs; setChecked only sets it.
class MenuItem : public Button {
public:
    using Button::Button;
    bool checkable() const { return checkable_; }
    void setCheckable(bool c) { assign(checkable_, c); }
    bool checked() const { return checked_; }
    void setChecked(bool c) { assign(checked_, c); }
    void click()
    {
        if (checkable_)
            setChecked(!checked_);
        Button::click();
    }

private:
    bool checkable_ = false;
    bool checked_ = false;
};

class CheckBox : public Label {
public:
    using Label::Label;
    bool checked() const { return checked_; }
    void setChecked(bool c)
    {
        if (assign(checked_, c))
            fire(OnClick);
    }
    Handler OnClick;

private:
    bool checked_ = false;
};

// A list of lines (memo, hidden work lists).
class Memo : public Control {
public:
    using Control::Control;
    const QStringList& lines() const { return lines_; }
    int count() const { return static_cast<int>(lines_.size()); }
    const QString& line(int i) const;
    // A line added at the end is told on its own, so that a view appends it
    // instead of showing the whole text again: the debug memo grows all
    // evening. By value: the line may be one of this memo's own.
    void add(QString s)
    {
        lines_.append(s);
        lineAdded(s);
    }
    Signal<const QString&> lineAdded;
    void setLines(const QStringList& l)
    {
        lines_ = l;
        changed();
    }
    void removeAt(int i);
    void clear()
    {
        if (lines_.isEmpty())
            return;
        lines_.clear();
        changed();
    }
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool r) { assign(readOnly_, r); }

private:
    QStringList lines_;
    bool readOnly_ = false;
};

} // namespace tk
