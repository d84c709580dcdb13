// One tick of the team editor's ranking timer for a full team of 255
// players: the table read, KP, FP and Rank recomputed and written back. The
// timer ticks every half second for as long as the program is open; while
// nothing changes, the tick is skipped (BM_RankingTickUnchanged).
#include <QDir>
#include <benchmark/benchmark.h>

#include "app/Kavaro.h"
#include "engine/UKVMain.h"
#include "register/UKVSpillere.h"
#include "toolkit/ScriptedDialogs.h"
#include "toolkit/VirtualClock.h"

namespace {

constexpr int Spillere = 255;

// Varied counters and entered places, so that values tie now and then.
void fyldHold(tk::StringGrid& g)
{
    g.setColCount(kv::SpillerKolonner);
    g.setRowCount(Spillere + 1);
    for (int r = 1; r <= Spillere; ++r) {
        const bool herre = r % 2 == 1;
        auto tal = [&](int base, int mod) { return QString::number((r * base) % mod); };
        g.setCell(kv::Kol::Nr, r, QString::number(r));
        g.setCell(kv::Kol::Navn, r, (herre ? QStringLiteral("Herre%1") : QStringLiteral("Dame%1")).arg(r));
        for (int c : { kv::Kol::ProcS, kv::Kol::ProcD, kv::Kol::ProcM })
            g.setCell(c, r, QStringLiteral("30"));
        g.setCell(kv::Kol::DMakker, r, QStringLiteral("0"));
        g.setCell(kv::Kol::MMakker, r, QStringLiteral("0"));
        g.setCell(kv::Kol::Koen, r, herre ? QStringLiteral("1") : QStringLiteral("2"));
        g.setCell(kv::Kol::Rank, r, QStringLiteral("0"));
        g.setCell(kv::Kol::V_S, r, tal(7, 40));
        g.setCell(kv::Kol::T_S, r, tal(3, 15));
        g.setCell(kv::Kol::V_D, r, tal(11, 60));
        g.setCell(kv::Kol::T_D, r, tal(5, 25));
        g.setCell(kv::Kol::V_M, r, tal(13, 50));
        g.setCell(kv::Kol::T_M, r, tal(2, 20));
        g.setCell(kv::Kol::KP, r, QStringLiteral("0"));
        g.setCell(kv::Kol::FP, r, QStringLiteral("0"));
        g.setCell(kv::Kol::Man_S, r, tal(17, 128));
        g.setCell(kv::Kol::Man_D, r, tal(19, 128));
        g.setCell(kv::Kol::Man_M, r, tal(23, 128));
    }
}

// Args: ranking type 1..3; rank basis 0 "Indtastet", 1 "Tilspillet";
// 1 when a cell the ranking does not read changes before every tick, so
// that every tick is computed.
void tick(benchmark::State& state, bool changing)
{
    tk::VirtualClock clock;
    tk::ScriptedDialogs dialogs;
    kv::Kavaro app(clock, dialogs, QDir::temp().filePath(QStringLiteral("kavaro")));
    app.FKVmain->RankType = static_cast<int32_t>(state.range(0));
    app.FKVmain->AntalHerrer = 128;
    app.FKVmain->AntalDamer = 127;
    kv::TFKVSpillere& ed = *app.FKVSpillere;
    ed.RGRank.setItemIndex(static_cast<int>(state.range(1)));
    fyldHold(ed.SGSpillere);
    ed.TiOpdaterRankTimer();
    int i = 0;
    for (auto _ : state) {
        if (changing)
            ed.SGSpillere.setCell(kv::Kol::Reserve, 1, QString::number(++i % 2));
        ed.TiOpdaterRankTimer();
    }
    if (!dialogs.unexpected().isEmpty())
        state.SkipWithError("the tick reported a failure");
}
void BM_RankingTick(benchmark::State& state)
{
    tick(state, true);
}
void BM_RankingTickUnchanged(benchmark::State& state)
{
    tick(state, false);
}
BENCHMARK(BM_RankingTick)
    ->ArgsProduct({ { 1, 2, 3 }, { 0, 1 } })
    ->ArgNames({ "type", "tilspillet" })
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RankingTickUnchanged)->Args({ 3, 1 })->ArgNames({ "type", "tilspillet" });

} // namespace
