#pragma once
#include <memory>
#include <vector>

class QWidget;

namespace tk {
class Form;
namespace qt {
class FormView;
}
} // namespace tk

namespace kv {

class Kavaro;
class CourtBoardWindow;
class GuideWindow;

// The program's windows: one view per screen, dropped before the screens.
// A screen's window is made the first time it is shown (or asked for): most
// screens of an evening are never opened, and their widgets would only take
// memory.
class KavaroView {
public:
    explicit KavaroView(Kavaro& app);
    ~KavaroView();
    KavaroView(const KavaroView&) = delete;
    KavaroView& operator=(const KavaroView&) = delete;

    // The window of a screen of this program, made now if it does not exist.
    tk::qt::FormView& viewOf(const tk::Form& screen);
    // The court board's window, shown when the board is opened.
    CourtBoardWindow& boardWindow() const { return *board_; }
    // The guide's window, once the guide was asked for; reused from then.
    GuideWindow* guideWindow() const { return guide_.get(); }

private:
    struct Screen {
        tk::Form* form;
        std::unique_ptr<tk::qt::FormView> view;
        int watch = 0;
    };
    tk::qt::FormView& make(Screen& screen);
    void openGuide();

    Kavaro& app_;
    std::vector<Screen> screens_;
    std::unique_ptr<CourtBoardWindow> board_;
    std::unique_ptr<GuideWindow> guide_;
    // The front page's requests to the windows: the guide, printing.
    int guideRequest_ = 0, printRequest_ = 0, copyRequest_ = 0;
};

// Runs the program in its windows until the main window closes.
int runKavaro(int argc, char** argv);

} // namespace kv
