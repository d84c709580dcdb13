#pragma once
#include <memory>

class QWidget;

namespace tk::qt {
class FormView;
}

namespace kv {

class RoundResults;

// The window of "Resultater for runden", a dialog of `owner`.
std::unique_ptr<tk::qt::FormView> makeRoundResultsView(RoundResults& window, QWidget* owner);

} // namespace kv
