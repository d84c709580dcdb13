/*
 * Fills two memo boxes with the ranking lines of men and women, and passes a change of ranking
 * type on to the engine and the team editor's own selector. Such a change does not refill the
 * boxes itself: it raises OpdaterFlag, and the lines are renewed when OpdaterRangliste is called.
 */
#include "UKVRangliste.h"

#include "app/Kavaro.h"
#include "engine/UKVMain.h"
#include "frontpage/UKVForside.h"
#include "ranking/Ranglister.h"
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
    // Closing the window comes back to the front page as "Tilbage" does.
    OnClose = [this] { app_.FKVForside->setEnabled(true); };
}

void TFKVRangliste::OpdaterRangliste()
{
    const tk::StringGrid& spillere = app_.FKVSpillere->SGSpillere;
    // "1" asks for the men and "2" for the women, the codes of the table's gender column.
    MeHTotal.setLines(RanglisteLinjer(spillere, QStringLiteral("1"), RGRankType.itemIndex()));
    MeDTotal.setLines(RanglisteLinjer(spillere, QStringLiteral("2"), RGRankType.itemIndex()));
}

void TFKVRangliste::RGRankTypeClick()
{
    // RankType counts from 1, the selector from 0: "Procent" has index 1 and is stored as 2.
    app_.FKVmain->RankType = RGRankType.itemIndex() + 1;
    app_.FKVSpillere->RGRankType.setItemIndex(RGRankType.itemIndex());
    OpdaterFlag = true;
}

void TFKVRangliste::BtnTilbageClick()
{
    app_.FKVForside->setEnabled(true);
    hide();
}

} // namespace kv
