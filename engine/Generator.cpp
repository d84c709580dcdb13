/*
 * The button and timer handlers do nothing, and both player finders return 1 for any arguments.
 */
#include "UKVMain.h"

namespace kv {

void TFKVmain::BtnGenererClick() {}

void TFKVmain::TiDeadTotTimer() {}

void TFKVmain::tiRegenererTimer() {}

int16_t TFKVmain::FindHSpiller(const QString&, int32_t, int16_t) { return 1; }

int16_t TFKVmain::FindDSpiller(const QString&, int32_t, int16_t) { return 1; }

} // namespace kv
