#pragma once
#include <memory>
#include <vector>

namespace tk {
class Form;
namespace qt {
class FormView;
}
} // namespace tk

namespace kv {

class Kavaro;
class CourtBoardWindow;

// The program's windows: one view per screen, made after the screens and
// dropped before them.
class KavaroView {
public:
    explicit KavaroView(Kavaro& app);
    ~KavaroView();
    KavaroView(const KavaroView&) = delete;
    KavaroView& operator=(const KavaroView&) = delete;

    // The window of a screen of this program.
    tk::qt::FormView& viewOf(const tk::Form& screen) const;
    // The court board's window, shown when the board is opened.
    CourtBoardWindow& boardWindow() const { return *board_; }

private:
    std::vector<std::unique_ptr<tk::qt::FormView>> views_;
    std::unique_ptr<CourtBoardWindow> board_;
};

// Runs the program in its windows until the main window closes.
int runKavaro(int argc, char** argv);

} // namespace kv
