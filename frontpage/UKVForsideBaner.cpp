// Courts and rounds of the front page: the court count and the court reset.
#include "UKVForside.h"
#include "app/Kavaro.h"
#include "engine/UKVMain.h"

namespace kv {

void TFKVForside::SEBanerChange()
{
    const int v = SEBaner.value();
    BtnClearClick();
    app_.FKVmain->AntalBaner = static_cast<uint8_t>(v);
    AktGrid->setColCount(std::max(v, 1));
    tk::Rect r = AktGrid->rect();
    r.width = v * (AktGrid->defaultColWidth() + 1) + 3;
    r.height = (AktGrid->defaultRowHeight() + 1) * 4 + 3;
    AktGrid->setRect(r);
    for (tk::Label& l : lblBaneNr)
        l.hide();
    for (int n = 0; n < v && n < 11; ++n)
        lblBaneNr[n].show();
}

void TFKVForside::BtnClearClick()
{
    ManuelPlacering = false;
    AktivTilBane = true;
    for (int slot = 1; slot <= 50; ++slot) {
        if (!ManuelleSpillere[slot].isEmpty()) {
            LBAktSpillere.add(ManuelleSpillere[slot]);
            ManuelleSpillere[slot].clear();
        }
    }
    const int v = SEBaner.value();
    for (int c = 0; c < v; ++c) {
        for (int row = 0; row < 4; ++row) {
            const QString navn = AktGrid->cell(c, row).section(u':', 0, 0);
            if (!navn.isEmpty() && LBAktSpillere.indexOf(navn) < 0 && LBDamer.indexOf(navn) < 0
                && LBHerrer.indexOf(navn) < 0)
                LBAktSpillere.add(navn);
            AktGrid->setCell(c, row, QString());
        }
    }
    NulstilFoerGenerering = false;
    LBOversiddere.clear();
}

} // namespace kv
