// A season of club evenings on the real program, headless: a virtual clock,
// scripted dialogs, the front page's own buttons. Every evening the program
// starts and reopens the team, every player is active, four rounds are
// generated and published, and the close appends them to the match list.
// Printed per configuration: how many rounds each player sat out over the
// season, with fair sit-outs off and on, and the evenings on which someone
// sat out twice while another player had not sat out at all.
//   kavaro_fairness [--seeds N] [--evenings N]     (20 and 20 by default)
// The last line is one JSON object.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "app/Kavaro.h"
#include "engine/ExtraSettingsFile.h"
#include "engine/UKVMain.h"
#include "frontpage/UKVForside.h"
#include "ranking/MatchHistory.h"
#include "toolkit/ScriptedDialogs.h"
#include "toolkit/TextFile.h"
#include "toolkit/VirtualClock.h"

namespace {

constexpr int RoundsPerEvening = 4;
const QString GiveUpText
    = QStringLiteral("Kunne ikke generere runder, prøv at lave en bane manuelt og kør program igen");

struct Config {
    const char* key;
    int men, women, courts;
};

// A club as it turns up: mostly doubles and mixed, a few who like singles,
// some fixed pairs, ranks spread over each gender.
QStringList teamFile(const Config& c)
{
    QStringList lines;
    const int n = c.men + c.women;
    for (int row = 1; row <= n; ++row) {
        const bool man = row <= c.men;
        const int i = man ? row : row - c.men;
        const bool likesSingles = i % 5 == 0;
        const int s = likesSingles ? 45 : 10 + (i * 7) % 21;
        const int d = likesSingles ? 35 : 30 + (i * 11) % 21;
        const int m = 100 - s - d; // 20 or more
        // Every fourth player names his neighbour as double partner; every
        // fifth man and woman are a mixed pair.
        const int dPartner = i % 4 == 1 && i < (man ? c.men : c.women) ? row + 1 : i % 4 == 2 ? row - 1 : 0;
        const int mPartner = i % 5 == 0 && i <= std::min(c.men, c.women) ? (man ? c.men + i : i) : 0;
        if (!lines.isEmpty())
            lines << QString();
        lines << (man ? QStringLiteral("Herre%1") : QStringLiteral("Dame%1")).arg(i);
        for (int v : { s, d, m, dPartner, mPartner, man ? 1 : 2, 1 + (i * 7) % (man ? c.men : c.women) })
            lines << QString::number(v);
        for (int k = 0; k < 11; ++k)
            lines << QStringLiteral("0");
    }
    return lines;
}

// In memory when it can: the program syncs every file it saves.
QString folderTemplate()
{
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    const QString base = shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
    return base + QStringLiteral("/kavaro-fairness-XXXXXX");
}

struct Season {
    QHash<QString, int> sitOuts; // rounds sat out, by name
    QHash<QString, int> played; // rounds played, by the match list
    int violations = 0; // evenings on which someone sat out twice while another had not sat out
    int gaveUp = 0; // generations that ended in the give-up message
    int badRounds = 0; // rounds that did not hold every player on a court or in the sit-outs
    QStringList unexpected; // dialogs other than the give-up message
};

// The program started in `dir` as on an evening: the team of the last
// session reopened.
struct Program {
    tk::VirtualClock clock;
    tk::ScriptedDialogs dialogs;
    std::unique_ptr<kv::Kavaro> app;

