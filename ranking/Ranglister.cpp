#include "Ranglister.h"

#include "Rangering.h"
#include "evening/PlayerTable.h"
#include "toolkit/Convert.h"
#include "toolkit/StringGrid.h"

namespace kv {

namespace {

QString vist(const QString& kp, const QString& fp, int visning)
{
    if (visning == 0)
        return kp;
    if ((visning != 1 && visning != 2) || fp == QLatin1String("0"))
        return QStringLiteral("0");
    return tk::IntToStr(RangVaerdi(tk::StrToInt(kp), fp, visning + 1));
}

} // namespace

QStringList RanglisteLinjer(const tk::StringGrid& spillere, const QString& koen, int visning)
{
    QStringList linjer;
    const int sidste = spillere.rowCount() - 1;
    int k = 1;
    QString naeste = QStringLiteral("1");
    // Each pass lists whoever holds the next rank in table order; a hundred
    // passes give at least the first hundred ranks.
    for (int pass = 0; pass < 100; ++pass) {
        for (int r = 1; r <= sidste; ++r) {
            if (spillere.cell(Kol::Koen, r) != koen || spillere.cell(Kol::Rank, r) != naeste)
                continue;
            linjer << vist(spillere.cell(Kol::KP, r), spillere.cell(Kol::FP, r), visning) + QStringLiteral(": ")
                    + spillere.cell(Kol::Navn, r);
            naeste = tk::IntToStr(++k);
        }
    }
    return linjer;
}

} // namespace kv
