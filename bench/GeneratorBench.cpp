// One complete generation: the players checked in the engine's check list and
// its button clicked, failed attempts retried, without the publishing second.
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

#include "app/Kavaro.h"
#include "engine/UKVMain.h"
#include "frontpage/UKVForside.h"
#include "register/UKVSpillere.h"
#include "toolkit/Dialogs.h"
#include "toolkit/VirtualClock.h"

namespace {

// Answers every dialog at once.
class QuietDialogs : public tk::Dialogs {
public:
    void message(const QString&) override { }
    void error(const QString&) override { }
    bool confirm(const QString&) override { return true; }
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> openFile(const tk::FileDialogOptions&) override { return std::nullopt; }
    std::optional<QString> saveFile(const tk::FileDialogOptions&) override { return std::nullopt; }
};

struct Evening {
    QTemporaryDir dir;
    QString oldCwd = QDir::currentPath();
    tk::VirtualClock clock;
    QuietDialogs dialogs;
    std::unique_ptr<kv::Kavaro> app;

    // men and women with varied shares and partners; `failing`: every share 0.
    Evening(int men, int women, int courts, bool failing)
    {
        QDir::setCurrent(dir.path());
        app = std::make_unique<kv::Kavaro>(clock, dialogs, dir.filePath(QStringLiteral("kavaro")));
        app->runtime.random().seed(42);
        kv::TFKVmain& e = *app->FKVmain;
        tk::StringGrid& t = app->FKVSpillere->SGSpillere;
        const int n = men + women;
        t.setRowCount(n + 1);
        for (int row = 1; row <= n; ++row) {
            const bool man = row <= men;
            const int i = man ? row : row - men;
            auto share = [&](int base) { return QString::number(failing ? 0 : base + (row * 7) % 21); };
            // Neighbours of the same gender prefer each other; every third man
            // and woman prefer each other for mixed doubles.
            const int dPartner = row % 2 ? row + 1 : row - 1;
            const int mPartner = man ? (i % 3 == 0 && i <= women ? men + i : 0) : (i % 3 == 0 && i <= men ? i : 0);
            const QString cells[]
                = { QString::number(row), (man ? QStringLiteral("Herre%1") : QStringLiteral("Dame%1")).arg(i),
                      share(20), share(45), share(25), QString::number(dPartner <= n ? dPartner : 0),
                      QString::number(mPartner), man ? QStringLiteral("1") : QStringLiteral("2"),
                      QString::number(1 + (i * 5) % std::max(1, man ? men : women)) };
            for (int c = 0; c <= kv::Kol::Rank; ++c)
                t.setCell(c, row, cells[c]);
            e.ClbSpillere.add(cells[1]);
        }
        app->FKVSpillere->KoenAntal = { 0, men, women };
        e.AntalBaner = static_cast<uint8_t>(courts);
        e.RandomValue = 100;
        e.BrugRank = true;
        e.BrugForetrukken = true;
        if (!failing) {
            // A previous round steers the repeat rule.
            generate();
            e.ForrigeHAktivitet = e.AktHAktivitet;
            e.ForrigeDAktivitet = e.AktDAktivitet;
        }
    }
    ~Evening()
    {
        app.reset();
        QDir::setCurrent(oldCwd);
    }

    void generate()
    {
        kv::TFKVmain& e = *app->FKVmain;
        for (int i = 0; i < e.ClbSpillere.count(); ++i)
            e.ClbSpillere.setChecked(i, true);
        e.BtnGenerer.click();
    }

    // Leaves no trace of the last generation that would grow or steer the next.
    void tidy()
    {
        kv::TFKVmain& e = *app->FKVmain;
        e.TiDeadTot.stop();
        e.tiRegenerer.stop();
        e.DeadTotTaeller = 0;
        e.BrugRank = true;
        if (e.MeDebug.count() > 1000)
            e.MeDebug.clear();
    }
};

void run(benchmark::State& state, int men, int women, int courts, bool failing)
{
    Evening evening(men, women, courts, failing);
    double attempts = 0;
    for (auto _ : state) {
        evening.generate();
        attempts += static_cast<double>(evening.app->FKVmain->attemptPasses().size());
        evening.tidy();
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
