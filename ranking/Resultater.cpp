// Result entry on the front page: booking a court adds to its players'
// counters in the player table, marks its places "name: sets" and writes
// the team file.
#include <cmath>

#include "app/Kavaro.h"
#include "engine/UKVMain.h"
#include "evening/Place.h"
#include "frontpage/UKVForside.h"
#include "ranking/UKVRangliste.h"
#include "register/UKVSpillere.h"
#include "toolkit/Convert.h"

namespace kv {

namespace {

constexpr int Pladser = 4; // rows 0-1 side A, rows 2-3 side B

bool erResultat(const QString& svar)
{
    return svar.size() == 1 && svar[0] >= u'0' && svar[0] <= u'5';
}

bool bogfoert(const tk::StringGrid& grid, int kolonne)
{
    for (int row = 0; row < Pladser; ++row)
        if (Place::read(grid.cell(kolonne, row)).booked())
            return true;
    return false;
}

struct Point {
    int sejr; // a won match
    int bonus; // beating the side with the better ranks
};

// The rank of the last player row with this name; 0 for nobody. Every
// row of the name is read.
int64_t rankAf(const PlayerTable& spillere, const QString& navn)
{
    int64_t rank = 0;
    for (int nr : spillere.rowsNamed(navn))
        rank = spillere.row(nr).rank();
    return rank;
}

void laegTil(tk::StringGrid& tabel, int kolonne, int nr, int64_t tal)
{
    const int64_t v = tk::StrToInt(tabel.cell(kolonne, nr));
    tabel.setCell(kolonne, nr, tk::IntToStr(v + tal));
}

// Adds the match to the counters of every player row named by a place.
// Ranks and sums are read now, after the prompts: the ranking timer may
// have renumbered while they waited.
void bogfoer(TFKVForside& forside, const tk::StringGrid& grid, int kolonne, MatchKind kampType,
    const QString& resultatA, const QString& resultatB, Point point)
{
    TFKVSpillere& editor = *forside.app().FKVSpillere;
    const PlayerTable spillere = editor.spillere();
    const int spillet = playedColumn(kampType);
    const int vundet = spillet - 1;
    int64_t r[Pladser];
    for (int row = 0; row < Pladser; ++row)
        r[row] = rankAf(spillere, grid.cell(kolonne, row));
    const int64_t sumA = r[0] + r[1], sumB = r[2] + r[3];

    for (int row = 0; row < Pladser; ++row) {
        const QString& navn = grid.cell(kolonne, row);
        if (navn.isEmpty())
            continue;
        const bool sideA = row < 2;
        const QString& egen = sideA ? resultatA : resultatB;
        const QString& modstander = sideA ? resultatB : resultatA;
        // A larger rank sum is the weaker side.
        const bool svagere = sideA ? sumA > sumB : sumB > sumA;
        int64_t tal = 0;
        if (egen > modstander)
            tal = point.sejr + (svagere ? point.bonus : 0);
        else if (egen == modstander)
            tal = 1 + (svagere ? point.bonus : 0);
        for (int nr : spillere.rowsNamed(navn)) {
            laegTil(editor.SGSpillere, spillet, nr, 1);
            if (tal != 0)
                laegTil(editor.SGSpillere, vundet, nr, tal);
        }
    }
}

Point indstilledePoint(TFKVForside& forside)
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
    for (int kolonne = 0; kolonne < 11; ++kolonne)
        if (!AktGrid->cell(kolonne, 0).isEmpty())
            IndtastBaneResultat(*AktGrid, kolonne);
    app_.FKVRangliste->OpdaterFlag = true;
}

void TFKVForside::IndtastBaneResultat(tk::StringGrid& grid, int kolonne)
{
    if (!baneTom(grid, kolonne) && !bogfoert(grid, kolonne)) {
        const MatchKind kampType = courtKind(kolonne);
        auto spoerg = [&](int row) {
            const QString tekst
                = QStringLiteral("Antal set ") + grid.cell(kolonne, row) + u' ' + grid.cell(kolonne, row + 1);
            return app_.runtime.dialogs().input(QStringLiteral("Resultat"), tekst, QString()).value_or(QString());
        };
        const QString resultatA = spoerg(0);
        const QString resultatB = spoerg(2);
        if (erResultat(resultatA) && erResultat(resultatB)) {
            bogfoer(*this, grid, kolonne, kampType, resultatA, resultatB, indstilledePoint(*this));
            const bool single = kampType == MatchKind::Single;
            for (int row = 0; row < Pladser; ++row) {
                if (single && (row == 1 || row == 3))
                    continue;
                grid.setCell(kolonne, row, Place::bookedText(grid.cell(kolonne, row), row < 2 ? resultatA : resultatB));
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
        const MatchKind kampType = courtKind(kolonne);
        const bool sideAVandt = row <= 1;
        const QString resultatA = sideAVandt ? QStringLiteral("1") : QStringLiteral("0");
        const QString resultatB = sideAVandt ? QStringLiteral("0") : QStringLiteral("1");
        // Places already booked no longer carry a player's name: only the
        // result they show changes.
        bogfoer(*this, grid, kolonne, kampType, resultatA, resultatB, indstilledePoint(*this));
        for (int r = 0; r < Pladser; ++r) {
            const QString navn = Place::read(grid.cell(kolonne, r)).name();
            if (!navn.isEmpty())
                grid.setCell(kolonne, r, Place::bookedText(navn, r < 2 ? resultatA : resultatB));
        }
    }
    app_.FKVSpillere->GemspillerTabel(app_.FKVSpillere->HoldFil);
    FornyRangliste();
}

} // namespace kv
