// Result entry on the front page: booking a court adds to its players'
// counters in the player table, marks its places "name: sets" and writes
// the team file.
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/Kavaro.h"
#include "engine/UKVMain.h"
#include "evening/Place.h"
#include "frontpage/RoundResults.h"
#include "frontpage/UKVForside.h"
#include "ranking/ResultBooking.h"
#include "ranking/UKVRangliste.h"
#include "register/UKVSpillere.h"
#include "toolkit/Convert.h"
#include "toolkit/Failure.h"

namespace kv {

namespace {

constexpr int Pladser = 4; // rows 0-1 side A, rows 2-3 side B

MatchPoints indstilledePoint(TFKVForside& forside)
{
    const TFKVmain& engine = *forside.app().FKVmain;
    return { engine.SejrPoint, engine.RankBonus };
}

} // namespace

void TFKVForside::BtnGetResultClick()
{
    IndtastResultater();
}

void TFKVForside::IndtastResultater()
{
    // Courts not yet booked are asked. Once every court is booked, the
    // button asks them all again, each with its result as the answer
    // offered, so that a wrong result can be corrected.
    std::vector<int> ubookede, bookede;
    for (int kolonne = 0; kolonne < 11; ++kolonne)
        if (!AktGrid->cell(kolonne, 0).isEmpty())
            (readCourt(*AktGrid, kolonne).booked() ? bookede : ubookede).push_back(kolonne);
    for (int kolonne : ubookede.empty() ? bookede : ubookede)
        IndtastBaneResultat(*AktGrid, kolonne);
    app_.FKVRangliste->OpdaterFlag = true;
}

void TFKVForside::IndtastBaneResultat(tk::StringGrid& grid, int kolonne)
{
    const Court bane = readCourt(grid, kolonne);
    if (!bane.empty()) {
        const MatchKind kampType = courtKind(kolonne);
        auto spoerg = [&](int row) {
            const Place foerste = Place::read(grid.cell(kolonne, row));
            const QString tekst = QStringLiteral("Antal set ") + foerste.name() + u' '
                + Place::read(grid.cell(kolonne, row + 1)).name();
            const QString tilbud = bane.result(row < 2 ? Side::A : Side::B);
            return app_.runtime.dialogs().input(QStringLiteral("Resultat"), tekst, tilbud).value_or(QString());
        };
        const QString resultatA = spoerg(0);
        const QString resultatB = spoerg(2);
        // An answer left empty (or cancelled) skips the court; one that is
        // no result is told so, and the court waits for the next "Resultater".
        for (const QString& svar : { resultatA, resultatB })
            if (!svar.isEmpty() && !erResultat(svar)) {
                app_.runtime.dialogs().message(IkkeEtResultat.arg(tk::excerpt(svar)));
                break;
            }
        if (erResultat(resultatA) && erResultat(resultatB)) {
            bookCourt(grid, kolonne, resultatA, resultatB);
            const bool single = kampType == MatchKind::Single;
            for (int row = 0; row < Pladser; ++row) {
                if (single && (row == 1 || row == 3))
                    continue;
                grid.setCell(kolonne, row,
                    Place::bookedText(Place::read(grid.cell(kolonne, row)).name(), row < 2 ? resultatA : resultatB));
            }
        }
    }
    app_.FKVSpillere->GemspillerTabel(app_.FKVSpillere->HoldFil);
}

void TFKVForside::HurtigResultat(tk::StringGrid& grid, int x, int y)
{
    const int kolonne = static_cast<int>(std::nearbyint(static_cast<long double>(x) / grid.defaultColWidth() - 0.499L));
    const int row = static_cast<int>(std::nearbyint(static_cast<long double>(y) / grid.defaultRowHeight() - 0.499L));
    // A click right of the last court is on no court.
    if (kolonne >= 0 && kolonne < grid.colCount() && !baneTom(grid, kolonne)) {
        const bool sideAVandt = row <= 1;
        const QString resultatA = sideAVandt ? QStringLiteral("1") : QStringLiteral("0");
        const QString resultatB = sideAVandt ? QStringLiteral("0") : QStringLiteral("1");
        bookAndMarkCourt(grid, kolonne, resultatA, resultatB);
    }
    app_.FKVSpillere->GemspillerTabel(app_.FKVSpillere->HoldFil);
    FornyRangliste();
}

void TFKVForside::menuResultaterClick()
{
    app_.roundResults->openFrom(*this);
}

void TFKVForside::courtTitleDblClick(tk::StringGrid& grid)
{
    // The other rounds' grids take no input.
    if (&grid == AktGrid && enabled())
        menuResultaterClick();
}

void TFKVForside::bookCourt(tk::StringGrid& grid, int kolonne, const QString& resultatA, const QString& resultatB)
{
    const int runde = roundOfGrid(grid);
    const Court bane = readCourt(grid, kolonne);
    // A booking by hand wins over what the phones said; a booking the
    // phones agreed on records itself again after this.
    phoneResults.forget(runde, kolonne);
    tk::StringGrid& tabel = app_.FKVSpillere->SGSpillere;
    std::array<QString, 4> navne;
    for (int row = 0; row < Pladser; ++row)
        navne[row] = Place::read(bane.places[row]).name();
    if (bane.booked()) {
        const CourtBooking* foer = bookings.find(runde, kolonne);
        if (!foer)
            return; // booked before this evening kept its bookings: nothing to take back
        takeBack(tabel, *foer);
        bookings.courts.erase({ runde, kolonne });
    }
    // Ranks and sums are read now, after the prompts: the ranking timer may
    // have renumbered while they waited.
    bookings.courts[{ runde, kolonne }]
        = bookResult(tabel, navne, courtKind(kolonne), resultatA, resultatB, indstilledePoint(*this));
}

void TFKVForside::bookAndMarkCourt(
    tk::StringGrid& grid, int kolonne, const QString& resultatA, const QString& resultatB)
{
    bookCourt(grid, kolonne, resultatA, resultatB);
    for (int row = 0; row < Pladser; ++row) {
        const QString navn = Place::read(grid.cell(kolonne, row)).name();
        if (!navn.isEmpty())
            grid.setCell(kolonne, row, Place::bookedText(navn, row < 2 ? resultatA : resultatB));
    }
}

} // namespace kv
