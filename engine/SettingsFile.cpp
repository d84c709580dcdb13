#include "SettingsFile.h"

#include "UKVMain.h"

namespace kv {

void LaesIndstillinger(TFKVmain&) {}

void SkrivIndstillinger(const TFKVmain&, bool) {}

} // namespace kv
