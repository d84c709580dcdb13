// "Resultater for runden" in its real window, by the keyboard alone: Ctrl+E
// opens it, digits, Tab and Enter fill it in, Enter on "Gem" books, Escape
// leaves without booking.
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include "ProgramWindow.h"
#include "frontpage/RoundResults.h"
#include "tests/TestTeam.h"

namespace {

class RoundResultsView : public ProgramWindowTest {
protected:
    void SetUp() override
    {
        ProgramWindowTest::SetUp();
        fyldSpillerTabel(p.editor().SGSpillere,
            { rangSpiller("Anders", "1", "2"), rangSpiller("Bent", "1", "1"), rangSpiller("Erik", "1", "4"),
                rangSpiller("Finn", "1", "3") });
        p.editor().HoldFil = p.path(QStringLiteral("Hold.lsf"));
        kv::TFKVForside& f = p.front();
        f.SEBaner.setValue(2);
        const QStringList names { "Anders", "Bent", "Erik", "Finn" };
        for (int row = 0; row < 4; ++row)
            f.SGRunde1.setCell(0, row, names[row]);
        f.SGRunde1.setCell(1, 0, QStringLiteral("Anders"));
        f.SGRunde1.setCell(1, 2, QStringLiteral("Erik"));
        QWidget& page = window(f);
        page.show();
        page.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    }
    QWidget& resultWindow() { return window(*p.app->roundResults); }
    // A key to whatever has the keyboard focus now, else to the active window.
    void press(Qt::Key key, Qt::KeyboardModifiers mods = {})
    {
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key, mods);
    }
    void openByKey()
    {
        press(Qt::Key_E, Qt::ControlModifier);
        ASSERT_TRUE(p.app->roundResults->visible());
        // A dialog counts as active with its owner; the keys go to it once
        // the window manager has made it the active window.
        for (int i = 0; i < 50 && QApplication::activeWindow() != &resultWindow(); ++i)
            QTest::qWait(20);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        ASSERT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("EdSetA1"));
    }
    QString place(int col, int row) { return p.front().SGRunde1.cell(col, row); }
};

TEST_F(RoundResultsView, TheRoundIsBookedByKeysAloneAndEscapeLeavesIt)
{
    openByKey();
    ASSERT_FALSE(HasFatalFailure());
    press(Qt::Key_2);
    press(Qt::Key_Return);
    press(Qt::Key_1);
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("EdSetA2"));
    press(Qt::Key_7); // no result: not typed
    press(Qt::Key_0);
    press(Qt::Key_Enter);
    press(Qt::Key_3);
    press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("BtnGem"));
    press(Qt::Key_Return);
    for (int i = 0; i < 50 && p.app->roundResults->visible(); ++i)
        QTest::qWait(20);
    EXPECT_FALSE(resultWindow().isVisible());
    EXPECT_EQ(place(0, 0), QStringLiteral("Anders: 2"));
    EXPECT_EQ(place(0, 3), QStringLiteral("Finn: 1"));
    EXPECT_EQ(place(1, 0), QStringLiteral("Anders: 0"));
    EXPECT_EQ(place(1, 2), QStringLiteral("Erik: 3"));
    EXPECT_EQ(p.editor().SGSpillere.cell(kv::Kol::T_S, 3), QStringLiteral("1"));

    // Again: the results standing are shown; a change and Escape book nothing.
    // The window manager gives the page the keys back; offscreen, the test
    // does.
    window(p.front()).activateWindow();
    for (int i = 0; i < 50 && QApplication::activeWindow() != &window(p.front()); ++i)
        QTest::qWait(20);
    openByKey();
    ASSERT_FALSE(HasFatalFailure());
    auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("2"));
    press(Qt::Key_5);
    EXPECT_EQ(box->text(), QStringLiteral("5"));
    press(Qt::Key_Escape);
    for (int i = 0; i < 50 && p.app->roundResults->visible(); ++i)
        QTest::qWait(20);
    EXPECT_FALSE(p.app->roundResults->visible());
    EXPECT_EQ(place(0, 0), QStringLiteral("Anders: 2"));
    EXPECT_TRUE(p.front().enabled());
}

// Two names of 30 letters on a side stand whole, one to a line.
TEST_F(RoundResultsView, LongNamesStandWhole)
{
    const QStringList names { "Christoffer Lindholm-Andersen1", "Christoffer Lindholm-Andersen2",
        "Christoffer Lindholm-Andersen3", "Christoffer Lindholm-Andersen4" };
    for (int row = 0; row < 4; ++row) {
        p.editor().SGSpillere.setCell(kv::Kol::Navn, row + 1, names[row]);
        p.front().SGRunde1.setCell(0, row, names[row]);
    }
    p.front().SGRunde1.setCell(1, 0, QString());
    p.front().SGRunde1.setCell(1, 2, QString());
    openByKey();
    ASSERT_FALSE(HasFatalFailure());
    for (const char* side : { "lblSideA1", "lblSideB1" }) {
        auto* label = resultWindow().findChild<QLabel*>(QString::fromLatin1(side));
        ASSERT_NE(label, nullptr) << side;
        const QStringList lines = label->text().split(u'\n');
        EXPECT_EQ(lines.size(), 2) << side;
        for (const QString& line : lines) {
            EXPECT_EQ(line.size(), 30);
            EXPECT_LE(label->fontMetrics().horizontalAdvance(line), label->contentsRect().width()) << side;
        }
        EXPECT_LE(label->fontMetrics().height() * 2, label->contentsRect().height()) << side;
    }
    press(Qt::Key_Escape);
}

TEST_F(RoundResultsView, ADoubleClickOnACourtsTitleOpensTheWindow)
{
    auto* grid = widgetOn<QTableWidget>(p.front(), "SGRunde1");
    ASSERT_NE(grid, nullptr);
    QHeaderView* header = grid->horizontalHeader();
    const QPoint title(header->sectionViewportPosition(1) + 10, header->height() / 2);
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, title);
    EXPECT_TRUE(p.app->roundResults->visible());
    EXPECT_TRUE(resultWindow().isVisible());
    EXPECT_FALSE(window(p.front()).isEnabled());
}

} // namespace
