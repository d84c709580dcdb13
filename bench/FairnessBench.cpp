// "Retfærdighed" on a long season: a match list of 10,000 lines (about 230
// evenings of four rounds on nine courts, a team of 40) read, parsed and
// counted. The goal is under 50 ms for the whole.
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "ranking/Fairness.h"
#include "toolkit/TextFile.h"

namespace {

constexpr int Linjer = 10000;
constexpr int Herrer = 20, Damer = 20, Baner = 9, Runder = 4;

QString herre(int i)
{
    return QStringLiteral("Søren Ærø %1").arg(i % Herrer + 1);
}

QString dame(int i)
{
    return QStringLiteral("Åse Bøgh %1").arg(i % Damer + 1);
}

std::vector<kv::fairness::Player> hold()
{
    std::vector<kv::fairness::Player> spillere;
    for (int i = 0; i < Herrer; ++i)
        spillere.push_back({ herre(i), QStringLiteral("1"), { 30, 40, 30 } });
    for (int i = 0; i < Damer; ++i)
        spillere.push_back({ dame(i), QStringLiteral("2"), { 20, 50, 30 } });
    return spillere;
}

// Evenings as the program writes them, last round first: singles, doubles
// and mixes in turn, the players moving round from court to court.
QStringList kampliste()
{
    QStringList linjer;
    const QString skille = QStringLiteral("---------------------------------");
    for (int aften = 0; linjer.size() < Linjer; ++aften) {
        for (int runde = Runder; runde >= 1; --runde) {
            int h = aften * 7 + runde * 3, d = aften * 5 + runde;
            for (int bane = 0; bane < Baner; ++bane) {
                switch ((bane + runde) % 3) {
                case 0:
                    linjer << herre(h) + QStringLiteral(" - ") + herre(h + 1) + QStringLiteral(" : 2 - 1");
                    h += 2;
                    break;
                case 1:
                    linjer << dame(d) + u'/' + dame(d + 1) + QStringLiteral(" - ") + dame(d + 2) + u'/' + dame(d + 3)
                            + QStringLiteral(" : 0 - 2");
                    d += 4;
                    break;
                default:
                    linjer << herre(h) + u'/' + dame(d) + QStringLiteral(" - ") + herre(h + 1) + u'/' + dame(d + 1)
                            + QStringLiteral(" : 1 - 1");
                    h += 2;
                    d += 2;
                }
            }
            linjer << QStringLiteral("RUNDE %1").arg(runde);
        }
        linjer << skille << QStringLiteral("%1-09-2026").arg(aften % 28 + 1, 2, 10, QLatin1Char('0')) << skille
               << QString();
    }
    linjer = linjer.mid(0, Linjer); // the last evening cut off: still read
    return linjer;
}

struct Saeson {
    QTemporaryDir mappe;
    QString fil = mappe.filePath(QStringLiteral("Kampliste_Tirsdag.txt"));
    Saeson() { tk::writeTextLines(fil, kampliste()); }
};

// Reading and parsing alone.
void BM_KamplisteLaes(benchmark::State& state)
{
    Saeson saeson;
    size_t aftener = 0;
    for (auto _ : state)
        aftener = kv::history::readMatchList(saeson.fil).size();
    if (aftener < 200)
        state.SkipWithError("the match list did not read whole");
    state.counters["linjer"] = Linjer;
}

// The season of the window: the file read and parsed, every player counted.
void BM_RetfaerdighedSaeson(benchmark::State& state)
{
    Saeson saeson;
    const std::vector<kv::fairness::Player> spillere = hold();
    kv::fairness::Report rapport;
    for (auto _ : state)
        rapport = kv::fairness::computeReport(spillere, {}, kv::history::readMatchList(saeson.fil));
    if (rapport.rows.size() != spillere.size() || rapport.summary.seasonEvenings < 200
        || rapport.rows[0].season.played == 0)
        state.SkipWithError("the season was not counted");
    state.counters["linjer"] = Linjer;
}

BENCHMARK(BM_KamplisteLaes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RetfaerdighedSaeson)->Unit(benchmark::kMillisecond);

} // namespace
