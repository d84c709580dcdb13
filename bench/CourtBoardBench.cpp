// What the court board costs the front page: with the board open, every
// change of a court's place has it made again at the next paint, from the
// 44 places of 11 courts and the player table. After a change of the player
// table the genders are read again from all its rows; after a change of a
// place only the places are. A change itself only marks the board stale, and
// while it is stale (closed, or not yet painted) nothing at all.
#include <QDir>
#include <benchmark/benchmark.h>

#include "app/Kavaro.h"
#include "frontpage/CourtBoard.h"
#include "frontpage/UKVForside.h"
#include "register/UKVSpillere.h"
#include "toolkit/ScriptedDialogs.h"
#include "toolkit/VirtualClock.h"

namespace {

constexpr int Spillere = 255, Baner = 11;

struct Evening {
    tk::VirtualClock clock;
    tk::ScriptedDialogs dialogs;
    kv::Kavaro app { clock, dialogs, QDir::temp().filePath(QStringLiteral("kavaro")) };
    kv::TFKVForside& front = *app.FKVForside;
    tk::StringGrid& players = app.FKVSpillere->SGSpillere;

    // A full team, and 11 doubles and mixes on the courts.
    Evening()
    {
        players.setColCount(kv::SpillerKolonner);
        players.setRowCount(Spillere + 1);
        for (int r = 1; r <= Spillere; ++r) {
            players.setCell(kv::Kol::Navn, r, QStringLiteral("Spiller %1").arg(r));
            players.setCell(kv::Kol::Koen, r, r % 2 ? QStringLiteral("1") : QStringLiteral("2"));
        }
        front.resize(1285, 805);
        front.SEBaner.setValue(Baner);
        for (int c = 0; c < Baner; ++c)
            for (int row = 0; row < 4; ++row)
                front.AktGrid->setCell(c, row, QStringLiteral("Spiller %1").arg(c * 4 + row + 1));
        app.Banetavle->content();
    }
};

void BM_BoardAfterAPlace(benchmark::State& state)
{
    Evening e;
    int i = 0;
    for (auto _ : state) {
        e.front.AktGrid->setCell(0, 0, QStringLiteral("Spiller %1").arg(++i % 2 ? 201 : 203));
        benchmark::DoNotOptimize(e.app.Banetavle->content());
    }
}
BENCHMARK(BM_BoardAfterAPlace)->Unit(benchmark::kMicrosecond);

void BM_BoardAfterThePlayerTable(benchmark::State& state)
{
    Evening e;
    int i = 0;
    for (auto _ : state) {
        e.players.setCell(kv::Kol::Reserve, 1, QString::number(++i % 2));
        benchmark::DoNotOptimize(e.app.Banetavle->content());
    }
}
BENCHMARK(BM_BoardAfterThePlayerTable)->Unit(benchmark::kMicrosecond);

} // namespace
