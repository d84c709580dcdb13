// A round of a club evening in the real front-page window: a team loaded,
// players made active with double clicks, "Generer Runde" clicked, the
// round published a second later, a new round and the switch back.
#include <QAbstractScrollArea>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include "ProgramWindow.h"
#include "tests/TestProgram.h"
#include "toolkit/TextFile.h"
#include "toolkit/qt/FormView.h"

namespace {

// Builds the lines of a team file, men first. A player takes 20 lines: the name, five numbers,
// koen (1 for a man, 2 for a woman), a "1" and twelve zeros, so teamLines(4, 4) gives 160 lines.
QStringList teamLines(int men, int women)
{
    QStringList lines;
    auto add = [&](const QString& navn, int koen) {
        lines << navn;
        for (const char* v : { "30", "40", "30", "0", "0" })
            lines << QString::fromLatin1(v);
        lines << QString::number(koen) << QStringLiteral("1");
        for (int i = 0; i < 12; ++i) // counters and the spare line
            lines << QStringLiteral("0");
    };
    for (int i = 1; i <= men; ++i)
        add(QStringLiteral("Herre%1").arg(i), 1);
    for (int i = 1; i <= women; ++i)
        add(QStringLiteral("Dame%1").arg(i), 2);
    return lines;
}

using EveningWindow = ProgramWindowTest;

TEST_F(EveningWindow, ARoundIsGeneratedAndPublishedInTheWindow)
{
    kv::TFKVForside& f = p.front();
    auto find = [&](const char* name) { return widgetOn<QWidget>(f, name); };

    const QString team = p.path(QStringLiteral("Tirsdag.lsf"));
    // The file has to be written before HentHold is called with HoldFil naming it.
    // OpdaterSpillerListe then fills the lists that the clicks below work on.
    tk::writeTextLines(team, teamLines(4, 4));
    p.editor().HoldFil = team;
    p.editor().HentHold();
    f.OpdaterSpillerListe();
    f.SEBaner.setValue(2);

    auto* men = qobject_cast<QListWidget*>(find("LBHerrer"));
    auto* women = qobject_cast<QListWidget*>(find("LBDamer"));
    ASSERT_EQ(men->count(), 4);
    for (QListWidget* list : { men, women })
        while (list->count() > 0) {
            // A double click takes the player out of the list, so row 0 is another player in each
            // pass and its place is asked for anew. The loop ends only because the list shrinks.
            const QPoint at = list->visualItemRect(list->item(0)).center();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        }
    EXPECT_EQ(qobject_cast<QListWidget*>(find("LBAktSpillere"))->count(), 8);

    auto* generate = qobject_cast<QPushButton*>(find("BtnGenerer"));
    ASSERT_TRUE(generate->isEnabled());
    QTest::mouseClick(generate, Qt::LeftButton);
    auto* grid = qobject_cast<QTableWidget*>(find("SGRunde1"));
    // Counts the filled cells in the first four rows. A cell never written has no item at all, so
    // the pointer is tested before its text; two columns of four names count as 8.
    auto placed = [&] {
        int n = 0;
        for (int c = 0; c < grid->columnCount(); ++c)
            for (int r = 0; r < 4; ++r)
                n += grid->item(r, c) && !grid->item(r, c)->text().isEmpty();
        return n;
    };
    // Right after the click the grid is still empty: the names come only when the test's own clock
    // has been moved on by a second, so the test never really waits.
    EXPECT_EQ(placed(), 0);
    p.clock.advance(1000);
    EXPECT_EQ(placed(), 8);
    EXPECT_TRUE(find("BtnNyRunde")->isEnabled());

    QTest::mouseClick(find("BtnNyRunde"), Qt::LeftButton);
    EXPECT_TRUE(find("SGRunde2")->isVisible());
    // Round 2 is current now, so the grid of round 1 is locked but not emptied.
    EXPECT_FALSE(grid->isEnabled());
    EXPECT_EQ(placed(), 8); // round 1 keeps its courts
}

// Twelve rounds in a window of 1024 x 768: "Aktuel Runde" offers all of
// them at a readable height, the current one in view, and any of them can
// be chosen with the mouse.
TEST_F(EveningWindow, TwelveRoundsAreOfferedInASmallWindow)
{
    kv::TFKVForside& f = p.front();
    const QString team = p.path(QStringLiteral("Tirsdag.lsf"));
    // Ten players on two courts: at four places a court, there are more players than places in
    // every round.
    tk::writeTextLines(team, teamLines(5, 5));
    p.editor().HoldFil = team;
    p.editor().HentHold();
    f.OpdaterSpillerListe();
    // The window leaves its maximized state first, so that the size set next is the one it is
    // shown in.
    f.setMaximized(false);
    f.resize(1024, 768);
    f.SEBaner.setValue(2);
    for (tk::ListBox* list : { &f.LBHerrer, &f.LBDamer })
        while (list->count() > 0) {
            // Here the model is driven directly: the first row is selected and the handler for
            // that list is called. The handler removes the row, which is what ends the loop.
            list->setItemIndex(0);
            list == &f.LBHerrer ? f.LBHerrerDblClick() : f.LBDamerDblClick();
        }
    // Round 1 is there from the start, so "BtnNyRunde" is clicked eleven times for twelve rounds.
    // The clock is advanced in each pass so that a round is published before the next one is
    // opened.
    for (int round = 1; round <= 12; ++round) {
        if (round > 1)
            QTest::mouseClick(widgetOn<QWidget>(f, "BtnNyRunde"), Qt::LeftButton);
        QTest::mouseClick(widgetOn<QWidget>(f, "BtnGenerer"), Qt::LeftButton);
        p.clock.advance(1000);
    }
    ASSERT_EQ(f.AntalRunder(), 12);
    window(f).show();
    QCoreApplication::processEvents();
    // processEvents leaves objects waiting in deleteLater alone when no event loop runs, so they
    // are deleted here. Otherwise findChildren below could count radio buttons that are already
    // replaced.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QWidget* box = widgetOn<QWidget>(f, "RGAktRunde");
    const QList<QRadioButton*> buttons = box->findChildren<QRadioButton*>();
    ASSERT_EQ(buttons.size(), 12);
    EXPECT_EQ(buttons.last()->text(), QStringLiteral("Runde 12"));
    // A button lower than a line of its own font would cut off its text.
    for (QRadioButton* b : buttons)
        EXPECT_GE(b->height(), b->fontMetrics().height()) << b->text().toStdString();
    EXPECT_TRUE(buttons.last()->isChecked());
    // The visible region is empty for a widget scrolled out of its parent's view, so this shows
    // that the current round is in sight, not just checked.
    EXPECT_FALSE(buttons.last()->visibleRegion().isEmpty());
    // With the variable set to a file name, a picture of the window is saved there; without it the
    // step is skipped.
    if (const QByteArray out = qgetenv("KAVARO_GRAB_TWELVE_ROUNDS"); !out.isEmpty())
        window(f).grab().save(QString::fromLocal8Bit(out));

    // Scrolled back to round 1 and chosen: its grid is the current one.
    auto* area = box->findChild<QAbstractScrollArea*>();
    ASSERT_NE(area, nullptr);
    area->verticalScrollBar()->setValue(0);
    QCoreApplication::processEvents();
    ASSERT_FALSE(buttons.first()->visibleRegion().isEmpty());
    // The click goes near the left edge, where the radio button's indicator is. The middle of a
    // wide button can lie beyond its text, where a click does not choose it.
    QTest::mouseClick(buttons.first(), Qt::LeftButton, {}, QPoint(8, buttons.first()->height() / 2));
    // The index counts from 0, so "Runde 1" is index 0.
    EXPECT_EQ(f.AktRundeIndex(), 0);
    EXPECT_EQ(f.AktGrid, &f.SGRunde1);
    EXPECT_TRUE(widgetOn<QWidget>(f, "SGRunde1")->isEnabled());
    EXPECT_FALSE(widgetOn<QWidget>(f, "SGRunde4")->isEnabled());
}

} // namespace
