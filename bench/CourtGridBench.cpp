// What the front page's court grids cost an evening of four rounds on 11
// courts, with a team of 255 players of long names, in the real windows
// (offscreen) at 1024 x 768: one place of the current round changed (as a
// drag or a booking does) and a generated round published (the courts
// cleared, drawn and filled), each followed by the event loop's turn so that
// whatever the grids lay out then is counted too.
//   kavaro_grid_bench [--changes N] [--rounds N]     (400 and 20 by default)
// The last line is one JSON object.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "app/Kavaro.h"
#include "app/KavaroView.h"
#include "engine/UKVMain.h"
#include "frontpage/UKVForside.h"
#include "register/UKVSpillere.h"
#include "toolkit/ScriptedDialogs.h"
#include "toolkit/TextFile.h"
#include "toolkit/VirtualClock.h"
#include "toolkit/qt/FormView.h"

namespace {

constexpr int Players = 255, Courts = 11, Rounds = 4;

// Long names: 28 characters, most of them wide letters.
QString playerName(int i)
{
    return QStringLiteral("Søren Østergård Kjærbøll %1").arg(i, 3, 10, QLatin1Char('0'));
}

QStringList teamLines()
{
    QStringList lines;
    for (int i = 1; i <= Players; ++i) {
        lines << playerName(i);
        for (const char* v : { "20", "50", "30", "0", "0" })
            lines << QString::fromLatin1(v);
        lines << (i % 2 ? QStringLiteral("1") : QStringLiteral("2")) << QStringLiteral("1");
        for (int k = 0; k < 12; ++k)
            lines << QStringLiteral("0");
    }
    return lines;
}

double percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    return v[size_t(p * double(v.size() - 1))];
}

template <class Work> double timedMs(const Work& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    QCoreApplication::processEvents();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    int changes = 400, publishes = 20;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--changes") == 0)
            changes = std::max(1, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--rounds") == 0)
            publishes = std::max(1, std::atoi(argv[i + 1]));
    }

    QTemporaryDir dir;
    QDir::setCurrent(dir.path()); // the settings are written in the working folder
    const QString team = dir.filePath(QStringLiteral("Tirsdag.lsf"));
    tk::writeTextLines(team, teamLines());
    tk::VirtualClock clock;
    tk::ScriptedDialogs dialogs;
    kv::Kavaro app(clock, dialogs, dir.filePath(QStringLiteral("kavaro")));
    kv::KavaroView views(app);
    app.start();
    clock.advance(10);
    clock.advance(100);
    kv::TFKVForside& f = *app.FKVForside;
    app.FKVSpillere->HoldFil = team;
    app.FKVSpillere->HentHold();
    f.AktiverHold();
    f.setMaximized(false);
    f.resize(1024, 768);
    views.viewOf(f).show();

    // As many active as a round takes (50 men, 50 women), four rounds drawn
    // on 11 courts, the last current.
    for (int i = 1; i <= 100; ++i)
        f.tjekIndFraMobil(playerName(i));
    f.SEBaner.setValue(Courts);
    auto generate = [&] {
        f.BtnGenererClick();
        app.FKVmain->publishWaitingRound();
    };
    for (int round = 0; round < Rounds; ++round) {
        if (round > 0)
            f.BtnNyRundeClick();
        generate();
    }
    QCoreApplication::processEvents();

    std::vector<double> change;
    const QString first = f.AktGrid->cell(0, 0), other = playerName(Players);
    for (int i = 0; i < changes; ++i)
        change.push_back(timedMs([&] { f.AktGrid->setCell(0, 0, i % 2 ? first : other); }));
    f.AktGrid->setCell(0, 0, first);

    std::vector<double> publish;
    for (int i = 0; i < publishes; ++i)
        publish.push_back(timedMs(generate));

    std::printf(
        "{\"players\": %d, \"courts\": %d, \"rounds\": %d, \"window\": \"1024x768\", \"cell_change_median_ms\": "
        "%.3f, \"cell_change_p90_ms\": %.3f, \"publish_median_ms\": %.3f, \"publish_p90_ms\": %.3f}\n",
        Players, Courts, Rounds, percentile(change, 0.5), percentile(change, 0.9), percentile(publish, 0.5),
        percentile(publish, 0.9));
    return 0;
}
