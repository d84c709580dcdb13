// Writes a picture of the front page for the README: the real program, run
// with a demo team in a temporary folder, after one generated round; with a
// second file, also a picture of the court board at 1920 x 1080; with a
// third, the front page at 1024 x 768 (a 4:3 projector); with a fourth, the
// printed round as its A4 page; with a fifth, the board again while phones
// can check in (its corner tile with the address and QR code); with a sixth,
// the round's results window with the first court's sets typed in.
//   kavaro_screenshot OUT.png [BOARD.png [SMALL.png [PRINT.png [PHONES.png [RESULTS.png]]]]]
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include "app/Kavaro.h"
#include "app/KavaroView.h"
#include "engine/UKVMain.h"
#include "frontpage/CourtBoard.h"
#include "frontpage/CourtBoardView.h"
#include "frontpage/RoundPrintView.h"
#include "frontpage/RoundResults.h"
#include "frontpage/RoundSheet.h"
#include "frontpage/UKVForside.h"
#include "toolkit/QtTimerService.h"
#include "toolkit/TextFile.h"
#include "toolkit/qt/Danish.h"
#include "toolkit/qt/FormView.h"
#include "toolkit/qt/QtDialogs.h"

namespace {

// Eight men and eight women with some evenings behind them, so that the
// ranking lists have something to show.
QStringList demoTeam()
{
    const char* const herrer[] = { "Anders", "Bent", "Carsten", "Frederik", "Henrik", "Jens", "Mikkel", "Søren" };
    const char* const damer[] = { "Anne", "Birgitte", "Dorthe", "Helle", "Karen", "Lone", "Mette", "Ulla" };
    QStringList lines;
    auto add = [&](const char* navn, int koen, int i) {
        lines << QString::fromUtf8(navn);
        for (const char* v : { "20", "50", "30", "0", "0" })
            lines << QString::fromLatin1(v);
        lines << QString::number(koen) << QStringLiteral("0");
        // Won and played singles, doubles and mixed doubles.
        const int vundet[] = { i % 3, (i * 5) % 7, (i * 3) % 5 };
        for (int v : vundet)
            lines << QString::number(v) << QString::number(v + 2 + i % 3);
        lines << QStringLiteral("0") << QStringLiteral("0"); // KP and FP: the ranking fills them in
        lines << QStringLiteral("999") << QStringLiteral("999") << QStringLiteral("999") << QStringLiteral("0");
    };
    for (int i = 0; i < 8; ++i)
        add(herrer[i], 1, i + 1);
    for (int i = 0; i < 8; ++i)
        add(damer[i], 2, i + 4);
    return lines;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    tk::qt::installDanishTranslation();
    if (argc < 2 || argc > 7) {
        QTextStream(stderr)
            << "usage: kavaro_screenshot OUT.png [BOARD.png [SMALL.png [PRINT.png [PHONES.png [RESULTS.png]]]]]\n";
        return 2;
    }
    auto outputFile = [&](int i) {
        return argc > i ? QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[i])) : QString();
    };
    const QString out = outputFile(1), boardOut = outputFile(2), smallOut = outputFile(3), printOut = outputFile(4),
                  phonesOut = outputFile(5), resultsOut = outputFile(6);
    QApplication::setQuitOnLastWindowClosed(false);
    QTemporaryDir dir;
    // The temporary folder is the working folder too: the settings the
    // program reads and the board's placement stay in it.
    QDir::setCurrent(dir.path());
    const QString team = dir.filePath(QStringLiteral("Demo Klub.lsf"));
    tk::writeTextLines(team, demoTeam());
    // The program reopens the team named in the last-session file at start.
    tk::writeTextLines(dir.filePath(QStringLiteral("lastSession.ini")), { QStringLiteral("Sidste holdfil:"), team });

    tk::QtTimerService timers;
    tk::qt::QtDialogs dialogs;
    kv::Kavaro app(timers, dialogs, dir.filePath(QStringLiteral("kavaro")));
    kv::KavaroView views(app);
    app.start();
    kv::TFKVForside& f = *app.FKVForside;

    int result = 1;
    QTimer::singleShot(800, [&] {
        // Everybody turned up but two, who are listed as active too late.
        for (tk::ListBox* liste : { &f.LBHerrer, &f.LBDamer })
            while (liste->count() > 1) {
                liste->setItemIndex(0);
                liste == &f.LBHerrer ? f.LBHerrerDblClick() : f.LBDamerDblClick();
            }
        f.SEBaner.setValue(3);
        app.runtime.deliver([&] { f.BtnGenerer.click(); });
    });
    auto save = [&](QWidget& window, const QString& file) {
        if (window.grab().save(file))
            return true;
        QTextStream(stderr) << "cannot write " << file << "\n";
        return false;
    };
    // The pictures one after another, each once the window has settled.
    QTimer::singleShot(3500, [&] {
        result = save(views.viewOf(f), out) ? 0 : 1;
        if (result != 0 || boardOut.isEmpty()) {
            QCoreApplication::quit();
            return;
        }
        // The board is opened after the front page's picture, which shows
        // the page as the active window.
        app.runtime.deliver([&] { f.menuBanetavle.click(); });
        views.boardWindow().resize(1920, 1080);
        QTimer::singleShot(1000, [&] {
            result = save(views.boardWindow(), boardOut) ? 0 : 1;
            if (result != 0 || smallOut.isEmpty()) {
                QCoreApplication::quit();
                return;
            }
            app.runtime.deliver([&] {
                f.setMaximized(false);
                f.resize(1024, 768);
            });
            views.viewOf(f).raise();
            QTimer::singleShot(1000, [&] {
                result = save(views.viewOf(f), smallOut) ? 0 : 1;
                if (result == 0 && !printOut.isEmpty()) {
                    // The A4 page at 100 dots an inch, margins as printed.
                    QImage page(827, 1169, QImage::Format_RGB32);
                    page.fill(Qt::white);
                    QPainter painter(&page);
                    const double margin = 15 / 25.4 * 100;
                    kv::drawRoundSheet(painter, QRectF(page.rect()).adjusted(margin, margin, -margin, -margin),
                        kv::roundSheet(app.Banetavle->content(), QDate::currentDate()));
                    painter.end();
                    result = page.save(printOut) ? 0 : 1;
                }
                if (result != 0 || phonesOut.isEmpty()) {
                    QCoreApplication::quit();
                    return;
                }
                app.runtime.deliver([&] { f.menuTjekIndMobil.click(); });
                QTimer::singleShot(1000, [&] {
                    result = save(views.boardWindow(), phonesOut) ? 0 : 1;
                    app.runtime.deliver([&] { f.menuTjekIndMobil.click(); });
                    if (result != 0 || resultsOut.isEmpty()) {
                        QCoreApplication::quit();
                        return;
                    }
                    app.runtime.deliver([&] { f.menuResultater.click(); });
                    QTimer::singleShot(1000, [&] {
                        // The first court's sets, typed as the organiser types them.
                        QWidget& results = views.viewOf(*app.roundResults);
                        for (const char* key : { "2", "\t", "1" }) {
                            QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : &results;
                            const bool tab = key[0] == '\t';
                            QKeyEvent press(QEvent::KeyPress, tab ? Qt::Key_Tab : Qt::Key(key[0]), Qt::NoModifier,
                                tab ? QString() : QString::fromLatin1(key));
                            QApplication::sendEvent(focus, &press);
                        }
                        QTimer::singleShot(500, [&] {
                            result = save(views.viewOf(*app.roundResults), resultsOut) ? 0 : 1;
                            // Escape leaves the window (and its modal loop) booking nothing.
                            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                            QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget()
                                                                                : &views.viewOf(*app.roundResults),
                                &escape);
                            QTimer::singleShot(200, [] { QCoreApplication::quit(); });
                        });
                    });
                });
            });
        });
    });
    qapp.exec();
    return result;
}
