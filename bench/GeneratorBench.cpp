// One complete generation from the team's cells: failed attempts retried up
// to the give-up, no screen involved.
#include <QString>
#include <algorithm>
#include <benchmark/benchmark.h>

#include "engine/RoundGenerator.h"
#include "toolkit/Random.h"

namespace {

using namespace kv::generation;

// men and women with varied shares and partners; `failing`: every share 0.
RoundInput evening(int men, int women, int courts, bool failing)
{
    RoundInput in;
    const int n = men + women;
    for (int row = 1; row <= n; ++row) {
        const bool man = row <= men;
        const int i = man ? row : row - men;
        auto share = [&](int base) { return QString::number(failing ? 0 : base + (row * 7) % 21); };
        // Neighbours of the same gender prefer each other; every third man
        // and woman prefer each other for mixed doubles.
        const int dPartner = row % 2 ? row + 1 : row - 1;
        const int mPartner = man ? (i % 3 == 0 && i <= women ? men + i : 0) : (i % 3 == 0 && i <= men ? i : 0);
        PlayerCells& p = in.players.emplace_back();
        p.nr = row;
        p.name = (man ? QStringLiteral("Herre%1") : QStringLiteral("Dame%1")).arg(i);
        p.shares = { share(20), share(45), share(25) };
        p.partners = { QString::number(dPartner <= n ? dPartner : 0), QString::number(mPartner) };
        p.gender = man ? QStringLiteral("1") : QStringLiteral("2");
        p.rank = QString::number(1 + (i * 5) % std::max(1, man ? men : women));
    }
    in.genderCounts = { 0, men, women };
    in.courts = courts;
    in.randomValue = 100;
    in.useRank = true;
    in.usePreferred = true;
    return in;
}

void run(benchmark::State& state, int men, int women, int courts, bool failing)
{
    tk::Random random;
    random.seed(42);
    RoundInput in = evening(men, women, courts, failing);
    RoundResult result;
    if (!failing) {
        // A previous round steers the repeat rule.
        generateRound(in, random, result);
        in.previous = result.activities;
    }
    double attempts = 0;
    for (auto _ : state) {
        generateRound(in, random, result);
        attempts += result.attempts;
    }
    state.counters["attempts"] = benchmark::Counter(attempts, benchmark::Counter::kAvgIterations);
}

void BM_Generate24On6(benchmark::State& s)
{
    run(s, 12, 12, 6, false);
}
void BM_Generate100On11(benchmark::State& s)
{
    run(s, 50, 50, 11, false);
}
void BM_GenerateUntilGivingUp(benchmark::State& s)
{
    run(s, 12, 12, 6, true);
}

BENCHMARK(BM_Generate24On6);
BENCHMARK(BM_Generate100On11);
BENCHMARK(BM_GenerateUntilGivingUp)->Unit(benchmark::kMicrosecond);

} // namespace
