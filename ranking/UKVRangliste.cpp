#include "UKVRangliste.h"

#include "app/Kavaro.h"
#include "engine/UKVMain.h"
#include "frontpage/UKVForside.h"
#include "register/UKVSpillere.h"

namespace kv {

TFKVRangliste::TFKVRangliste(Kavaro& app)
    : tk::Form(app.runtime, QStringLiteral("FKVRangliste"))
    , app_(app)
{
    setCaption(QStringLiteral("Aktuel rangliste"));
    setColor(0x000000);
    Label6.setCaption(QStringLiteral("Herrer"));
    Label7.setCaption(QStringLiteral("Damer"));
    BtnTilbage.setCaption(QStringLiteral("Tilbage"));
    RGRankType.setCaption(QStringLiteral("Ranking type"));
    RGRankType.setColumns(3);
    RGRankType.setItems({ QStringLiteral("Kamppoint"), QStringLiteral("Procent"), QStringLiteral("Vægtet") });
    RGRankType.OnClick = [this] { RGRankTypeClick(); };
    BtnTilbage.OnClick = [this] { BtnTilbageClick(); };
    OnCreate = [this] { OpdaterFlag = true; };
    OnActivate = [this] { OpdaterFlag = true; };
}

void TFKVRangliste::RGRankTypeClick()
{
    app_.FKVmain->RankType = RGRankType.itemIndex() + 1;
    app_.FKVSpillere->RGRankType.setItemIndex(RGRankType.itemIndex());
    OpdaterFlag = true;
}

void TFKVRangliste::BtnTilbageClick()
{
    hide();
}

} // namespace kv
