#include <QFileInfo>
#include <vector>

#include "UKVSpillere.h"
#include "toolkit/Convert.h"
#include "toolkit/Failure.h"
#include "toolkit/TextFile.h"

namespace kv {

const QStringList& SpillerOverskrifter()
{
    static const QStringList overskrifter {
        QStringLiteral("Navn"),
        QStringLiteral("%S"),
        QStringLiteral("%D"),
        QStringLiteral("%M"),
        QStringLiteral("D Makker"),
        QStringLiteral("M Makker"),
        QStringLiteral("Køn(H1/D2)"),
        QStringLiteral("Rank"),
        QStringLiteral("V_S"),
        QStringLiteral("T_S"),
        QStringLiteral("V_D"),
        QStringLiteral("T_D"),
        QStringLiteral("V_M"),
        QStringLiteral("T_M"),
        QStringLiteral("KP"),
        QStringLiteral("FP"),
        QStringLiteral("Man_S"),
        QStringLiteral("Man_D"),
        QStringLiteral("Man_M"),
    };
    return overskrifter;
}

namespace {

using Spiller = std::vector<QString>; // cells of columns 1..20

struct Hold {
    std::vector<Spiller> spillere;
    std::array<int32_t, 3> koenAntal {};
};

// Reads a whole team file without touching the table.
Hold laesHoldfil(const QString& fil)
{
    tk::TextReader laeser(fil);
    Hold hold;
    int linje = 0;
    while (!laeser.eof()) {
        Spiller sp(LinjerPrSpiller);
        for (int k = 0; k < LinjerPrSpiller; ++k) {
            sp[k] = laeser.readLine(); // past the end: empty
            ++linje;
            if (k + 1 != Kol::Koen)
                continue;
            int32_t g = 0;
            if (!tk::TryStrToInt(sp[k], g))
                throw tk::ConvertError(QStringLiteral("%1 (linje %2 i holdfilen \"%3\")")
                                           .arg(tk::ConvertError::notAnInteger(sp[k]).message())
                                           .arg(linje)
                                           .arg(QFileInfo(fil).absoluteFilePath()));
            if (g == 1 || g == 2)
                ++hold.koenAntal[g];
        }
        hold.spillere.push_back(std::move(sp));
    }
    return hold;
}

} // namespace

void TFKVSpillere::HentHold()
{
    const QString fil = HoldFil;
    try {
        Hold hold = laesHoldfil(fil);

        // The backup holds the rows exactly as GemspillerTabel writes them.
        QStringList linjer;
        for (const Spiller& sp : hold.spillere)
            for (const QString& celle : sp)
                linjer << celle;
        tk::writeTextLines(fil + QStringLiteral("bak"), linjer);

        // Nothing below can fail: the table changes as a whole.
        SGSpillere.setRowCount(1); // drops every player row with its cells
        SGSpillere.setColCount(SpillerKolonner);
        const QStringList& overskrifter = SpillerOverskrifter();
        for (int c = 1; c <= overskrifter.size(); ++c)
            SGSpillere.setCell(c, 0, overskrifter[c - 1]);
        const int n = static_cast<int>(hold.spillere.size());
        SGSpillere.setRowCount(n + 1);
        for (int r = 1; r <= n; ++r) {
            SGSpillere.setCell(Kol::Nr, r, QString::number(r));
            const Spiller& sp = hold.spillere[r - 1];
            for (int c = 1; c <= LinjerPrSpiller; ++c)
                SGSpillere.setCell(c, r, sp[c - 1]);
        }
        KoenAntal = hold.koenAntal;
        indlaestHoldFil_ = fil;
    } catch (const tk::Failure&) {
        // The caller named the new file before the call; the table still
        // belongs to the previous one.
        HoldFil = indlaestHoldFil_;
        throw;
    }
}

void TFKVSpillere::GemspillerTabel(const QString& fileName)
{
    QStringList linjer;
    for (int r = 1; r <= AntalSpillere(); ++r)
        for (int c = 1; c <= LinjerPrSpiller; ++c)
            linjer << SGSpillere.cell(c, r);
    tk::writeTextLines(fileName, linjer);
}

} // namespace kv

namespace kv {

int TFKVSpillere::RaekkeMedNavn(const QString& navn) const
{
    if (navn.isEmpty())
        return 0;
    for (int r = AntalSpillere(); r >= 1; --r)
        if (SGSpillere.cell(Kol::Navn, r) == navn)
            return r;
    return 0;
}

void TFKVSpillere::SletSpillerRaekke(int k)
{
    const int n = AntalSpillere();
    if (k < 1 || k > n)
        return;
    for (int r = k; r < n; ++r)
        for (int c = Kol::Navn; c <= Kol::Reserve; ++c)
            SGSpillere.setCell(c, r, SGSpillere.cell(c, r + 1));
    SGSpillere.setRowCount(n);
    // Partners are kept by row number: without this, a preference would
    // silently pass to whoever moved into the removed player's row.
    for (int r = 1; r < n; ++r)
        for (int c : { Kol::DMakker, Kol::MMakker }) {
            int32_t makker = 0;
            if (!tk::TryStrToInt(SGSpillere.cell(c, r), makker))
                continue; // not a number: left as typed
            if (makker == k)
                SGSpillere.setCell(c, r, QStringLiteral("0"));
            else if (makker > k)
                SGSpillere.setCell(c, r, tk::IntToStr(makker - 1));
        }
}

} // namespace kv
