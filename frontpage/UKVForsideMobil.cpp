// Check-in from phones: the switch in the player menu, and the status line
// that shows the address phones open.
#include "UKVForside.h"
#include "app/Kavaro.h"
#include "checkin/PhoneLink.h"
#include "engine/ExtraSettingsFile.h"

namespace kv {

void TFKVForside::menuTjekIndMobilClick()
{
    if (!menuTjekIndMobil.checked()) {
        stopTjekIndMobil();
        return;
    }
    try {
        visMobilAdresse(app_.mobil->open(LaesMobilPort()));
    } catch (...) {
        // The switch shows what is true: nobody listens.
        menuTjekIndMobil.setChecked(false);
        throw;
    }
}

void TFKVForside::stopTjekIndMobil()
{
    if (app_.mobil)
        app_.mobil->close();
    menuTjekIndMobil.setChecked(false);
    visMobilAdresse({});
}

void TFKVForside::btnKopierMobilClick()
{
    if (!mobilAdresse_.isEmpty())
        copyRequested(mobilAdresse_);
}

void TFKVForside::visMobilAdresse(const QString& adresse)
{
    mobilAdresse_ = adresse;
    lblMobil.setCaption(adresse.isEmpty() ? QString() : MobilTitel.arg(adresse));
    lblMobil.setVisible(!adresse.isEmpty());
    btnKopierMobil.setVisible(!adresse.isEmpty());
}

} // namespace kv
