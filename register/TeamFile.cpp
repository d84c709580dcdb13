#include "UKVSpillere.h"

namespace kv {

void TFKVSpillere::HentHold() {}

void TFKVSpillere::GemspillerTabel(const QString&) {}

} // namespace kv
