// How often one draw of a round gives up, and how long it takes: one
// "Generer Runde" after a first round, on the generator itself, for every
// mix of men and women from four times the courts to six more, on 3, 4, 6,
// 8 and 11 courts. Wished shares are drawn for each player: 5-30 % singles,
// 35-65 % doubles, the rest mixed; seeds are fixed.
//   kavaro_drawquality [--draws N] [--without-completion]
// --without-completion measures the random attempts alone, as they give up.
// The last line is one JSON object: mixes, draws, gave_up,
// gave_up_with_a_round (gave up although a round exists), completed
// (rounds the completion made), p50_ms and p99_ms of a draw.
#include <QString>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "DrawSeasons.h"
#include "engine/RoundCompletion.h"
#include "engine/RoundGenerator.h"
#include "toolkit/Random.h"

namespace {

using namespace kv::generation;

struct Totals {
    int mixes = 0, draws = 0, gaveUp = 0, gaveUpWithARound = 0, completed = 0;
    std::vector<double> ms;
};

RoundInput evening(int men, int women, int courts, tk::Random& random)
{
    RoundInput in;
    const int n = men + women;
    for (int i = 1; i <= n; ++i) {
        PlayerCells& p = in.players.emplace_back();
        p.nr = i;
        p.name = QStringLiteral("P%1").arg(i);
        const int s = 5 + random.below(26), d = 35 + random.below(31);
        p.shares = { QString::number(s), QString::number(d), QString::number(100 - s - d) };
        p.partners = { QStringLiteral("0"), QStringLiteral("0") };
        p.gender = i <= men ? QStringLiteral("1") : QStringLiteral("2");
        p.rank = QString::number(1 + random.below(i <= men ? men : women));
    }
    in.courts = courts;
    in.genderCounts = { 0, men, women };
    return in;
}

void drawMix(int men, int women, int courts, int draws, bool complete, Totals& t)
{
    ++t.mixes;
    for (int d = 0; d < draws; ++d) {
        tk::Random random;
        random.seed(static_cast<uint64_t>(courts) << 40 | static_cast<uint64_t>(men) << 24
            | static_cast<uint64_t>(women) << 16 | static_cast<uint64_t>(d));
        RoundInput in = evening(men, women, courts, random);
        in.complete = complete;
        RoundResult first;
        generateRound(in, random, first);
        in.previous = first.activities;
        in.current = first.activities;

        const auto start = std::chrono::steady_clock::now();
        RoundResult r;
        generateRound(in, random, r);
        t.ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        ++t.draws;
        t.completed += r.completed;
        if (r.gaveUp) {
            ++t.gaveUp;
            t.gaveUpWithARound += roundExists(wishesOf(in), courts);
        }
    }
}

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

} // namespace

int main(int argc, char** argv)
{
    int draws = 100;
    bool complete = true, full = true;
    SeasonOptions seasons;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--draws") && i + 1 < argc)
            draws = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--seasons") && i + 1 < argc)
            seasons.seasons = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--evenings") && i + 1 < argc)
            seasons.evenings = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--rounds") && i + 1 < argc)
            seasons.rounds = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--everyone"))
            seasons.attendance = 10;
        else if (!std::strcmp(argv[i], "--without-completion"))
            complete = false;
        else if (!std::strcmp(argv[i], "--short")) {
            draws = 10;
            seasons.seasons = 2;
            seasons.evenings = 5;
            full = false;
        } else {
            std::fprintf(stderr,
                "usage: kavaro_drawquality [--short] [--draws N] [--seasons N] [--evenings N] [--rounds N] "
                "[--everyone] [--without-completion]\n");
            return 2;
        }
    }
    Totals all;
    for (int courts : { 3, 4, 6, 8, 11 }) {
        Totals t;
        for (int n = 4 * courts; n <= 4 * courts + 6; ++n)
            for (int men = 0; men <= n; ++men)
                drawMix(men, n - men, courts, draws, complete, t);
        std::printf("%2d courts: %5d draws, %4d gave up (%4.1f %%), %4d completed, p99 %.2f ms\n", courts, t.draws,
            t.gaveUp, 100.0 * t.gaveUp / t.draws, t.completed, percentile(t.ms, 0.99));
        all.mixes += t.mixes;
        all.draws += t.draws;
        all.gaveUp += t.gaveUp;
        all.gaveUpWithARound += t.gaveUpWithARound;
        all.completed += t.completed;
        all.ms.insert(all.ms.end(), t.ms.begin(), t.ms.end());
    }
    std::printf("{\"completion\": %s, \"mixes\": %d, \"draws\": %d, \"gave_up\": %d, \"gave_up_with_a_round\": %d, "
                "\"completed\": %d, \"p50_ms\": %.3f, \"p99_ms\": %.3f}\n",
        complete ? "true" : "false", all.mixes, all.draws, all.gaveUp, all.gaveUpWithARound, all.completed,
        percentile(all.ms, 0.5), percentile(all.ms, 0.99));
    const bool completes = all.gaveUpWithARound == 0 || !complete;
    const bool goalsMet = measureSeasons(seasons);
    return completes && (goalsMet || !full) ? 0 : 1;
}
