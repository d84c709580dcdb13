// The front page answers the keyboard as desktop programs do: Alt and a
// menu's underlined letter, and shortcuts for the evening's main actions.
#include <QAction>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include "ProgramWindow.h"

namespace {

class Keyboard : public ProgramWindowTest {
protected:
    QAction* action(const char* name) { return window(p.front()).findChild<QAction*>(QString::fromLatin1(name)); }
};

TEST_F(Keyboard, MenusHaveTheirLettersAndTheMainActionsTheirKeys)
{
    struct Case {
        const char* item;
        const char* text;
        const char* keys;
    };
    const Case cases[] = {
        { "Hold1", "&Hold", "" },
        { "menuHentHold", "&Hent Hold", "Ctrl+O" },
        { "NytHold1", "&Nyt Hold", "Ctrl+N" },
        { "Spiller1", "&Spiller", "" },
        { "Runde1", "&Runde", "" },
        { "MenuGemRunde", "&Gem Runde", "Ctrl+S" },
        { "menuBanetavle", "&Banetavle", "F11" },
        { "Indstillinger1", "&Indstillinger", "" },
        { "menuRetfaerdighed", "Ret&færdighed", "" }, // the first 'f' of its caption
        { "menuUdskrivRunde", "&Udskriv runde", "Ctrl+P" },
        { "Hjaelp1", "H&jælp", "" },
        { "menuVejledning", "&Vejledning", "F1" },
        { "menuOmKavaro", "&Om Kavaro", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        QAction* a = action(c.item);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(a->shortcut().toString(QKeySequence::PortableText), QString::fromLatin1(c.keys));
    }
    struct Key {
        const char* button;
        const char* keys;
    };
    for (const Key& k :
        { Key { "BtnGenerer", "Ctrl+G" }, Key { "BtnNyRunde", "Ctrl+R" }, Key { "btnClose", "Ctrl+Q" } }) {
        auto* b = widgetOn<QPushButton>(p.front(), k.button);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->shortcut().toString(QKeySequence::PortableText), QString::fromLatin1(k.keys)) << k.button;
        EXPECT_FALSE(b->text().contains(u'&')) << k.button;
    }
}

// A shortcut clicks the button through the event boundary, as the mouse does.
TEST_F(Keyboard, CtrlGGeneratesTheRound)
{
    int clicks = 0;
    p.front().BtnGenerer.OnClick = [&] { ++clicks; };
    p.front().BtnGenerer.setEnabled(true);
    QWidget& page = window(p.front());
    page.show();
    page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    QTest::keyClick(&page, Qt::Key_G, Qt::ControlModifier);
    // The button shows itself pressed for a moment first.
    for (int i = 0; i < 50 && clicks == 0; ++i)
        QTest::qWait(20);
    EXPECT_EQ(clicks, 1);
}

} // namespace
