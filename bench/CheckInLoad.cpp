// The program under the phones' load: the real headless program on Qt's
// event loop (real timers, scripted dialogs), a team of 60 reopened from the
// last session, 11 courts, and the check-in server open on a port the system
// chooses. While phones (scripts/loadtest_phones.py) ask, the organiser's
// side draws a new round every few seconds, and the ranking timer's ticks
// are timed: how much later than its 500 ms each one comes is how long the
// organiser's window would have waited (the timer made precise for that).
//   kavaro_checkin_load SECONDS [--round-every MS] [--warmup SECONDS]
// Prints "READY <port> <token>" once the server listens, and at the end one
// line "STATS {…}" (JSON). Progress goes to stderr.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "app/Kavaro.h"
#include "checkin/CheckInServer.h"
#include "engine/UKVMain.h"
#include "frontpage/UKVForside.h"
#include "register/UKVSpillere.h"
#include "toolkit/QtTimerService.h"
#include "toolkit/ScriptedDialogs.h"
#include "toolkit/TextFile.h"

namespace {

constexpr int Men = 30, Women = 30, Courts = 11;
constexpr double RankingIntervalMs = 500;
const QString GiveUpText
    = QStringLiteral("Kunne ikke generere runder, prøv at lave en bane manuelt og kør program igen");

// Singles, doubles and mixed preferences spread over the team; no fixed
// partners. 20 lines a player, the last a blank line between players.
QStringList teamFile()
{
    QStringList lines;
    for (int row = 1; row <= Men + Women; ++row) {
        const bool man = row <= Men;
        const int i = man ? row : row - Men;
        const int s = 10 + (i * 7) % 21;
        const int d = 30 + (i * 11) % 21;
        if (!lines.isEmpty())
            lines << QString();
        lines << (man ? QStringLiteral("Herre %1") : QStringLiteral("Dame %1")).arg(i);
        for (int v : { s, d, 100 - s - d, 0, 0, man ? 1 : 2, 1 + (i * 7) % (man ? Men : Women) })
            lines << QString::number(v);
        for (int k = 0; k < 11; ++k)
            lines << QStringLiteral("0");
    }
    return lines;
}

long residentKib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Nearest rank.
double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<size_t>(std::ceil(p / 100 * double(values.size())));
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

const char* option(int argc, char** argv, const char* name)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            return argv[i + 1];
    return nullptr;
}

// The organiser's side of the evening: a new round whenever the last one
// is out, four to an evening, then the courts cleared and round 1 again.
class Organiser {
public:
    explicit Organiser(kv::Kavaro& app)
        : app_(app)
    {
    }

    void step()
    {
        kv::TFKVForside& f = *app_.FKVForside;
        const kv::TFKVmain& e = *app_.FKVmain;
        // A draw not yet published, or an event of the organiser's still
        // running (a dialog): a hand on the mouse would wait too.
        if (e.TiDeadTot.enabled() || e.tiRegenerer.enabled() || app_.runtime.inEvent())
            return;
        if (f.LBAktSpillere.count() < 4)
            return; // the phones have not checked enough in yet
        if (drawn_) {
            if (published(f))
                ++rounds;
            if (f.BtnNyRunde.enabled())
                act([&] { f.BtnNyRunde.click(); });
            else
                act([&] {
                    f.BtnClearClick();
                    f.NulstilRunder();
                    ++evenings;
                });
        }
        act([&] { f.BtnGenerer.click(); });
        drawn_ = true;
    }

    // The draw of the last step, once it is out.
    void finish()
    {
        if (drawn_ && !app_.FKVmain->TiDeadTot.enabled() && published(*app_.FKVForside))
            ++rounds;
        drawn_ = false;
    }

    int rounds = 0; // draws published
    int evenings = 1;

private:
    static bool published(const kv::TFKVForside& f)
    {
        for (int col = 0; col < Courts; ++col)
            for (int row = 0; row < 4; ++row)
                if (!f.AktGrid->cell(col, row).isEmpty())
                    return true;
        return false;
    }
    void act(const std::function<void()>& action) { app_.runtime.deliver(action); }

    kv::Kavaro& app_;
    bool drawn_ = false;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication qapp(argc, argv);
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 0;
    if (seconds <= 0) {
        std::fprintf(stderr, "usage: kavaro_checkin_load SECONDS [--round-every MS] [--warmup SECONDS]\n");
        return 2;
    }
    const char* every = option(argc, argv, "--round-every");
    const int roundEveryMs = every ? std::max(500, std::atoi(every)) : 5000;
    const char* warm = option(argc, argv, "--warmup");
    const int warmupMs = std::min(seconds * 1000 / 2, (warm ? std::max(0, std::atoi(warm)) : 10) * 1000);

