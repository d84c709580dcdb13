// "Retfærdighed" in its window: opened from the front page's menu, a row
// per player, sorted by a click on a column's head.
#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QTest>

#include "ProgramWindow.h"
#include "ranking/Fairness.h"
#include "ranking/FairnessWindow.h"

namespace {

class FairnessWindowView : public ProgramWindowTest {
protected:
    QTableWidget* table = nullptr;

    // Three rounds of singles on one court: Herre1 plays them all, Herre2
    // sits out once, Dame1 twice, Dame2 three times. Herre2 wishes 5 %
    // singles, the others 30 and 70.
    void SetUp() override
    {
        ProgramWindowTest::SetUp();
        p.newTemplateTeam();
        p.editor().SGSpillere.setCell(kv::Kol::ProcS, 4, QStringLiteral("5"));
        kv::TFKVForside& f = p.front();
        f.SEBaner.setValue(1);
        const QStringList rounds[3][2] = {
            { { "Herre1", "Herre2" }, { "Dame1", "Dame2" } },
            { { "Herre1", "Dame1" }, { "Dame2", "Herre2" } },
            { { "Herre1", "Herre2" }, { "Dame2", "Dame1" } },
        };
        for (int r = 0; r < 3; ++r) {
            if (r > 0) {
                f.BtnNyRunde.setEnabled(true);
                f.BtnNyRunde.click();
            }
            f.AktGrid->setCell(0, 0, rounds[r][0][0]);
            f.AktGrid->setCell(0, 2, rounds[r][0][1]);
            f.rounds.at(int(r)).sitOuts = rounds[r][1];
        }

        QAction* menu = window(f).findChild<QAction*>(QStringLiteral("menuRetfaerdighed"));
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(menu->isEnabled());
        menu->trigger();
        ASSERT_TRUE(window(*p.app->fairness).isVisible());
        table = widgetOn<QTableWidget>(*p.app->fairness, "TblRetfaerdighed");
        ASSERT_NE(table, nullptr);
    }

    int column(const QString& title) const
    {
        const auto& cols = kv::fairness::columns();
        for (int c = 0; c < int(cols.size()); ++c)
            if (cols[c].title() == title)
                return c;
        ADD_FAILURE() << title.toStdString();
        return 0;
    }

    QStringList names() const
    {
        QStringList out;
        for (int r = 0; r < table->rowCount(); ++r)
            out << table->item(r, 0)->text();
        return out;
    }

    // A click on the column's head; returns the order it sorted in.
    Qt::SortOrder clickHead(int c)
    {
        QHeaderView* head = table->horizontalHeader();
        const QPoint middle(head->sectionViewportPosition(c) + head->sectionSize(c) / 2, head->height() / 2);
        QTest::mouseClick(head->viewport(), Qt::LeftButton, {}, middle);
        EXPECT_EQ(head->sortIndicatorSection(), c);
        return head->sortIndicatorOrder();
    }
};

TEST_F(FairnessWindowView, TheMenuOpensARowPerPlayerInTeamOrder)
{
    EXPECT_EQ(names(), QStringList({ "Dame1", "Dame2", "Herre1", "Herre2" }));
    const int satOut = column(QStringLiteral("Aften Sad over"));
    EXPECT_EQ(table->horizontalHeaderItem(satOut)->text(), QStringLiteral("Aften\nSad over"));
    QStringList counts;
    for (int r = 0; r < table->rowCount(); ++r)
        counts << table->item(r, satOut)->text();
    EXPECT_EQ(counts, QStringList({ "2", "3", "0", "1" }));
    auto* summary = widgetOn<QLabel>(*p.app->fairness, "LblOversigt");
    ASSERT_NE(summary, nullptr);
    EXPECT_TRUE(summary->text().startsWith(QStringLiteral("Aftenen: forskel i oversiddere 3,")));
    EXPECT_EQ(summary->toolTip(), kv::FairnessWindow::Forklaring);
    EXPECT_FALSE(window(p.front()).isEnabled());
}

TEST_F(FairnessWindowView, AClickOnAColumnsHeadSortsByItsNumbers)
{
    const QStringList fewestFirst { "Herre1", "Herre2", "Dame1", "Dame2" };
    QStringList mostFirst = fewestFirst;
    std::reverse(mostFirst.begin(), mostFirst.end());
    const int satOut = column(QStringLiteral("Aften Sad over"));
    const Qt::SortOrder first = clickHead(satOut);
    EXPECT_EQ(names(), first == Qt::AscendingOrder ? fewestFirst : mostFirst);
    EXPECT_NE(clickHead(satOut), first);
    EXPECT_EQ(names(), first == Qt::AscendingOrder ? mostFirst : fewestFirst);

    // 5 before 30 before 70: as numbers, not as texts. The two 30s stay in
    // team order, whatever the order before.
    const int wish = column(QStringLiteral("Ønske %S"));
    if (clickHead(wish) != Qt::AscendingOrder)
        clickHead(wish);
    const QStringList ascending { "Herre2", "Dame1", "Dame2", "Herre1" };
    EXPECT_EQ(names(), ascending);

    // A report made anew keeps the order asked for.
    p.app->fairness->BtnLuk.click();
    p.front().menuRetfaerdighed.click();
    EXPECT_EQ(names(), ascending);
}

TEST_F(FairnessWindowView, TheChartHasAGroupOfBarsPerPlayer)
{
    QWidget* chart = widgetOn<QWidget>(*p.app->fairness, "GrafRetfaerdighed");
    ASSERT_NE(chart, nullptr);
    const int oneWidth = chart->minimumWidth();
    const QImage shot = chart->grab().toImage();
    EXPECT_FALSE(shot.isNull());
    // Herre2 leaves the team: one group fewer.
    p.app->fairness->BtnLuk.click();
    p.editor().SGSpillere.setRowCount(4);
    p.front().menuRetfaerdighed.click();
    EXPECT_EQ(table->rowCount(), 3);
    EXPECT_LT(chart->minimumWidth(), oneWidth);
}

} // namespace
