// The real program, in its windows on a real event loop, driven through a
// club evening for scripts/crashtest.sh, which kills it at a random moment
// and starts it again:
//   kavaro_crashdrive evening DIR SEED   drives an evening in DIR until killed
//   kavaro_crashdrive restore DIR        starts again, accepts the recovery
// DIR holds the team and lastSession.ini naming it. The evening keeps a
// journal (DIR/journal.txt): before the recovery file is brought up to date
// after an action, "P <hash> <worth keeping>"; after it, "D ...". The hash
// covers the evening as the page holds it, the team file's lines as saved
// and the match list's bytes. The restart prints one JSON line with the
// hash of what it restored, which the script finds in the journal.
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <unistd.h>

#include "app/Kavaro.h"
#include "app/KavaroView.h"
#include "engine/UKVMain.h"
#include "frontpage/UKVForside.h"
#include "register/UKVSpillere.h"
#include "toolkit/QtTimerService.h"
#include "toolkit/TextFile.h"

namespace {

// Answers as an organiser in a hurry: OK to every question, a random digit
// to every result prompt; messages are noted.
class HurriedDialogs : public tk::Dialogs {
public:
    std::mt19937* random = nullptr;
    QStringList confirmed, errors;

    void message(const QString&) override { }
    void error(const QString& text) override { errors << text; }
    bool confirm(const QString& text) override
    {
        confirmed << text;
        return true;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override
    {
        return QString::number(random ? (*random)() % 6 : 1);
    }
    std::optional<QString> openFile(const tk::FileDialogOptions&) override { return std::nullopt; }
    std::optional<QString> saveFile(const tk::FileDialogOptions&) override { return std::nullopt; }
};

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct State {
    QByteArray hash;
    bool worth = false;
};

State stateOf(kv::Kavaro& app)
{
    kv::SavedEvening e = app.FKVForside->savedEvening();
    QCryptographicHash h(QCryptographicHash::Sha1);
    h.addData(kv::toRecoveryBytes(e));
    h.addData(bytesOf(app.FKVForside->KamplisteFil()));
    return { h.result().toHex(), e.worthKeeping() };
}

void journal(QFile& file, char mark, const State& s)
{
    file.write(QByteArray(1, mark) + ' ' + s.hash + ' ' + (s.worth ? "1" : "0") + '\n');
    file.flush();
    ::fsync(file.handle());
}

// One step of the evening, chosen at random among what an organiser does.
void step(kv::Kavaro& app, std::mt19937& random)
{
    kv::TFKVForside& f = *app.FKVForside;
    auto pick = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
    tk::StringGrid& grid = *f.AktGrid;
    app.runtime.deliver([&] {
        switch (pick(0, 12)) {
        case 0:
        case 1:
        case 2: // players turn up
            for (tk::ListBox* list : { &f.LBHerrer, &f.LBDamer })
                for (int n = 0; n < 3 && list->count() > 0; ++n) {
                    list->setItemIndex(pick(0, list->count() - 1));
                    list == &f.LBHerrer ? f.LBHerrerDblClick() : f.LBDamerDblClick();
                }
            break;
        case 3:
        case 4:
            f.BtnGenerer.click();
            break;
        case 5: // a player placed by hand
            if (f.LBAktSpillere.count() > 0 && f.SEBaner.value() > 0) {
                f.LBAktSpillere.setItemIndex(pick(0, f.LBAktSpillere.count() - 1));
                f.SGRunde1DragDrop(grid, f.LBAktSpillere, pick(0, f.SEBaner.value() - 1) * grid.defaultColWidth() + 2,
                    pick(0, 3) * grid.defaultRowHeight() + 2);
            }
            break;
        case 6:
        case 7: // a quick result, right or corrected
            if (f.SEBaner.value() > 0)
                f.HurtigResultat(grid, pick(0, f.SEBaner.value() - 1) * grid.defaultColWidth() + 2,
                    pick(0, 3) * grid.defaultRowHeight() + 2);
            break;
        case 8:
            if (f.BtnGetResult.enabled())
                f.BtnGetResult.click();
            break;
        case 9: // the next round, once this one has results: an evening
            // goes on past the four rounds the grids show
            if (f.BtnNyRunde.enabled() && f.hasBookedResults())
                f.BtnNyRunde.click();
            break;
        case 10: // a look at another round, and back
            f.RGAktRunde.setItemIndex(pick(0, f.AntalRunder() - 1));
            break;
        case 11:
            if (pick(0, 2) == 0)
                f.SEBaner.setValue(pick(1, 5));
            break;
        case 12: // now and then the courts cleared, results taken back
            if (pick(0, 3) == 0 && f.BtnClear.enabled())
                f.BtnClear.click();
            break;
        }
    });
}

} // namespace

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: kavaro_crashdrive evening DIR SEED | restore DIR\n");
        return 2;
    }
    const bool evening = std::strcmp(argv[1], "evening") == 0;
    const QString dir = QString::fromLocal8Bit(argv[2]);
    QDir::setCurrent(dir);
    std::mt19937 random(argc > 3 ? unsigned(std::atoi(argv[3])) : 1u);

    tk::QtTimerService timers;
    HurriedDialogs dialogs;
    dialogs.random = &random;
    kv::Kavaro app(timers, dialogs, QDir(dir).filePath(QStringLiteral("kavaro")));
    kv::KavaroView views(app);

    QFile journalFile(QDir(dir).filePath(QStringLiteral("journal.txt")));
    if (evening) {
        journalFile.open(QIODevice::WriteOnly | QIODevice::Append);
        // Around the program's own hook: the journal says what is about to
        // be saved, then that it was.
        QByteArray last;
        app.runtime.OnEventDone = [&, keep = app.runtime.OnEventDone] {
            const State s = stateOf(app);
            if (s.hash == last) {
                keep();
                return;
            }
            journal(journalFile, 'P', s);
            keep();
            journal(journalFile, 'D', s);
            last = s.hash;
        };
        QTimer stepper;
        stepper.setInterval(40);
        QObject::connect(&stepper, &QTimer::timeout, [&] {
            const kv::TFKVmain& e = *app.FKVmain;
            // A draw is left to finish, as the organiser waits for it.
            if (!app.FKVSpillere->HoldFil.isEmpty() && !e.TiDeadTot.enabled() && !e.tiRegenerer.enabled())
                step(app, random);
        });
        QTimer::singleShot(600, &stepper, qOverload<>(&QTimer::start));
        app.start();
        return qapp.exec();
    }

    app.start();
    QTimer::singleShot(1500, [&] {
        const State s = stateOf(app);
        const kv::SavedEvening e = app.FKVForside->savedEvening();
        const bool teamMatches = tk::readTextLines(app.FKVSpillere->HoldFil) == e.teamLines;
        const bool asked = !dialogs.confirmed.filter(QStringLiteral("blev ikke lukket korrekt")).isEmpty();
        const bool damaged = !dialogs.errors.filter(QStringLiteral("beskadiget")).isEmpty();
        std::printf("{\"asked\": %s, \"damaged\": %s, \"hash\": \"%s\", \"worth\": %s, \"team_file_matches\": %s, "
                    "\"errors\": %d}\n",
            asked ? "true" : "false", damaged ? "true" : "false", s.hash.constData(), s.worth ? "true" : "false",
            teamMatches ? "true" : "false", int(dialogs.errors.size()));
        std::fflush(stdout);
        std::_Exit(0); // no close: the evening stays as it was restored
    });
    return qapp.exec();
}
