// "Hjælp → Vejledning": F1 on the front page shows the guide built into the
// program in a window of its own, above the front page, and shows the same
// window again.
#include <QApplication>
#include <QTest>
#include <QWindow>

#include "ProgramWindow.h"
#include "frontpage/GuideView.h"

namespace {

class GuideView : public ProgramWindowTest {
protected:
    int guideWindows() const
    {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            n += w->objectName() == QStringLiteral("Vejledning");
        return n;
    }
};

TEST_F(GuideView, F1ShowsTheGuideInOneReusedWindow)
{
    const QString guide = kv::guideMarkdown();
    ASSERT_TRUE(guide.startsWith(QStringLiteral("# "))) << "the guide is built in and opens with its heading";
    const QString heading = guide.section(u'\n', 0, 0).mid(2);

    QWidget& page = window(p.front());
    page.show();
    page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    EXPECT_EQ(views->guideWindow(), nullptr);
    QTest::keyClick(&page, Qt::Key_F1);
    kv::GuideWindow* shown = views->guideWindow();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_TRUE(shown->isReadOnly());
    EXPECT_TRUE(shown->toPlainText().startsWith(heading)) << shown->toPlainText().left(80).toStdString();
    EXPECT_TRUE(shown->toPlainText().contains(QStringLiteral("Ctrl+P")));
    ASSERT_NE(shown->windowHandle(), nullptr);
    EXPECT_EQ(shown->windowHandle()->transientParent(), page.windowHandle());

    QTest::keyClick(shown, Qt::Key_Escape);
    EXPECT_FALSE(shown->isVisible()) << "Escape closes the guide";
    page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    QTest::keyClick(&page, Qt::Key_F1);
    EXPECT_EQ(views->guideWindow(), shown);
    EXPECT_TRUE(shown->isVisible());
    p.front().menuVejledning.click(); // open already: brought to the front
    EXPECT_EQ(guideWindows(), 1);
    EXPECT_TRUE(p.dialogs.shown().isEmpty());
}

} // namespace
