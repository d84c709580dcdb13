// A round of a club evening in the real front-page window: a team loaded,
// players made active with double clicks, "Generer Runde" clicked, the
// round published a second later, a new round and the switch back.
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "ProgramWindow.h"
#include "tests/TestProgram.h"
#include "toolkit/TextFile.h"
#include "toolkit/qt/FormView.h"

namespace {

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
            const QPoint at = list->visualItemRect(list->item(0)).center();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        }
    EXPECT_EQ(qobject_cast<QListWidget*>(find("LBAktSpillere"))->count(), 8);

    auto* generate = qobject_cast<QPushButton*>(find("BtnGenerer"));
    ASSERT_TRUE(generate->isEnabled());
    QTest::mouseClick(generate, Qt::LeftButton);
    auto* grid = qobject_cast<QTableWidget*>(find("SGRunde1"));
    auto placed = [&] {
        int n = 0;
        for (int c = 0; c < grid->columnCount(); ++c)
            for (int r = 0; r < 4; ++r)
                n += grid->item(r, c) && !grid->item(r, c)->text().isEmpty();
        return n;
    };
    EXPECT_EQ(placed(), 0);
    p.clock.advance(1000);
    EXPECT_EQ(placed(), 8);
    EXPECT_TRUE(find("BtnNyRunde")->isEnabled());

    QTest::mouseClick(find("BtnNyRunde"), Qt::LeftButton);
    EXPECT_TRUE(find("SGRunde2")->isVisible());
    EXPECT_FALSE(grid->isEnabled());
    EXPECT_EQ(placed(), 8); // round 1 keeps its courts
}

} // namespace
