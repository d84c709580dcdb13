#include "ranking/ResultBooking.h"

#include "evening/PlayerTable.h"
#include "toolkit/Convert.h"
#include "toolkit/StringGrid.h"

namespace kv {

namespace {

constexpr int Pladser = 4; // rows 0-1 side A, rows 2-3 side B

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

} // namespace

bool erResultat(const QString& svar)
{
    return svar.size() == 1 && svar[0] >= u'0' && svar[0] <= u'5';
}

// Adds the match to the counters of every player row named by a place.
// Ranks and sums are read now, after the prompts: the ranking timer may
// have renumbered while they waited.
CourtBooking bookResult(tk::StringGrid& tabel, const std::array<QString, 4>& pladser, MatchKind kampType,
    const QString& resultatA, const QString& resultatB, MatchPoints point)
{
    CourtBooking booket;
    const PlayerTable spillere(tabel);
    const int spillet = playedColumn(kampType);
    const int vundet = spillet - 1;
    int64_t r[Pladser];
    for (int row = 0; row < Pladser; ++row)
        r[row] = rankAf(spillere, pladser[row]);
    const int64_t sumA = r[0] + r[1], sumB = r[2] + r[3];

    for (int row = 0; row < Pladser; ++row) {
        const QString& navn = pladser[row];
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
            laegTil(tabel, spillet, nr, 1);
            if (tal != 0)
                laegTil(tabel, vundet, nr, tal);
        }
        booket.push_back({ navn, spillet, vundet, tal });
    }
    return booket;
}

void takeBack(tk::StringGrid& tabel, const CourtBooking& booking)
{
    const PlayerTable spillere(tabel);
    for (const BookedCounters& b : booking)
        for (int nr : spillere.rowsNamed(b.name)) {
            laegTil(tabel, b.playedColumn, nr, -1);
            if (b.won != 0)
                laegTil(tabel, b.wonColumn, nr, -b.won);
        }
}

} // namespace kv
