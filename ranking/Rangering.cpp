#include "Rangering.h"

#include <cmath>
#include <optional>

#include "register/UKVSpillere.h"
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

// Counter cells: exactly "0" is passed over, anything else must be an integer.
int64_t taeller(const QString& tekst)
{
    return tekst == QLatin1String("0") ? 0 : tk::StrToInt(tekst);
}

int64_t sum(QStringList& row, int a, int b, int c)
{
    return taeller(celle(row, a)) + taeller(celle(row, b)) + taeller(celle(row, c));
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
        kp += n - tk::StrToInt(celle(row, kol));
    celle(row, Kol::KP) = tk::IntToStr(kp);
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
        throw tk::Failure(QStringLiteral("Division med nul: FP \"%1\"").arg(fpTekst));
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

    int herre = 1, dame = 1;
    for (size_t pass = 0; pass < rows.size(); ++pass) {
        // Later rows win ties: >= keeps the last of equal values.
        std::optional<size_t> valgt;
        int64_t bedst = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            if (celle(rows[i], Kol::Rank) != QLatin1String("0"))
                continue;
            const int64_t v = RangVaerdi(tk::StrToInt(celle(rows[i], Kol::KP)), celle(rows[i], Kol::FP), valg.rankType);
            if (!valgt || v >= bedst) {
                valgt = i;
                bedst = v;
            }
        }
        QStringList& row = rows[*valgt];
        const bool herreRow = celle(row, Kol::Koen) == QLatin1String("1");
        celle(row, Kol::Rank) = tk::IntToStr(herreRow ? herre++ : dame++);
    }
}

} // namespace kv
