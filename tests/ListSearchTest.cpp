// The front page's lists: headings that count, a search box over the men's
// and women's lists, and a walk-in guest.
#include "TestProgram.h"
#include "TestTeam.h"
#include "engine/RoundAttempt.h"
#include "frontpage/GuestDialog.h"
#include "register/TeamFile.h"
#include "register/UKVAddSpiller.h"
#include "register/UKVSpillere.h"

namespace {

using namespace kv::Kol;

// Fixture for the front page: a fresh program is started before each test, and Guest builds on it
// for the guest dialog.
struct FrontPageLists : ::testing::Test {
    TestProgram p;
    void SetUp() override { p.started(); }
    kv::TFKVForside& f() { return p.front(); }
    // The filter hides names without removing them, so this walks the full list by index and keeps
    // the ones the filter lets through, in list order.
    QStringList shown(const tk::ListBox& list)
    {
        QStringList out;
        for (int i = 0; i < list.count(); ++i)
            if (list.shown(i))
                out << list.item(i);
        return out;
    }
    // The captions are read from the labels each time, in the order men, women, active, sitting
    // out.
    QStringList headings()
    {
        return { f().Label1.caption(), f().Label2.caption(), f().Label3.caption(), f().Label4.caption() };
    }
    // Five men and four women with Danish letters, listed on the page.
    void danishTeam()
    {
        // The second argument decides the list: "1" puts a player among the men, "2" among the
        // women.
        std::vector<TestSpiller> hold;
        for (const char* navn : { "Søren Ærø", "Kasper Dahl", "Bo Åberg", "Ole Ravn", "Henrik Bøgh" })
            hold.push_back(rangSpiller(QString::fromUtf8(navn), "1"));
        for (const char* navn : { "Åse Østergaard", "Anne-Mette Kjær", "Dorthe Ravn", "Eva Lund" })
            hold.push_back(rangSpiller(QString::fromUtf8(navn), "2"));
        // The team goes straight into the player table, and HoldFil only names a path in the
        // test's folder. The page knows nothing of it until OpdaterSpillerListe refills the two
        // lists from the table.
        fyldSpillerTabel(p.editor().SGSpillere, hold);
        p.editor().HoldFil = p.path(QStringLiteral("Hold.lsf"));
        f().OpdaterSpillerListe();
    }
    // The texts are UTF-8 literals, so they must pass through fromUtf8 or the Danish letters would
    // not match.
    void search(const char* text) { f().EdSoeg.setText(QString::fromUtf8(text)); }
};

TEST_F(FrontPageLists, EveryHeadingCountsItsListAfterEveryChange)
{
    // Before a team is opened every heading still shows its count, as zero.
    EXPECT_EQ(headings(), QStringList({ "Herrer (0)", "Damer (0)", "Aktive spillere (0)", "Sidder over (0)" }));
    // With no team the table's one empty row is listed among the women, and
    // counted as nobody.
    f().OpdaterSpillerListe();
    ASSERT_EQ(f().LBDamer.items(), QStringList { QString() });
    EXPECT_EQ(f().Label2.caption(), QStringLiteral("Damer (0)"));
    p.newTemplateTeam();
    EXPECT_EQ(headings(), QStringList({ "Herrer (2)", "Damer (2)", "Aktive spillere (0)", "Sidder over (0)" }));
    // The double click moves one man to the active list, so 2 and 0 become 1 and 1. The sit-out
    // name is added directly to its list, and that heading must follow too.
    f().LBHerrer.setItemIndex(0);
    f().LBHerrer.dblClick();
    f().LBOversiddere.add(QStringLiteral("Dame1"));
    EXPECT_EQ(headings(), QStringList({ "Herrer (1)", "Damer (2)", "Aktive spillere (1)", "Sidder over (1)" }));
    // With a search the heading reads shown "af" total. The one man left does not match, giving 0
    // af 1, and of Dame1 and Dame2 only the second does, giving 1 af 2.
    search("dame2");
    EXPECT_EQ(f().Label1.caption(), QStringLiteral("Herrer (0 af 1)"));
    EXPECT_EQ(f().Label2.caption(), QStringLiteral("Damer (1 af 2)"));
}

// Any part of the name, letter case ignored, Danish letters too; the lists
// keep every name whatever is shown.
TEST_F(FrontPageLists, TheSearchShowsTheNamesHoldingItInBothLists)
{
    danishTeam();
    struct Case {
        const char* search;
        QStringList men, women;
    };
    // The hyphen counts as part of the name, and "bø" finds Bøgh but not Bo. Two blanks occur in
    // none of the names, yet show everybody, so a blank search means no search. That last case
    // also pins the sorting: Søren was added first but is listed last, and Åse follows Eva as in
    // the Danish alphabet.
    const Case cases[] = {
        { "ærø", { "Søren Ærø" }, {} },
        { "ÆRØ", { "Søren Ærø" }, {} },
        { "åse", {}, { "Åse Østergaard" } },
        { "østergaard", {}, { "Åse Østergaard" } },
        { "ravn", { "Ole Ravn" }, { "Dorthe Ravn" } },
        { "e-m", {}, { "Anne-Mette Kjær" } },
        { "bø", { "Henrik Bøgh" }, {} },
        { "å", { "Bo Åberg" }, { "Åse Østergaard" } },
        { "zz", {}, {} },
        { "  ", { "Bo Åberg", "Henrik Bøgh", "Kasper Dahl", "Ole Ravn", "Søren Ærø" },
            { "Anne-Mette Kjær", "Dorthe Ravn", "Eva Lund", "Åse Østergaard" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.search);
        search(c.search);
        EXPECT_EQ(shown(f().LBHerrer), c.men);
        EXPECT_EQ(shown(f().LBDamer), c.women);
        // The counts stay at 5 and 4 in every case, which shows that the search only hides and
        // never removes.
        EXPECT_EQ(f().LBHerrer.count(), 5);
        EXPECT_EQ(f().LBDamer.count(), 4);
    }
    // A refill keeps the search.
    search("ravn");
    f().OpdaterSpillerListe();
    EXPECT_EQ(shown(f().LBHerrer), QStringList { "Ole Ravn" });
}

// Pointer and double click reach the name shown, not the one the filter
// hides in its place; a selection keeps no hidden name.
TEST_F(FrontPageLists, AFilteredListActsOnTheNameShown)
{
    danishTeam();
    // All five men are selected before the search, so the count of 1 below proves that hiding a
    // name also drops its selection.
    for (int i = 0; i < f().LBHerrer.count(); ++i)
        f().LBHerrer.setSelected(i, true);
    search("ravn");
    EXPECT_EQ(f().LBHerrer.selectedCount(), 1); // Ole Ravn
    // Ole Ravn is number four in the sorted list, index 3, but stands on the first visible row. A
    // point in that row must give his index in the full list, not 0.
    EXPECT_EQ(f().LBHerrer.itemAtPos(5, 2), f().LBHerrer.indexOf(QStringLiteral("Ole Ravn")));
    // One row further down there is no visible name, so the answer is -1 although four hidden
    // names remain in the list.
    EXPECT_EQ(f().LBHerrer.itemAtPos(5, f().LBHerrer.itemHeight() + 2), -1);
    // Were the row taken as an index, this would pick Bo Åberg, who is first in the unfiltered
    // list.
    f().LBHerrer.mouseDown(tk::MouseButton::Left, {}, 5, 2);
    f().LBHerrer.dblClick();
    EXPECT_EQ(f().LBAktSpillere.items(), QStringList { "Ole Ravn" });
    EXPECT_EQ(f().LBHerrer.count(), 4);
    EXPECT_TRUE(f().BtnGenerer.enabled());
}

TEST_F(FrontPageLists, EnterMakesASingleMatchActiveAndEscapeEmptiesTheSearch)
{
    danishTeam();
    f().menuSoegSpiller.click();
    EXPECT_EQ(f().focusedControl(), &f().EdSoeg);
    EXPECT_EQ(f().menuSoegSpiller.shortcut(), QStringLiteral("Ctrl+F"));
    // Keys are sent one at a time as a user types them, with \r as Enter. "ravn" matches one man
    // and one woman, so a single match is counted over both lists together.
    for (QChar key : QStringLiteral("ravn\r"))
        f().EdSoeg.keyPress(key);
    EXPECT_TRUE(f().LBAktSpillere.items().isEmpty()); // two match: nobody is chosen
    EXPECT_EQ(f().EdSoeg.text(), QStringLiteral("ravn"));
    f().EdSoeg.keyPress(u'\x1b');
    EXPECT_EQ(f().EdSoeg.text(), QString());
    EXPECT_EQ(shown(f().LBDamer).size(), 4);
    // Only Åse Østergaard holds these letters, so Enter has one candidate, whatever the letter
    // case.
    for (QChar key : QString::fromUtf8("ØSTER\r"))
        f().EdSoeg.keyPress(key);
    EXPECT_EQ(f().LBAktSpillere.items(), QStringList { QString::fromUtf8("Åse Østergaard") });
    EXPECT_EQ(f().EdSoeg.text(), QString()); // ready for the next name
    EXPECT_EQ(f().LBDamer.count(), 3);
}

// Adds the walk through the guest dialog to the page's fixture. There is one dialog object, reused
// for every guest, so each opening must start afresh.
struct Guest : FrontPageLists {
    kv::GuestDialog& dialog() { return *p.app->guestDialog; }
    // Follows the keyboard path: open from the menu, type the name, Enter to the gender, choose,
    // add. It does not check the outcome, so refused guests can use it too. koen is 0 for a man
    // and 1 for a woman.
    void add(const QString& navn, int koen)
    {
        f().menuGaest.click();
        ASSERT_TRUE(dialog().visible());
        EXPECT_EQ(dialog().focusedControl(), &dialog().EdNavn);
        for (QChar key : navn)
            dialog().EdNavn.keyPress(key);
        dialog().EdNavn.keyPress(u'\r');
        EXPECT_EQ(dialog().focusedControl(), &dialog().RGKoen);
        dialog().RGKoen.setItemIndex(koen);
        // Choosing a gender moves the focus on to the add button; without a choice there is no
        // such move to check.
        if (koen >= 0) {
            EXPECT_EQ(dialog().focusedControl(), &dialog().BtnTilfoej);
        }
        dialog().BtnTilfoej.click();
    }
};

TEST_F(Guest, IsSavedInTheTeamFileWithTheTeamsUsualSharesAndMadeActive)
{
    // The menu entry needs an open team, since the guest is written to that team's file.
    EXPECT_FALSE(f().menuGaest.enabled());
    const QString fil = p.newTemplateTeam();
    EXPECT_TRUE(f().menuGaest.enabled());
    EXPECT_EQ(f().menuGaest.shortcut(), QStringLiteral("Ctrl+Shift+N"));
    add(QString::fromUtf8("Gæst Ærø"), 0);
    // The page is disabled while the dialog is open, so it must be enabled again once the guest is
    // accepted.
    EXPECT_FALSE(dialog().visible());
    EXPECT_TRUE(f().enabled());
    EXPECT_EQ(f().LBAktSpillere.items(), QStringList { QString::fromUtf8("Gæst Ærø") });
    // The template's two men are all that is listed here: the guest goes to the active list
    // instead.
    EXPECT_EQ(f().LBHerrer.count(), 2);
    const kv::TeamFileContent onDisk = kv::readTeamFile(fil);
    // The file is read back at once, without closing the program: four template players and the
    // guest last.
    ASSERT_EQ(onDisk.players.size(), 5u);
    const std::vector<QString>& gaest = onDisk.players.back();
    // The template's medians 30, 40 and 27.5, scaled to 100; no partners.
    EXPECT_EQ(std::vector<QString>(gaest.begin(), gaest.begin() + 8),
        (std::vector<QString> { QString::fromUtf8("Gæst Ærø"), "31", "41", "28", "0", "0", "1", "0" }));
    EXPECT_EQ(p.engine().ClbSpillere.items().last(), QString::fromUtf8("Gæst Ærø"));
    EXPECT_FALSE(p.app->FKVAddSpiller->visible());
    EXPECT_EQ(p.app->FKVAddSpiller->EdNavn.text(), QString()); // the add dialog is back at its start

    add(QStringLiteral("Gæstine"), 1);
    EXPECT_EQ(f().LBAktSpillere.count(), 2);
    // Koen counts columns from 1 while the saved row starts at index 0, hence the minus one. "2"
    // is the woman's code.
    EXPECT_EQ(kv::readTeamFile(fil).players.back()[size_t(Koen - 1)], QStringLiteral("2"));
}

// The add-player dialog's checks hold: a taken name, a character the team
// file cannot hold, a full team; and a gender must be chosen. The dialog
// stays open with its name, and nothing is added.
TEST_F(Guest, IsRefusedAsNySpillerRefuses)
{
    const QString fil = p.newTemplateTeam();
    struct Case {
        QString navn;
        int koen;
        QString message;
    };
    const Case cases[] = {
        { QStringLiteral("Herre1"), 0, kv::NavnOptaget },
        { QString::fromUtf8("Łukasz"), 0, kv::NavnTegnFejl(QString::fromUtf8("Łukasz")) },
        { QStringLiteral("Ny"), -1, kv::GuestDialog::VaelgKoen },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.navn.toStdString());
        // The message is announced before the click that brings it up, so the scripted dialogs can
        // answer it.
        p.dialogs.expectMessage();
        if (c.koen >= 0) {
            add(c.navn, c.koen);
        } else {
            // No gender is touched here. The cases before chose one in the same dialog and then
            // cancelled, so this message also shows that the choice is cleared when the dialog
            // opens again.
            f().menuGaest.click();
            dialog().EdNavn.setText(c.navn);
            dialog().BtnTilfoej.click();
        }
        EXPECT_EQ(p.dialogs.texts(tk::ScriptedDialogs::Kind::Message).last(), c.message);
        EXPECT_TRUE(dialog().visible());
        EXPECT_FALSE(f().enabled());
        // Cancelling releases the page, which the next case needs to open the menu again.
        dialog().BtnFortryd.click();
        EXPECT_TRUE(f().enabled());
        EXPECT_EQ(kv::readTeamFile(fil).players.size(), 4u);
        EXPECT_TRUE(f().LBAktSpillere.items().isEmpty());
    }
    EXPECT_EQ(dialog().BtnFortryd.shortcut(), QStringLiteral("Esc"));
    EXPECT_EQ(dialog().EdNavn.maxLength(), kv::NavnLaengde);

    // The table is filled to the highest player number the engine takes, so one guest more has no
    // row to go to.
    std::vector<TestSpiller> fuldt;
    for (int i = 1; i <= kv::generation::MaxSpillerNr; ++i)
        fuldt.push_back(rangSpiller(QStringLiteral("S%1").arg(i), "1"));
    fyldSpillerTabel(p.editor().SGSpillere, fuldt);
    p.dialogs.expectMessage();
    add(QStringLiteral("Nummer 256"), 0);
    EXPECT_EQ(p.dialogs.texts(tk::ScriptedDialogs::Kind::Message).last(), kv::HoldetErFuldt);
    // The refusal must come before anything is written: the table still holds exactly the players
    // it was filled with.
    EXPECT_EQ(p.editor().AntalSpillere(), kv::generation::MaxSpillerNr);
    dialog().BtnFortryd.click();
}

} // namespace
