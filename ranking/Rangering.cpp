#include "Rangering.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "evening/PlayerTable.h"
#include "toolkit/Convert.h"
#include "toolkit/Failure.h"

namespace kv {

namespace {

QString& celle(QStringList& row, int kol)
{
    while (row.size() <= kol)
        row << QString();
    return row[kol];
}

// Names the player and the column of a cell that failed, with the reason.
tk::Failure stedFejl(const QStringList& row, int kol, const tk::Failure& fejl)
{
    const QString sted = QStringLiteral("Spiller \"%1\", kolonne \"%2\": ")
                             .arg(tk::excerpt(row.value(Kol::Navn)), SpillerOverskrifter().value(kol - 1));
    return tk::Failure(sted + fejl.message());
}

int64_t tal(QStringList& row, int kol)
{
    try {
        return tk::StrToInt(celle(row, kol));
    } catch (const tk::Failure& fejl) {
        throw stedFejl(row, kol, fejl);
    }
}

// Counter cells: exactly "0" is passed over, anything else must be an integer.
int64_t taeller(QStringList& row, int kol)
{
    return celle(row, kol) == QLatin1String("0") ? 0 : tal(row, kol);
}

int64_t sum(QStringList& row, int a, int b, int c)
{
    return taeller(row, a) + taeller(row, b) + taeller(row, c);
}

void beregnKP(QStringList& row, const RangeringsValg& valg)
{
    if (valg.grundlag == RankGrundlag::Tilspillet) {
        celle(row, Kol::KP) = tk::IntToStr(sum(row, Kol::V_S, Kol::V_D, Kol::V_M));
        celle(row, Kol::FP) = tk::IntToStr(sum(row, Kol::T_S, Kol::T_D, Kol::T_M));
        return;
    }
    const int64_t n = celle(row, Kol::Koen) == QLatin1String("1") ? valg.antalHerrer : valg.antalDamer;
    int64_t kp = 0;
    for (int kol : { Kol::Man_S, Kol::Man_D, Kol::Man_M })
        kp += n - tal(row, kol);
    celle(row, Kol::KP) = tk::IntToStr(kp);
}

int64_t vaerdi(QStringList& row, int32_t rankType)
{
    const int64_t kp = tal(row, Kol::KP);
    try {
        return RangVaerdi(kp, celle(row, Kol::FP), rankType);
    } catch (const tk::Failure& fejl) {
        throw stedFejl(row, Kol::FP, fejl);
    }
}

} // namespace

int64_t RundAf(long double x)
{
    // nearbyint follows the rounding mode, which the program leaves at its
    // default: to nearest, a half to even.
    return static_cast<int64_t>(std::nearbyint(x));
}

int64_t RangVaerdi(int64_t kp, const QString& fpTekst, int32_t rankType)
{
    if ((rankType != 2 && rankType != 3) || fpTekst == QLatin1String("0"))
        return kp;
    const int32_t fp = tk::StrToInt(fpTekst);
    if (fp == 0)
        throw tk::Failure(QStringLiteral("Division med nul: FP \"%1\"").arg(tk::excerpt(fpTekst)));
    if (rankType == 2)
        return RundAf(static_cast<long double>(kp) / fp * 100);
    if (kp < 0)
        return kp;
    return RundAf(std::sqrt(static_cast<long double>(kp)) / fp * 100);
}

void Rangering(std::vector<QStringList>& rows, const RangeringsValg& valg)
{
    if (rows.empty() || celle(rows.front(), Kol::Navn).isEmpty())
        return;
    for (auto& row : rows)
        celle(row, Kol::Rank) = QStringLiteral("0");
    for (auto& row : rows)
        beregnKP(row, valg);

    // Every value is read once, in table order (so the first bad cell is
    // the one reported); the passes then only compare numbers.
    std::vector<int64_t> vaerdier;
    vaerdier.reserve(rows.size());
    for (auto& row : rows)
        vaerdier.push_back(vaerdi(row, valg.rankType));

    // Each pass numbers the highest value not yet ranked, the row further
    // down winning a tie: the order of the passes is that of value, then
    // row, both descending.
    std::vector<size_t> orden(rows.size());
    std::iota(orden.begin(), orden.end(), size_t { 0 });
    std::sort(orden.begin(), orden.end(),
        [&](size_t a, size_t b) { return vaerdier[a] != vaerdier[b] ? vaerdier[a] > vaerdier[b] : a > b; });
    int herre = 1, dame = 1;
    for (size_t i : orden) {
        QStringList& row = rows[i];
        const bool herreRow = celle(row, Kol::Koen) == QLatin1String("1");
        celle(row, Kol::Rank) = tk::IntToStr(herreRow ? herre++ : dame++);
    }
}

} // namespace kv
