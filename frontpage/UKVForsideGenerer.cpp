// The front page's "Generer Runde": the current round's courts prepared, the
// players to place checked in the engine, and the engine's generation; and
// the match type of a court by the genders on it.
#include "app/Kavaro.h"
#include "engine/UKVMain.h"
#include "engine/UKVSettings.h"
#include "evening/MatchKind.h"
#include "frontpage/UKVForside.h"
#include "register/UKVSpillere.h"

namespace kv {

namespace {

// Courts placed by hand move to the left, in their order; empty courts go
// to the end.
void pakBaner(tk::StringGrid& grid, int baner)
{
    int col = 0, k = 1;
    while (col < baner) {
        if (!baneTom(grid, col)) {
            ++col;
            ++k;
        } else {
            const int m = baner - k - col;
            if (m >= 0)
                for (int x = col; x <= col + m; ++x)
                    for (int row = 0; row < 4; ++row) {
                        grid.setCell(x, row, grid.cell(x + 1, row));
                        grid.setCell(x + 1, row, QString());
                    }
            ++k;
        }
        // k grows by one a step from 1, so it meets the court count; with a
        // single empty court it is past it after the first step.
        if (k >= baner)
            break;
    }
}

} // namespace

void TFKVForside::BtnGenererClick()
{
    TFKVmain& e = *app_.FKVmain;
    if (e.AntalHerrer + e.AntalDamer <= 0)
        return;
    BtnGetResult.setEnabled(true);
    if (AntalRunder < 3)
        BtnNyRunde.setEnabled(true);
    BtnClear.setEnabled(true);
    AktivTilBane = false;
    e.RandomValue = 100;
    LBOversiddere.clear();
    if (NulstilFoerGenerering)
        BtnClearClick();

    tk::StringGrid& grid = *AktGrid;
    if (!ManuelPlacering) {
        // One column past the last court too.
        for (int col = 0; col <= e.AntalBaner; ++col)
            for (int row = 0; row < 4; ++row)
                grid.setCell(col, row, QString());
    } else {
        pakBaner(grid, e.AntalBaner);
    }
    e.BrugRank = app_.FKVSettings->cbRank.checked();

    // Every active player takes part, but those in stroke training while
    // it is checked. All entries count, however long the lists.
    tk::CheckListBox& clb = e.ClbSpillere;
    for (int i = 0; i < clb.count(); ++i)
        clb.setChecked(i, false);
    const bool slagTraening = CBSlagTr.checked();
    for (const QString& navn : LBAktSpillere.items()) {
        if (slagTraening && LBSlagTr.indexOf(navn) >= 0)
            continue;
        for (int i = 0; i < clb.count(); ++i)
            if (clb.item(i) == navn)
                clb.setChecked(i, true);
    }
    e.BtnGenerer.click();
    MenuGemRunde.setEnabled(true);
}

MatchKind TFKVForside::courtKind(int kolonne)
{
    const PlayerTable spillere = app_.FKVSpillere->spillere();
    std::vector<int32_t> koder;
    for (int row = 0; row < 4; ++row)
        for (int nr : spillere.rowsNamed(AktGrid->cell(kolonne, row)))
            koder.push_back(spillere.row(nr).genderCode());
    return kindForResultEntry(koder);
}

void TFKVForside::BestemKampType(int kolonne, QString& tekst)
{
    if (const MatchKind art = courtKind(kolonne); art != MatchKind::None)
        tekst = matchKindText(art);
}

} // namespace kv
