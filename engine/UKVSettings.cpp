#include "UKVSettings.h"

#include "app/Kavaro.h"

namespace kv {

TFKVSettings::TFKVSettings(Kavaro& app) : tk::Form(app.runtime, QStringLiteral("FKVSettings")), app_(app)
{
    setCaption(QStringLiteral("Generelle indstillinger"));
}

void TFKVSettings::SEantBanerChange() {}
void TFKVSettings::seSejrPointChange() {}
void TFKVSettings::seBonusChange() {}
void TFKVSettings::serepeatPropChange() {}
void TFKVSettings::cbForetrukkenClick() {}
void TFKVSettings::cbRankClick() {}
void TFKVSettings::rgRanglisteClick() {}
void TFKVSettings::btnCloseClick() {}
void TFKVSettings::FormCloseQuery(bool&) {}

} // namespace kv
