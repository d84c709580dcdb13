// Writing the recovery file of a long evening: 12 rounds of 11 courts, a
// team of 255 players in the lists and the team file's lines, a booking on
// every court. Each write follows a change (a place renamed back and
// forth), as after a user's action: the evening is read from the page,
// encoded and replaced on disk through a temporary file synced to disk.
//   kavaro_recovery_bench [--writes N]      (500 by default)
// The last line is one JSON object; the goal is a median under 5 ms.
#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "app/Kavaro.h"
#include "engine/UKVMain.h"
#include "evening/Place.h"
#include "frontpage/UKVForside.h"
#include "register/UKVSpillere.h"
#include "toolkit/ScriptedDialogs.h"
#include "toolkit/TextFile.h"
#include "toolkit/VirtualClock.h"

namespace {

constexpr int Players = 255;
constexpr int Rounds = 12;

QStringList teamLines()
{
    QStringList lines;
    for (int r = 1; r <= Players; ++r) {
        const bool man = r % 2 == 1;
        lines << (man ? QStringLiteral("Søren Ærø %1") : QStringLiteral("Åse Bøgh %1")).arg(r) << "20"
              << "50"
              << "30"
              << "0"
              << "0" << (man ? "1" : "2") << QString::number(r) << "4"
              << "2"
              << "12"
              << "5"
              << "9"
              << "3"
              << "30"
              << "10"
              << "999"
              << "999"
              << "999"
              << "";
    }
    return lines;
}

double percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    return v[size_t(p * double(v.size() - 1))];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication qapp(argc, argv);
    int writes = 500;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--writes") == 0)
            writes = std::max(1, std::atoi(argv[i + 1]));

    QTemporaryDir dir;
    const QString team = dir.filePath(QStringLiteral("Tirsdag.lsf"));
    tk::writeTextLines(team, teamLines());
    tk::VirtualClock clock;
    tk::ScriptedDialogs dialogs;
    kv::Kavaro app(clock, dialogs, dir.filePath(QStringLiteral("kavaro")));
    app.start();
    clock.advance(300);
    kv::TFKVForside& f = *app.FKVForside;
    app.FKVSpillere->HoldFil = team;
    app.FKVSpillere->HentHold();
    f.AktiverHold();

    // The evening: every player active, 12 rounds of 11 full courts, each
    // booked, and the sit-outs of each round published.
    const kv::TFKVSpillere& ed = *app.FKVSpillere;
    QStringList names;
    for (int r = 1; r <= Players; ++r)
        names << ed.SGSpillere.cell(kv::Kol::Navn, r);
    f.SEBaner.setValue(11);
    for (int round = 0; round < Rounds; ++round) {
        if (round > 0)
            f.BtnNyRundeClick();
        for (int c = 0; c < kv::MaxViste; ++c)
            for (int row = 0; row < 4; ++row)
                f.AktGrid->setCell(
                    c, row, kv::Place::bookedText(names[(round * 44 + c * 4 + row) % Players], row < 2 ? "2" : "1"));
        for (int c = 0; c < kv::MaxViste; ++c)
            for (int row = 0; row < 4; ++row)
                f.bookings.courts[{ round, c }].push_back({ names[(round * 44 + c * 4 + row) % Players], 12, 11, 3 });
        f.rounds.currentRound().sitOuts = names.mid(44);
    }
    for (const QString& name : names)
        f.LBAktSpillere.add(name);
    app.runtime.deliver([] {}); // the first write, outside the timing

    // What the program's own work costs (the evening read from the page and
    // encoded), and what the disk's sync alone costs for a file of a few
    // bytes written the same way: on a busy disk the sync is most of it.
    auto timed = [](const auto& work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    std::vector<double> encode, sync;
    for (int i = 0; i < std::max(1, writes / 5); ++i) {
        encode.push_back(timed([&] { (void)kv::toRecoveryBytes(f.savedEvening()); }));
        sync.push_back(timed([&] { tk::writeFileBytes(dir.filePath(QStringLiteral("sync.json")), "{}"); }));
    }

    std::vector<double> ms;
    for (int i = 0; i < writes; ++i) {
        f.AktGrid->setCell(0, 0, i % 2 ? names[0] + QStringLiteral(": 2") : names[1] + QStringLiteral(": 2"));
        const auto start = std::chrono::steady_clock::now();
        f.keepRecoveryCurrent();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    const qint64 bytes = QFileInfo(f.recoveryFile()).size();
    std::printf(
        "{\"rounds\": %d, \"writes\": %d, \"bytes\": %lld, \"median_ms\": %.3f, \"p90_ms\": %.3f, \"max_ms\": %.3f, "
        "\"encode_median_ms\": %.3f, \"sync_only_median_ms\": %.3f, \"goal_ms\": 5, \"met\": %s}\n",
        Rounds, writes, static_cast<long long>(bytes), percentile(ms, 0.5), percentile(ms, 0.9), percentile(ms, 1.0),
        percentile(encode, 0.5), percentile(sync, 0.5), percentile(ms, 0.5) < 5.0 ? "true" : "false");
    return 0;
}
