// The front page's "Generer Runde": the current round's courts prepared, the
// players to place checked in the engine, and the engine's generation; and
// the match type of a court by the genders on it.
#include "app/Kavaro.h"
#include "engine/UKVMain.h"
#include "engine/UKVSettings.h"
#include "evening/MatchKind.h"
#include "evening/Place.h"
#include "frontpage/UKVForside.h"
#include "register/UKVSpillere.h"

namespace kv {

namespace {

// Courts placed by hand move to the left, in their order; empty courts go
// to the end. Every placed court of the `baner` shown is moved, so that the
// generated courts published after them never land on one.
void pakBaner(tk::StringGrid& grid, int baner)
{
    int til = 0;
    for (int col = 0; col < baner; ++col) {
        if (baneTom(grid, col))
            continue;
        if (col != til)
            for (int row = 0; row < 4; ++row) {
                grid.setCell(til, row, grid.cell(col, row));
                grid.setCell(col, row, QString());
            }
        ++til;
    }
}

} // namespace

void TFKVForside::BtnGenererClick()
{
    TFKVmain& e = *app_.FKVmain;
    if (e.AntalHerrer + e.AntalDamer <= 0)
        return;
    // A new draw would reset the courts and lose the results booked on them.
    if (hasBookedResults()) {
        app_.runtime.dialogs().message(BookedRoundRefused);
        return;
    }
    BtnGetResult.setEnabled(true);
    if (AntalRunder() < 3)
        BtnNyRunde.setEnabled(true);
    BtnClear.setEnabled(true);
    e.RandomValue = 100;
    LBOversiddere.clear();
    if (NulstilFoerGenerering)
        BtnClearClick();
    // After the reset, which opens the courts to the active list again.
    AktivTilBane = false;

    tk::StringGrid& grid = *AktGrid;
    if (!ManuelPlacering) {
        // One column past the last court too.
        for (int col = 0; col <= e.AntalBaner; ++col)
            for (int row = 0; row < 4; ++row)
                grid.setCell(col, row, QString());
        bookings.forgetCourts(AktRundeIndex(), e.AntalBaner + 1);
    } else {
        // Only shown courts: a hidden column must not bring old names back.
        pakBaner(grid, SEBaner.value());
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

bool TFKVForside::hasBookedResults() const
{
    const std::vector<Court> baner = readRound(*AktGrid, AktRundeIndex() + 1, {}).courts;
    return std::any_of(baner.begin(), baner.end(), [](const Court& bane) { return bane.booked(); });
}

int TFKVForside::freeCourts() const
{
    const int vist = SEBaner.value();
    int haandlagte = 0;
    for (int col = 0; col < vist; ++col)
        if (!baneTom(*AktGrid, col))
            ++haandlagte;
    return std::max(0, std::min<int>(app_.FKVmain->AntalBaner, vist) - haandlagte);
}

MatchKind TFKVForside::courtKind(int kolonne)
{
    const PlayerTable spillere = app_.FKVSpillere->spillere();
    std::vector<int32_t> koder;
    for (int row = 0; row < 4; ++row)
        for (int nr : spillere.rowsNamed(Place::read(AktGrid->cell(kolonne, row)).name()))
            koder.push_back(spillere.row(nr).genderCode());
    return kindForResultEntry(koder);
}

void TFKVForside::BestemKampType(int kolonne, QString& tekst)
{
    if (const MatchKind art = courtKind(kolonne); art != MatchKind::None)
        tekst = matchKindText(art);
}

} // namespace kv
