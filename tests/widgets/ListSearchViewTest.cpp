// The search over the men's and women's lists in the real front page: Ctrl+F
// and typing hide the rows that do not match, the headings count, and a
// double click on a row shown takes that name.
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QTest>

#include "ProgramWindow.h"
#include "frontpage/GuestDialog.h"
#include "register/TeamFile.h"
#include "tests/TestTeam.h"

namespace {

class ListSearchView : public ProgramWindowTest {
protected:
    void SetUp() override
    {
        ProgramWindowTest::SetUp();
        // The page lists the team afresh as it becomes active.
        std::vector<TestSpiller> hold;
        for (const char* name : { "Anders", "Bent", "Carl Ravn", "Dan", "Erik Ravnsbæk" })
            hold.push_back(rangSpiller(QString::fromUtf8(name), "1"));
        for (const char* name : { "Åse Ravn", "Birte" })
            hold.push_back(rangSpiller(QString::fromUtf8(name), "2"));
        fyldSpillerTabel(p.editor().SGSpillere, hold);
        p.editor().HoldFil = p.path(QStringLiteral("Hold.lsf"));
        p.front().menuNySpiller.setEnabled(true); // as a team's activation leaves it
        p.front().OpdaterSpillerListe();
        QWidget& page = window(p.front());
        page.show();
        page.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    }
    QStringList shownRows(const char* list)
    {
        auto* widget = widgetOn<QListWidget>(p.front(), list);
        QStringList out;
        for (int i = 0; i < widget->count(); ++i)
            if (!widget->item(i)->isHidden())
                out << widget->item(i)->text();
        return out;
    }
};

TEST_F(ListSearchView, TypingHidesTheRowsAndADoubleClickTakesTheNameShown)
{
    QTest::keyClick(&window(p.front()), Qt::Key_F, Qt::ControlModifier);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("EdSoeg"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("RAVN"));
    EXPECT_EQ(shownRows("LBHerrer"), QStringList({ "Carl Ravn", "Erik Ravnsbæk" }));
    EXPECT_EQ(shownRows("LBDamer"), QStringList { QString::fromUtf8("Åse Ravn") });
    EXPECT_EQ(widgetOn<QLabel>(p.front(), "Label1")->text(), QStringLiteral("Herrer (2 af 5)"));

    // The second row shown is line 4 of the list: the click reaches it.
    auto* men = widgetOn<QListWidget>(p.front(), "LBHerrer");
    const QPoint second = men->visualItemRect(men->item(4)).center();
    QTest::mouseClick(men->viewport(), Qt::LeftButton, {}, second);
    QTest::mouseDClick(men->viewport(), Qt::LeftButton, {}, second);
    EXPECT_EQ(p.front().LBAktSpillere.items(), QStringList { QString::fromUtf8("Erik Ravnsbæk") });
    EXPECT_EQ(shownRows("LBHerrer"), QStringList { "Carl Ravn" });

    // Escape in the box shows every name again.
    p.front().EdSoeg.setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(shownRows("LBHerrer"), QStringList({ "Anders", "Bent", "Carl Ravn", "Dan" }));
    EXPECT_EQ(widgetOn<QLabel>(p.front(), "Label1")->text(), QStringLiteral("Herrer (4)"));
}

// Ctrl+Shift+N, the name, Tab, Space for "Mand" and Enter: the guest is on
// the team and active.
TEST_F(ListSearchView, AGuestByKeys)
{
    QTest::keyClick(&window(p.front()), Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(p.app->guestDialog->visible());
    QWidget& dialog = window(*p.app->guestDialog);
    for (int i = 0; i < 50 && QApplication::activeWindow() != &dialog; ++i)
        QTest::qWait(20);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8("Gæst Ø"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("BtnTilfoej"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(p.app->guestDialog->visible());
    EXPECT_EQ(p.front().LBAktSpillere.items(), QStringList { QString::fromUtf8("Gæst Ø") });
    EXPECT_EQ(kv::readTeamFile(p.editor().HoldFil).players.back()[0], QString::fromUtf8("Gæst Ø"));
}

} // namespace
