// The menu "Hjælp" and "Runde → Udskriv runde": where the entries stand,
// their keys, and what they ask of the program.
#include <QRegularExpression>

#include "TestProgram.h"

namespace {

class HelpMenuTest : public ::testing::Test {
protected:
    TestProgram p;
    void SetUp() override { p.started(); }
    kv::TFKVForside& front() { return p.front(); }
};

TEST_F(HelpMenuTest, EntriesStandInTheirMenusWithTheirKeys)
{
    kv::TFKVForside& f = front();
    struct Case {
        tk::MenuItem& item;
        tk::Control* menu;
        const char* caption;
        char16_t alt;
        const char* keys;
    };
    const Case cases[] = {
        { f.Hjaelp1, &f, "Hjælp", u'J', "" },
        { f.menuVejledning, &f.Hjaelp1, "Vejledning", u'V', "F1" },
        { f.menuOmKavaro, &f.Hjaelp1, "Om Kavaro", u'O', "" },
        { f.menuUdskrivRunde, &f.Runde1, "Udskriv runde", u'U', "Ctrl+P" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(c.item.parent(), c.menu);
        EXPECT_EQ(c.item.caption(), QString::fromUtf8(c.caption));
        EXPECT_EQ(c.item.mnemonic(), QChar(c.alt));
        EXPECT_EQ(c.item.shortcut(), QString::fromLatin1(c.keys));
        EXPECT_TRUE(c.item.enabled());
    }
    // "Hjælp" is the last menu of the bar.
    tk::Control* last = nullptr;
    for (tk::Control* c : f.children())
        if (dynamic_cast<tk::MenuItem*>(c))
            last = c;
    EXPECT_EQ(last, &f.Hjaelp1);
}

// Alt and a letter must reach one entry only, in the bar and in each menu;
// every shortcut belongs to one action of the page.
TEST_F(HelpMenuTest, NoTwoEntriesShareALetterAndNoTwoActionsAKey)
{
    QStringList keys;
    std::function<void(const tk::Control&)> check = [&](const tk::Control& menu) {
        QStringList letters;
        for (const tk::Control* c : menu.children()) {
            const auto* item = dynamic_cast<const tk::MenuItem*>(c);
            if (!item)
                continue;
            SCOPED_TRACE(item->caption().toStdString());
            EXPECT_TRUE(item->caption().contains(item->mnemonic(), Qt::CaseInsensitive));
            EXPECT_FALSE(letters.contains(item->mnemonic().toUpper()));
            letters << item->mnemonic().toUpper();
            if (!item->shortcut().isEmpty())
                keys << item->shortcut();
            check(*item);
        }
    };
    check(front());
    for (const tk::Button* b : { &front().BtnGenerer, &front().BtnNyRunde, &front().btnClose })
        keys << b->shortcut();
    keys.sort();
    EXPECT_EQ(keys.size(), QSet<QString>(keys.begin(), keys.end()).size()) << keys.join(u' ').toStdString();
}

TEST_F(HelpMenuTest, VejledningAsksTheWindowsForTheGuide)
{
    int asked = 0;
    front().guideRequested.connect([&] { ++asked; });
    front().menuVejledning.click();
    EXPECT_EQ(asked, 1);
    front().menuVejledning.click();
    EXPECT_EQ(asked, 2);
}

TEST_F(HelpMenuTest, OmKavaroNamesTheVersionTheLicenceAndTheFolder)
{
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+")).match(kv::Kavaro::version()).hasMatch());
    p.dialogs.expectMessage();
    front().menuOmKavaro.click();
    const QString text = p.dialogs.texts(tk::ScriptedDialogs::Kind::Message).value(0);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Kavaro ") + kv::Kavaro::version() + u'\n')) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Licens: "))) << text.toStdString();
    // The program's files are in its own folder here: a test's folder.
    EXPECT_EQ(p.app->programFolder, p.dir.path() + u'/');
    EXPECT_TRUE(text.contains(u'\n' + p.dir.path() + u'\n') || text.endsWith(u'\n' + p.dir.path()))
        << text.toStdString();
}

} // namespace