    Program(const QTemporaryDir& dir, uint64_t seed)
    {
        dialogs.tolerateMessage(GiveUpText);
        app = std::make_unique<kv::Kavaro>(clock, dialogs, dir.filePath(QStringLiteral("kavaro")));
        app->start();
        clock.advance(10); // TiStart seeds from the clock
        app->runtime.random().seed(seed);
        clock.advance(100); // TiOpen
        clock.advance(100); // tiFirstStart: the team
    }
    kv::TFKVForside& front() { return *app->FKVForside; }
    void act(const std::function<void()>& action) { app->runtime.deliver(action); }
    // Until the round is published and no regeneration is pending.
    void settle()
    {
        clock.advance(1000);
        kv::TFKVmain& e = *app->FKVmain;
        while (e.TiDeadTot.enabled() || e.tiRegenerer.enabled())
            clock.advance(100);
    }
};

void playEvening(const QTemporaryDir& dir, const Config& c, bool fair, uint64_t seed, Season& season)
{
    Program p(dir, seed);
    kv::TFKVForside& f = p.front();
    if (p.app->FKVmain->FordelOversiddere != fair) {
        std::fprintf(stderr, "the switch was not read from %s\n", qPrintable(kv::ExtraSettingsFileName));
        std::exit(1);
    }
    p.act([&] {
        f.SEBaner.setValue(c.courts);
        for (tk::ListBox* list : { &f.LBHerrer, &f.LBDamer })
            while (list->count() > 0) {
                list->setItemIndex(0);
                list->dblClick();
            }
    });
    const QStringList present = f.LBAktSpillere.items();
    QHash<QString, int> tonight;
    for (int r = 0; r < RoundsPerEvening; ++r) {
        p.act([&] { f.BtnGenerer.click(); });
        p.settle();
        QSet<QString> onCourt;
        for (int col = 0; col < c.courts; ++col)
            for (int row = 0; row < 4; ++row)
                if (!f.AktGrid->cell(col, row).isEmpty())
                    onCourt.insert(f.AktGrid->cell(col, row));
        int sitting = 0;
        for (const QString& name : f.LBOversiddere.items())
            if (!onCourt.contains(name)) {
                ++tonight[name];
                ++sitting;
            }
        if (onCourt.size() + sitting != present.size())
            ++season.badRounds;
        if (r + 1 < RoundsPerEvening)
            p.act([&] { f.BtnNyRunde.click(); });
    }
    if (f.AntalRunder() != RoundsPerEvening)
        season.badRounds += RoundsPerEvening - f.AntalRunder();
    p.act([&] { f.close(); });
    p.clock.advance(200);
    season.gaveUp += int(p.dialogs.texts(tk::ScriptedDialogs::Kind::Message).size());
    season.unexpected += p.dialogs.unexpected();

    int most = 0, least = INT_MAX;
    for (const QString& name : present) {
        season.sitOuts[name] += tonight.value(name);
        most = std::max(most, tonight.value(name));
        least = std::min(least, tonight.value(name));
    }
    if (most >= 2 && least == 0)
        ++season.violations;
}

Season playSeason(const Config& c, bool fair, int evenings, uint64_t seed)
{
    QTemporaryDir dir(folderTemplate());
    const QString team = dir.filePath(QStringLiteral("Klub.lsf"));
    tk::writeTextLines(team, teamFile(c));
    tk::writeTextLines(dir.filePath(QStringLiteral("lastSession.ini")), { QStringLiteral("Sidste holdfil:"), team });
    // The working folder holds the settings files.
    const QString oldCwd = QDir::currentPath();
    QDir::setCurrent(dir.path());
    // Variety off: the sit-outs alone are measured here.
    tk::writeTextLines(kv::ExtraSettingsFileName,
        { kv::FordelOversiddereKey + (fair ? QStringLiteral("=1") : QStringLiteral("=0")),
            kv::VarierMakkereKey + QStringLiteral("=0") });
    Season season;
    for (int e = 0; e < evenings; ++e)
        playEvening(dir, c, fair, seed * 1000 + uint64_t(e), season);
    season.played
        = kv::history::roundsPlayed(kv::history::readMatchList(dir.filePath(QStringLiteral("Kampliste_Klub.txt"))));
    QDir::setCurrent(oldCwd);
    return season;
}

struct Figures {
    double sd = 0, spread = 0; // means over the seeds
    int lowest = INT_MAX, highest = 0; // over every seed
    double mean = 0;
    int violations = 0, gaveUp = 0, badRounds = 0, unbalanced = 0;
    QStringList unexpected;
};

Figures measure(const Config& c, bool fair, int seeds, int evenings)
{
    Figures fig;
    for (int s = 1; s <= seeds; ++s) {
        const Season season = playSeason(c, fair, evenings, uint64_t(s));
        const int n = c.men + c.women;
        std::vector<int> counts;
        for (int i = 1; i <= n; ++i) {
            const bool man = i <= c.men;
            const QString name = (man ? QStringLiteral("Herre%1") : QStringLiteral("Dame%1")).arg(man ? i : i - c.men);
            counts.push_back(season.sitOuts.value(name));
            // Every round a player is either on a court or sits out.
            if (season.sitOuts.value(name) + season.played.value(name) != evenings * RoundsPerEvening)
                ++fig.unbalanced;
        }
        double mean = 0;
        for (int v : counts)
            mean += v;
        mean /= n;
        double var = 0;
        for (int v : counts)
            var += (v - mean) * (v - mean);
        const auto [lo, hi] = std::minmax_element(counts.begin(), counts.end());
        fig.sd += std::sqrt(var / n) / seeds;
        fig.spread += double(*hi - *lo) / seeds;
        fig.mean += mean / seeds;
        fig.lowest = std::min(fig.lowest, *lo);
        fig.highest = std::max(fig.highest, *hi);
        fig.violations += season.violations;
        fig.gaveUp += season.gaveUp;
        fig.badRounds += season.badRounds;
        fig.unexpected += season.unexpected;
    }
    return fig;
}

int argument(int argc, char** argv, const char* name, int fallback)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            return std::max(1, std::atoi(argv[i + 1]));
    return fallback;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication qapp(argc, argv);
    const int seeds = argument(argc, argv, "--seeds", 20);
    const int evenings = argument(argc, argv, "--evenings", 20);
    const Config configs[] = { { "24p5c", 12, 12, 5 }, { "30p6c", 15, 15, 6 } };

