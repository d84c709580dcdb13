#include "UKVSpillere.h"

#include "app/Kavaro.h"
#include "engine/UKVMain.h"
#include "ranking/UKVRangliste.h"

namespace kv {

TFKVSpillere::TFKVSpillere(Kavaro& app)
    : tk::Form(app.runtime, QStringLiteral("FKVSpillere"))
    , TiOpdaterRank(app.runtime, QStringLiteral("TiOpdaterRank"), 500)
    , app_(app)
{
    setCaption(QStringLiteral("Hold redigering"));
    SGSpillere.setColCount(19);
    SGSpillere.setRowCount(2);
    SGSpillere.setFixedRows(1);
    SGSpillere.setFixedCols(1);
    SGSpillere.setEditable(true);
    RGRankType.setCaption(QStringLiteral("Rank Type"));
    RGRankType.setItems({ QStringLiteral("Kun kamppoint"), QStringLiteral("Point/kampe"), QStringLiteral("Vægtet") });
    RGRankType.OnClick = [this] { RGRankTypeClick(); };
    TiOpdaterRank.OnTimer = [this] { TiOpdaterRankTimer(); };
}

void TFKVSpillere::RGRankTypeClick()
{
    app_.FKVmain->RankType = RGRankType.itemIndex() + 1;
    app_.FKVRangliste->RGRankType.setItemIndex(RGRankType.itemIndex());
}

void TFKVSpillere::TiOpdaterRankTimer() { }

} // namespace kv
