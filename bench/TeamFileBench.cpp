// Loading and saving a full team of 255 players (5,100 lines), beside the
// same bytes read and written bare: one QFile, one Windows-1252 converter.
// A load also writes the backup copy, so its bare figure is a read and a
// write. The program replaces a file through a temporary one synced to
// disk: the bare writes are given both plain and done the same way.
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <type_traits>

#include "app/Kavaro.h"
#include "register/UKVSpillere.h"
#include "toolkit/ScriptedDialogs.h"
#include "toolkit/TextFile.h"
#include "toolkit/VirtualClock.h"

namespace {

constexpr int Spillere = 255;

// 20 lines a player, Danish letters in the names, counters of a season.
QStringList holdLinjer()
{
    QStringList linjer;
    for (int r = 1; r <= Spillere; ++r) {
        const bool herre = r % 2 == 1;
        auto tal = [&](int base, int mod) { return QString::number((r * base) % mod); };
        linjer << (herre ? QStringLiteral("Søren Ærø %1") : QStringLiteral("Åse Bøgh %1")).arg(r)
               << QStringLiteral("20") << QStringLiteral("50") << QStringLiteral("30") << QString::number(r % 7)
               << QStringLiteral("0") << (herre ? QStringLiteral("1") : QStringLiteral("2")) << tal(5, 128)
               << tal(7, 40) << tal(3, 15) << tal(11, 60) << tal(5, 25) << tal(13, 50) << tal(2, 20) << tal(31, 150)
               << tal(10, 60) << tal(17, 128) << tal(19, 128) << tal(23, 128) << QStringLiteral("0");
    }
    return linjer;
}

struct Hold {
    QTemporaryDir mappe;
    QString fil = mappe.filePath(QStringLiteral("Tirsdag.lsf"));
    QByteArray bytes;
    QString tekst;
    Hold()
    {
        tk::writeTextLines(fil, holdLinjer());
        QFile f(fil);
        f.open(QIODevice::ReadOnly);
        bytes = f.readAll();
        tekst = tk::decode1252(bytes);
    }
};

QByteArray laesBart(const QString& fil, QString& tekst)
{
    QFile f(fil);
    f.open(QIODevice::ReadOnly);
    const QByteArray bytes = f.readAll();
    QStringDecoder decoder("windows-1252");
    tekst = decoder.decode(bytes);
    return bytes;
}

template <typename File> void skrivBart(const QString& fil, const QString& tekst)
{
    QStringEncoder encoder("windows-1252");
    const QByteArray bytes = encoder.encode(tekst);
    File f(fil);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    if constexpr (std::is_same_v<File, QSaveFile>)
        f.commit();
}

void BM_HentHold(benchmark::State& state)
{
    Hold hold;
    tk::VirtualClock clock;
    tk::ScriptedDialogs dialogs;
    kv::Kavaro app(clock, dialogs, hold.mappe.filePath(QStringLiteral("kavaro")));
    kv::TFKVSpillere& ed = *app.FKVSpillere;
    ed.HoldFil = hold.fil;
    for (auto _ : state)
        ed.HentHold();
    if (ed.AntalSpillere() != Spillere)
        state.SkipWithError("the team did not load whole");
    state.SetBytesProcessed(state.iterations() * hold.bytes.size());
}

// What a load does to the disk: the team read, the backup written. Arg:
// 0 a plain write, 1 the safe replace.
void BM_HentHoldBart(benchmark::State& state)
{
    Hold hold;
    const QString backup = hold.fil + QStringLiteral("bak");
    QString tekst;
    for (auto _ : state) {
        laesBart(hold.fil, tekst);
        state.range(0) ? skrivBart<QSaveFile>(backup, tekst) : skrivBart<QFile>(backup, tekst);
    }
    state.SetBytesProcessed(state.iterations() * hold.bytes.size());
}

void BM_GemspillerTabel(benchmark::State& state)
{
    Hold hold;
    tk::VirtualClock clock;
    tk::ScriptedDialogs dialogs;
    kv::Kavaro app(clock, dialogs, hold.mappe.filePath(QStringLiteral("kavaro")));
    kv::TFKVSpillere& ed = *app.FKVSpillere;
    ed.HoldFil = hold.fil;
    ed.HentHold();
    const QString ud = hold.mappe.filePath(QStringLiteral("Gemt.lsf"));
    for (auto _ : state)
        ed.GemspillerTabel(ud);
    QFile gemt(ud);
    if (!gemt.open(QIODevice::ReadOnly) || gemt.readAll() != hold.bytes)
        state.SkipWithError("the saved team differs from the loaded one");
    state.SetBytesProcessed(state.iterations() * hold.bytes.size());
}

// Arg: 0 a plain write; 1 through a temporary file renamed over the old
// one, as a save must do so that a failed write never leaves half a team.
void BM_GemBart(benchmark::State& state)
{
    Hold hold;
    const QString ud = hold.mappe.filePath(QStringLiteral("Gemt.lsf"));
    for (auto _ : state)
        state.range(0) ? skrivBart<QSaveFile>(ud, hold.tekst) : skrivBart<QFile>(ud, hold.tekst);
    state.SetBytesProcessed(state.iterations() * hold.bytes.size());
}

BENCHMARK(BM_HentHold)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HentHoldBart)->ArgName("sikker")->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GemspillerTabel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GemBart)->ArgName("sikker")->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

} // namespace