    std::printf("A season of %d evenings x %d rounds, everyone present, %d seeds; sit-outs per player\n", evenings,
        RoundsPerEvening, seeds);
    QStringList json;
    for (const Config& c : configs) {
        const auto start = std::chrono::steady_clock::now();
        const Figures off = measure(c, false, seeds, evenings);
        const Figures on = measure(c, true, seeds, evenings);
        const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("\n%s: %d men, %d women on %d courts (%.1f s)\n", c.key, c.men, c.women, c.courts, secs);
        for (const auto& [label, fig] : { std::pair { "off", off }, std::pair { "on ", on } }) {
            std::printf("  %s  mean %5.2f  sd %4.2f  spread %5.2f  (range over all seeds %d..%d)  evening "
                        "violations %d of %d evenings\n",
                label, fig.mean, fig.sd, fig.spread, fig.lowest, fig.highest, fig.violations, seeds * evenings);
            if (fig.gaveUp || fig.badRounds || fig.unbalanced)
                std::printf("       gave up %d times, %d rounds incomplete, %d players whose match list disagrees\n",
                    fig.gaveUp, fig.badRounds, fig.unbalanced);
            for (const QString& dialog : fig.unexpected)
                std::printf("       unexpected %s\n", qPrintable(dialog));
        }
        json << QStringLiteral("\"%1\": {\"sd_off\": %2, \"sd_on\": %3, \"spread_off\": %4, \"spread_on\": %5, "
                               "\"evening_violations_off\": %6, \"evening_violations_on\": %7}")
                    .arg(QString::fromLatin1(c.key))
                    .arg(off.sd, 0, 'f', 2)
                    .arg(on.sd, 0, 'f', 2)
                    .arg(off.spread, 0, 'f', 2)
                    .arg(on.spread, 0, 'f', 2)
                    .arg(off.violations)
                    .arg(on.violations);
    }
    std::printf("\n{%s}\n", qPrintable(json.join(QStringLiteral(", "))));
    return 0;
}
