#pragma once
#include <memory>

class QWidget;

namespace tk::qt {
class FormView;
}

namespace kv {

class FairnessWindow;

// The window of "Retfærdighed": the summary on top, the table of players
// (sorted by a click on a column's head), a bar chart below it that follows
// the table's order, and the buttons. A dialog of the window it is opened
// from, else of `fallbackOwner`.
std::unique_ptr<tk::qt::FormView> makeFairnessView(FairnessWindow& window, QWidget* fallbackOwner);

} // namespace kv