    // On disk, as at the club: every change of the evening is synced to the
    // recovery file on the event loop the server shares.
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/kavaro-load-XXXXXX"));
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder: %s\n", qPrintable(dir.errorString()));
        return 1;
    }
    const QString team = dir.filePath(QStringLiteral("Klub.lsf"));
    tk::writeTextLines(team, teamFile());
    tk::writeTextLines(dir.filePath(QStringLiteral("lastSession.ini")), { QStringLiteral("Sidste holdfil:"), team });
    QDir::setCurrent(dir.path()); // the settings files' folder

    tk::QtTimerService timers;
    tk::ScriptedDialogs dialogs;
    dialogs.tolerateMessage(GiveUpText);
    auto app = std::make_unique<kv::Kavaro>(timers, dialogs, dir.filePath(QStringLiteral("kavaro")));
    app->start();
    kv::TFKVForside& f = *app->FKVForside;

    // Every tick of the ranking timer, timed from the same clock.
    QElapsedTimer clock;
    clock.start();
    bool timing = false;
    qint64 lastTick = -1;
    std::vector<double> lateness;
    tk::Timer& ranking = app->FKVSpillere->TiOpdaterRank;
    // The program lets this timer be coarse: Qt may then move each tick by
    // up to 5 % (25 ms) either way, which would hide or fake that much
    // delay. Precise, a tick is late only by what kept the loop busy.
    ranking.setCoarse(false);
    ranking.OnTimer = [&, tick = ranking.OnTimer] {
        const qint64 now = clock.nsecsElapsed();
        if (timing && lastTick >= 0)
            lateness.push_back(double(now - lastTick) / 1e6 - RankingIntervalMs);
        lastTick = now;
        tk::fire(tick);
    };

    Organiser organiser(*app);
    QTimer rounds;
    double longestStepMs = 0; // a draw, a new round or the clearing, with the recovery file written after
    QObject::connect(&rounds, &QTimer::timeout, [&] {
        const qint64 before = clock.nsecsElapsed();
        organiser.step();
        longestStepMs = std::max(longestStepMs, double(clock.nsecsElapsed() - before) / 1e6);
    });
    long rssStart = -1, rssEnd = -1;
    int exitCode = 0;

    auto begin = [&] {
        app->runtime.deliver([&] { f.SEBaner.setValue(Courts); });
        auto& server = dynamic_cast<kv::CheckInServer&>(*app->mobil);
        try {
            server.open(0);
        } catch (const std::exception& failure) {
            std::fprintf(stderr, "the server did not open: %s\n", failure.what());
            exitCode = 1;
            qapp.quit();
            return;
        }
        std::printf("READY %d %s\n", int(server.port()), server.token().constData());
        std::fflush(stdout);
        timing = true;
        lastTick = -1;
        rounds.start(roundEveryMs);
        QTimer::singleShot(warmupMs, [&] { rssStart = residentKib(); });
        QTimer::singleShot(seconds * 1000, [&] {
            rssEnd = residentKib();
            organiser.finish();
            qapp.quit();
        });
    };
    // The team of the last session opens from the start timers; then the
    // evening begins.
    QTimer waitForTeam;
    QObject::connect(&waitForTeam, &QTimer::timeout, [&] {
        if (f.LBHerrer.count() + f.LBDamer.count() < Men + Women && clock.elapsed() < 10000)
            return;
        waitForTeam.stop();
        if (f.LBHerrer.count() + f.LBDamer.count() < Men + Women) {
            std::fprintf(stderr, "the team did not open\n");
            exitCode = 1;
            qapp.quit();
            return;
        }
        begin();
    });
    waitForTeam.start(20);

    qapp.exec();
    rounds.stop();
    if (exitCode != 0)
        return exitCode;
    if (!dialogs.unexpected().isEmpty())
        std::fprintf(stderr, "unexpected dialogs:\n%s\n", qPrintable(dialogs.unexpected().join(u'\n')));
    std::fprintf(stderr,
        "%d rounds over %d evenings; %d of %d players checked in; %d give-up messages; longest organiser step "
        "%.1f ms\n",
        organiser.rounds, organiser.evenings, int(f.LBAktSpillere.count()), Men + Women,
        int(dialogs.texts(tk::ScriptedDialogs::Kind::Message).size()), longestStepMs);
    std::printf("STATS {\"ui_delay_ms_p99\": %.1f, \"ui_delay_ms_p50\": %.1f, \"ui_delay_ms_max\": %.1f, "
                "\"ticks\": %d, \"rss_start_kib\": %ld, \"rss_end_kib\": %ld, \"rounds\": %d, "
                "\"unexpected_dialogs\": %d}\n",
        percentile(lateness, 99), percentile(lateness, 50),
        lateness.empty() ? 0.0 : *std::max_element(lateness.begin(), lateness.end()), int(lateness.size()), rssStart,
        rssEnd, organiser.rounds, int(dialogs.unexpected().size()));
    std::fflush(stdout);
    app->mobil->close();
    app.reset();
    QDir::setCurrent(QDir::rootPath()); // the temporary folder goes
    return 0;
}
