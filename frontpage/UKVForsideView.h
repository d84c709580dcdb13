#pragma once
#include <memory>

namespace tk::qt {
class FormView;
}

namespace kv {

class TFKVForside;

// The front page's window.
std::unique_ptr<tk::qt::FormView> makeForsideView(TFKVForside& forside);

} // namespace kv
