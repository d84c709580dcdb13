/*
 * Drives the dialogs that add, select and edit players in a whole program running on a scripted
 * clock and scripted message boxes. A test clicks a menu or button, fills the dialog's controls in
 * the order a user would, and then looks at the editor's table, the team file on disk and the
 * front page's lists, which must agree. An answer to a message or question has to be queued before
 * the click that raises it. Activation is called by hand, since the select and edit dialogs fill
 * their controls there, and timers fire only when the clock is advanced.
 */
#include "TestProgram.h"
#include "register/UKVAddSpiller.h"
#include "register/UKVSelSpiller.h"
#include "register/UKVSpillerRed.h"
#include "toolkit/TextFile.h"

namespace {

using namespace kv;

// The dialogs give this same message for an empty name as for one already in the table.
const QString Taken = QStringLiteral("Navn eksisterer allerede i databasen, prøv et nyt");

// A program with the new-team template open: 1 Dame1, 2 Dame2, 3 Herre1,
// 4 Herre2.
struct PlayerDialogs : ::testing::Test {
    TestProgram p;
    QString team;
    // The program has to be started before a team can be made. The path of the new team's file is
    // kept, so that tests can read what was stored.
    void SetUp() override
    {
        p.started();
        team = p.newTemplateTeam();
    }
    TFKVSpillere& ed() { return p.editor(); }
    TFKVForside& front() { return p.front(); }
    TFKVAddSpiller& add() { return *p.app->FKVAddSpiller; }
    TFKVSelSpiller& sel() { return *p.app->FKVSelSpiller; }
    TFKVSpillerRed& red() { return *p.app->FKVSpillerRed; }
    QString cell(int col, int row) { return ed().SGSpillere.cell(col, row); }
    // The row as shown, from the number in column 0 to Kol::Reserve inclusive: 21 cells. The team
    // file leaves out the number and so has 20 lines for a player.
    QStringList row(int r)
    {
        QStringList cells;
        for (int c = 0; c <= Kol::Reserve; ++c)
            cells << cell(c, r);
        return cells;
    }
    // Setting the text alone does nothing; the name is checked and accepted on Enter.
    void enterName(const QString& name)
    {
        add().EdNavn.setText(name);
        add().EdNavn.keyPress(u'\r');
    }
    // Shows the select dialog from the player menu and chooses a name.
    void choose(tk::MenuItem& menu, const QString& name)
    {
        // The list of names is filled on activation, so it can be searched only after that.
        // Choosing a name acts at once: it opens the edit dialog or asks about deleting, so the
        // answer to that question must be queued before this call. A failed assertion here leaves
        // this helper but not the test that called it.
        menu.click();
        ASSERT_TRUE(sel().visible());
        sel().activate();
        sel().CBSpiller.setItemIndex(sel().CBSpiller.indexOf(name));
    }
};

// The add dialog, step by step, from the front page.
TEST_F(PlayerDialogs, AddingHerre3ToTheTemplateGivesTheFifthRow)
{
    // Stopped first, so that finding it running at the end shows that adding the player started
    // it.
    ed().TiOpdaterRank.stop();
    front().menuNySpiller.click();
    TFKVAddSpiller& d = add();
    ASSERT_TRUE(d.visible());
    EXPECT_TRUE(d.FraForside);
    EXPECT_FALSE(front().enabled());
    EXPECT_FALSE(d.RGKoen.visible());
    EXPECT_FALSE(d.BtnOK.visible());
    EXPECT_TRUE(d.BtnCancel.visible());

    // Each answer locks its own control and brings out the next: name, gender, double partner,
    // mixed partner, split. A user therefore can't go back a step except by "Fortryd".
    enterName(QStringLiteral("Herre3"));
    EXPECT_TRUE(d.RGKoen.visible());
    EXPECT_FALSE(d.EdNavn.enabled());
    EXPECT_EQ(d.focusedControl(), &d.RGKoen);
    EXPECT_FALSE(d.PaMakker.visible());

    // Index 0 is a man, stored as 1; index 1 is a woman, stored as 2.
    d.RGKoen.setItemIndex(0);
    EXPECT_FALSE(d.RGKoen.enabled());
    EXPECT_TRUE(d.PaMakker.visible());
    EXPECT_TRUE(d.CBDouble.visible());
    EXPECT_FALSE(d.CBMix.visible());
    // The partner lists are filled by a timer started by the gender click, not by the click
    // itself. For a man the double list holds the men and the mixed list the women.
    p.clock.advance(10); // TiKoenKlik
    EXPECT_EQ(d.CBDouble.items(), QStringList({ "Herre1", "Herre2" }));
    EXPECT_EQ(d.CBMix.items(), QStringList({ "Dame1", "Dame2" }));
    EXPECT_EQ(d.CBDouble.itemIndex(), -1);
    EXPECT_FALSE(d.TiKoenKlik.enabled());

    d.CBDouble.setItemIndex(0);
    EXPECT_FALSE(d.CBDouble.enabled());
    EXPECT_TRUE(d.CBMix.visible());
    EXPECT_FALSE(d.PaSpilProcent.visible());
    // The second name, Dame2, is stored by her row number 2, as Herre1, chosen above, is stored by
    // his 3.
    d.CBMix.setItemIndex(1);
    EXPECT_FALSE(d.CBMix.enabled());
    EXPECT_TRUE(d.PaSpilProcent.visible());
    EXPECT_TRUE(d.BtnOK.visible());
    EXPECT_TRUE(d.BtnOK.enabled()); // 20/50/30 at once

    d.BtnOK.click();
    EXPECT_EQ(row(5),
        QStringList({ "5", "Herre3", "20", "50", "30", "3", "2", "1", "0", "0", "0", "0", "0", "0", "0", "0", "0",
            "999", "999", "999", "0" }));
    // Five players at 20 lines each. The fifth player's block starts at index 4 * 20 = 80 with the
    // name.
    EXPECT_EQ(tk::readTextLines(team).size(), 100);
    EXPECT_EQ(tk::readTextLines(team).value(80), QStringLiteral("Herre3"));
    EXPECT_TRUE(ed().TiOpdaterRank.enabled()); // on, whatever it was
    EXPECT_TRUE(p.app->FKVRangliste->OpdaterFlag);
    EXPECT_EQ(front().LBHerrer.items(), QStringList({ "Herre1", "Herre2", "Herre3" }));
    EXPECT_EQ(p.engine().ClbSpillere.items().last(), QStringLiteral("Herre3"));
    // The new player joins the engine's list last and unticked.
    EXPECT_FALSE(p.engine().ClbSpillere.checked(p.engine().ClbSpillere.count() - 1));
    // Reset and hidden as "Fortryd" leaves it.
    EXPECT_FALSE(d.visible());
    EXPECT_TRUE(front().enabled());
    EXPECT_TRUE(front().SpringOpdatering);
    EXPECT_EQ(d.EdNavn.text(), QString());
    EXPECT_TRUE(d.EdNavn.enabled());
    EXPECT_EQ(d.RGKoen.itemIndex(), -1);
    // The steps are hidden again and their locks lifted, since the same dialog object serves the
    // next player and must start at the name.
    for (tk::Control* c : std::initializer_list<tk::Control*> {
             &d.RGKoen, &d.PaMakker, &d.CBDouble, &d.CBMix, &d.PaSpilProcent, &d.BtnOK })
        EXPECT_FALSE(c->visible()) << c->name().toStdString();
    EXPECT_TRUE(d.CBDouble.enabled());
    EXPECT_EQ(d.CBDouble.text(), QString());
    EXPECT_TRUE(d.RGKoen.enabled());
}

TEST_F(PlayerDialogs, NameMustBeNewAndFitTheTeamFile)
{
    front().menuNySpiller.click();
    TFKVAddSpiller& d = add();
    // A refused name is cleared and the dialog stays at its first step, ready for another.
    for (const QString& name : { QStringLiteral("Herre1"), QString() }) {
        p.dialogs.expectMessage();
        enterName(name);
        EXPECT_EQ(d.EdNavn.text(), QString());
        EXPECT_TRUE(d.EdNavn.enabled());
        EXPECT_FALSE(d.RGKoen.visible());
    }
    EXPECT_EQ(p.dialogs.texts(tk::ScriptedDialogs::Kind::Message), QStringList({ Taken, Taken }));

    p.dialogs.expectMessage();
    // A letter that can't be kept is named in the message, and here the text stays, so that the
    // user can correct it instead of typing it anew.
    enterName(QStringLiteral("Łucja"));
    EXPECT_TRUE(p.dialogs.texts(tk::ScriptedDialogs::Kind::Message).last().contains(QStringLiteral("\"Ł\"")));
    EXPECT_EQ(d.EdNavn.text(), QStringLiteral("Łucja"));
    EXPECT_FALSE(d.RGKoen.visible());

    // Only Enter acts; a name differing in case only is another name.
    d.EdNavn.setText(QStringLiteral("herre1"));
    // "herre1" would be accepted, so only the key can be why nothing happens.
    d.EdNavn.keyPress(u'x');
    EXPECT_FALSE(d.RGKoen.visible());
    enterName(QStringLiteral("herre1"));
    EXPECT_TRUE(d.RGKoen.visible());
}

// A team holds at most 255 players: a full team (or a file of more) opens
// whole, but "Ny Spiller" and the editor's "Tilføj Spiller" and "Ny
// Spillerlinie" refuse another with a message, and the table stays as it is.
TEST_F(PlayerDialogs, AFullTeamTakesNoMorePlayers)
{
    // One below the limit, the limit itself, and a file already beyond it.
    for (const int players : { 254, 255, 300 }) {
        SCOPED_TRACE(players);
        QStringList lines;
        for (int i = 1; i <= players; ++i) {
            // The 20 lines of one player in the order of the table's columns from 1 on: name,
            // split 30/40/30, no partners, gender, then 13 zeros for columns 8 to 20.
            lines << QStringLiteral("S%1").arg(i) << "30"
                  << "40"
                  << "30"
                  << "0"
                  << "0" << QString::number(1 + i % 2);
            for (int c = 8; c <= 20; ++c)
                lines << QStringLiteral("0");
        }
        const QString file = p.path(QStringLiteral("Hold%1.lsf").arg(players));
        tk::writeTextLines(file, lines);
        p.dialogs.expectOpenFile(file);
        front().menuHentHold.click();
        ASSERT_EQ(ed().AntalSpillere(), players);
        const bool full = players >= 255;
        if (full)
            p.dialogs.expectMessage();
        front().menuNySpiller.click();
        // The front page is disabled exactly while the add dialog is open, so with a full team it
        // must stay enabled.
        EXPECT_EQ(add().visible(), !full);
        EXPECT_EQ(front().enabled(), full);
        if (!full) {
            add().BtnCancel.click();
            continue;
        }
        // Opening the editor from the menu asks first. The two messages queued after that are for
        // the editor's two buttons, one each.
        p.dialogs.expectConfirm(true);
        front().menuRedHold.click();
        p.dialogs.expectMessage().expectMessage();
        ed().BtnAddSpiller.click();
        ed().BtnNySpiller.click();
        EXPECT_FALSE(add().visible());
        EXPECT_TRUE(ed().enabled());
        EXPECT_EQ(ed().AntalSpillere(), players);
        ed().BtnClose.click();
        EXPECT_EQ(p.dialogs.texts(tk::ScriptedDialogs::Kind::Message).mid(0, 3), QStringList(3, HoldetErFuldt));
        EXPECT_EQ(tk::readTextLines(file), lines);
    }
    // Three refusals for 255 players and three for 300; the team of 254 gave none.
    EXPECT_EQ(p.dialogs.texts(tk::ScriptedDialogs::Kind::Message).size(), 6);
}

TEST_F(PlayerDialogs, FirstWomanInATeamOfMenTypesHerDoublePartner)
{
    // The rows below move up after a deletion, so deleting row 1 twice removes Dame1 and then
    // Dame2. Herre1 and Herre2 are left, and a new player gets row 3.
    ed().SletSpillerRaekke(1);
    ed().SletSpillerRaekke(1);
    ed().showFrom(front());
    ed().BtnAddSpiller.click();
    TFKVAddSpiller& d = add();
    EXPECT_FALSE(d.FraForside);
    // Opened from the editor, the dialog locks the editor and gives it back on closing, as it does
    // with the front page when opened there.
    EXPECT_FALSE(ed().enabled());
    enterName(QStringLiteral("Anna"));
    d.RGKoen.setItemIndex(1);
    p.clock.advance(10);
    // No women are left to choose from. Any typed text must carry the dialog on to the next step,
    // or the first woman could never be added.
    EXPECT_TRUE(d.CBDouble.items().isEmpty());
    d.CBDouble.setText(QStringLiteral("x"));
    EXPECT_TRUE(d.CBMix.visible());
    // Only a whole name counts: "Herre" is neither Herre1 nor Herre2, so the partner is stored as
    // 0.
    d.CBMix.setText(QStringLiteral("Herre"));
    EXPECT_TRUE(d.BtnOK.visible());
    d.BtnOK.click();
    EXPECT_EQ(cell(Kol::Navn, 3), QStringLiteral("Anna"));
    EXPECT_EQ(cell(Kol::DMakker, 3), QStringLiteral("0"));
    EXPECT_EQ(cell(Kol::MMakker, 3), QStringLiteral("0")); // names nobody
    EXPECT_EQ(cell(Kol::Koen, 3), QStringLiteral("2"));
    EXPECT_TRUE(ed().enabled());
    EXPECT_TRUE(front().LBDamer.items().contains(QStringLiteral("Anna")));
}

TEST_F(PlayerDialogs, SplitMustAddUpToHundred)
{
    front().menuNySpiller.click();
    TFKVAddSpiller& d = add();
    EXPECT_EQ(d.LblSingle.caption(), QStringLiteral("20 %"));
    EXPECT_EQ(d.LblSum.caption(), QStringLiteral("100 %"));
    // 20 + 50 + 35 = 105, so OK is locked and the panel turns red. Taking single down to 15 gives
    // 100 again, and the panel turns green.
    d.ScMix.setPosition(35);
    EXPECT_EQ(d.LblMix.caption(), QStringLiteral("35 %"));
    EXPECT_EQ(d.LblSum.caption(), QStringLiteral("105 %"));
    EXPECT_FALSE(d.BtnOK.enabled());
    EXPECT_EQ(d.PaSpilProcent.appearance().color, std::optional<uint32_t>(0xFF0000));
    d.ScSingle.setPosition(15);
    EXPECT_TRUE(d.BtnOK.enabled());
    EXPECT_EQ(d.PaSpilProcent.appearance().color, std::optional<uint32_t>(0x008000));
    // Positions outside 5 to 90 are moved to the nearer end.
    d.ScDouble.setPosition(200);
    EXPECT_EQ(d.ScDouble.position(), 90);
    d.ScDouble.setPosition(0);
    EXPECT_EQ(d.ScDouble.position(), 5);
    EXPECT_EQ(d.ScDouble.smallChange(), 5);
    EXPECT_EQ(d.ScDouble.largeChange(), 10);

    // "Fortryd" brings everything back, from any step.
    enterName(QStringLiteral("Ny"));
    d.RGKoen.setItemIndex(0);
    // Cancelled before the clock moves, so the timer from the gender click is still waiting. Were
    // it left running, it would fill the partner lists of a closed dialog.
    d.BtnCancel.click();
    p.clock.advance(10); // the gender's timer was stopped with the rest
    EXPECT_TRUE(d.CBDouble.items().isEmpty());
    EXPECT_FALSE(d.visible());
    EXPECT_TRUE(front().enabled());
    // The bars stood at 15, 5 and 35, a sum of 55; 100 shows that they went back to 20/50/30.
    EXPECT_EQ(d.LblSum.caption(), QStringLiteral("100 %"));
    EXPECT_FALSE(d.RGKoen.visible());
    EXPECT_EQ(ed().AntalSpillere(), 4);
}

TEST_F(PlayerDialogs, PlayerMenusNeedPlayersOfAKnownGender)
{
    // The menus go by the engine's counts of men and women, not by the table, which still holds
    // four players. With both at 0 they do nothing; one player of either gender is enough.
    p.engine().AntalHerrer = 0;
    p.engine().AntalDamer = 0;
    front().menuRedSpiller.click();
    front().menuSletSpiller.click();
    EXPECT_FALSE(sel().visible());
    EXPECT_TRUE(front().enabled());

    p.engine().AntalDamer = 1;
    front().menuRedSpiller.click();
    EXPECT_TRUE(sel().visible());
    EXPECT_FALSE(sel().SletMode);
    EXPECT_FALSE(front().enabled());
    sel().activate();
    // The names come from the table in its row order, whatever the counts above say, and none is
    // chosen beforehand.
    EXPECT_EQ(sel().CBSpiller.items(), QStringList({ "Dame1", "Dame2", "Herre1", "Herre2" }));
    EXPECT_EQ(sel().CBSpiller.itemIndex(), -1);
    sel().BtnFortryd.click();
    EXPECT_FALSE(sel().visible());
    EXPECT_TRUE(front().enabled());
}

TEST_F(PlayerDialogs, DeletingAPlayerAsksAndBlanksItInTheActiveList)
{
    front().LBAktSpillere.add(QStringLiteral("Dame2"));
    front().LBAktSpillere.add(QStringLiteral("Herre1"));
    // Answering no must leave the table alone but still close the dialog and free the front page.
    p.dialogs.expectConfirm(false);
    choose(front().menuSletSpiller, QStringLiteral("Dame2"));
    EXPECT_EQ(p.dialogs.texts(tk::ScriptedDialogs::Kind::Confirm).last(),
        QStringLiteral("Sikker på at du vil fjerne Dame2 fra listen?"));
    EXPECT_EQ(ed().AntalSpillere(), 4);
    EXPECT_FALSE(sel().visible());
    EXPECT_TRUE(front().enabled());

    p.dialogs.expectConfirm(true);
    choose(front().menuSletSpiller, QStringLiteral("Dame2"));
    EXPECT_EQ(ed().AntalSpillere(), 3);
    // Herre1 moves up from row 3 to row 2 and is numbered anew. Partners are stored as row
    // numbers, so these must be changed with the rows: a partner who moved gets the new number,
    // and the deleted one becomes 0.
    EXPECT_EQ(cell(Kol::Navn, 2), QStringLiteral("Herre1"));
    EXPECT_EQ(cell(Kol::Nr, 2), QStringLiteral("2"));
    // Dame1 chose Dame2 and Herre1: partners follow their players.
    EXPECT_EQ(cell(Kol::DMakker, 1), QStringLiteral("0"));
    EXPECT_EQ(cell(Kol::MMakker, 1), QStringLiteral("2"));
    EXPECT_EQ(cell(Kol::DMakker, 2), QStringLiteral("3")); // Herre1 → Herre2
    EXPECT_EQ(cell(Kol::MMakker, 3), QStringLiteral("0")); // Herre2 chose Dame2
    // The deleted name leaves an empty line in the active list, so the names after it keep their
    // places.
    EXPECT_EQ(front().LBAktSpillere.items(), QStringList({ "", "Herre1" }));
    EXPECT_TRUE(front().enabled());
    // Kept at once: the team file holds the three players left.
    const QStringList onDisk = tk::readTextLines(ed().HoldFil);
    ASSERT_EQ(onDisk.size(), 3 * LinjerPrSpiller);
    EXPECT_EQ(onDisk[LinjerPrSpiller], QStringLiteral("Herre1"));
}

// A round's place before the rename and what it must read afterwards.
struct RenameCase {
    QString before, after;
};

TEST_F(PlayerDialogs, RenameFollowsThePlayerIntoListsAndEveryRound)
{
    // Six rounds: two of them beyond the four the grids show.
    for (int round = 1; round < 6; ++round)
        front().BtnNyRundeClick();
    ed().SGSpillere.setCell(Kol::Navn, 3, QStringLiteral("Ole"));
    front().LBAktSpillere.add(QStringLiteral("Ole"));
    front().LBOversiddere.add(QStringLiteral("Ole"));
    // The text before the colon is compared as a whole name and whatever follows it is kept. "Ole:
    // 2" becomes "Ola: 2", while "Olea" only begins with the old name and must stay.
    const std::vector<RenameCase> cells = {
        { "Ole: 2", "Ola: 2" },
        { "Ole", "Ola" },
        { "Olea", "Olea" },
        { "Ole:", "Ola:" },
        { "Dame1: 1", "Dame1: 1" },
    };
    // Spread over different places, (0, 0), (2, 1), (4, 2), (6, 3) and (8, 0), the same in each
    // round.
    for (int round = 0; round < 6; ++round)
        for (size_t i = 0; i < cells.size(); ++i)
            front().rounds.at(round).setPlace(static_cast<int>(i) * 2, static_cast<int>(i) % 4, cells[i].before);

    choose(front().menuRedSpiller, QStringLiteral("Ole"));
    EXPECT_FALSE(sel().visible());
    ASSERT_TRUE(red().visible());
    EXPECT_FALSE(front().enabled());
    red().activate();
    EXPECT_EQ(red().SpillerRaekke, 3);
    EXPECT_EQ(red().LblSpiller.caption(), QStringLiteral("Ole"));
    EXPECT_EQ(red().EdNytNavn.text(), QStringLiteral("Ole"));
    // Both lists start with "(ingen)", and the player is left out of the list of his own gender.
    EXPECT_EQ(red().CBDouble.items(), QStringList({ "(ingen)", "Herre2" }));
    EXPECT_EQ(red().CBMix.items(), QStringList({ "(ingen)", "Dame1", "Dame2" }));
    EXPECT_EQ(red().CBDouble.text(), QStringLiteral("Herre2"));
    EXPECT_EQ(red().CBMix.text(), QStringLiteral("Dame1"));
    EXPECT_EQ(red().ScSingle.position(), 70);
    EXPECT_EQ(red().LblMix.caption(), QStringLiteral("5 %")); // the bar's first position
    EXPECT_EQ(red().LblTot.caption(), QStringLiteral("100 %"));

    red().EdNytNavn.setText(QStringLiteral("Ola"));
    // Index 0 is "(ingen)", so index 2 is Dame2, who happens to have row number 2 as well.
    red().CBMix.setItemIndex(2);
    // Cleared here so that finding it set afterwards shows that OK did it.
    p.app->FKVRangliste->OpdaterFlag = false;
    red().BtnOk.click();
    EXPECT_TRUE(p.app->FKVRangliste->OpdaterFlag);
    EXPECT_FALSE(red().visible());
    EXPECT_TRUE(front().enabled());
    EXPECT_EQ(cell(Kol::Navn, 3), QStringLiteral("Ola"));
    EXPECT_EQ(cell(Kol::MMakker, 3), QStringLiteral("2"));
    EXPECT_EQ(cell(Kol::Koen, 3), QStringLiteral("1"));
    // Row 3 starts at index 2 * 20 = 40 in the team file.
    EXPECT_EQ(tk::readTextLines(team).value(40), QStringLiteral("Ola"));
    EXPECT_EQ(front().LBAktSpillere.items(), QStringList({ "Ola" }));
    EXPECT_EQ(front().LBOversiddere.items(), QStringList({ "Ola" }));
    for (int round = 0; round < 6; ++round)
        for (size_t i = 0; i < cells.size(); ++i)
            EXPECT_EQ(front().rounds.at(round).place(static_cast<int>(i) * 2, static_cast<int>(i) % 4), cells[i].after)
                << round << " " << cells[i].before.toStdString();
    // The grids show the rounds as they are now.
    for (tk::StringGrid* g : front().grids())
        EXPECT_EQ(g->cell(0, 0), QStringLiteral("Ola: 2")) << g->name().toStdString();
}

TEST_F(PlayerDialogs, EditDialogClosesOnlyOnAHundredAndANameOfItsOwn)
{
    choose(front().menuRedSpiller, QStringLiteral("Dame1"));
    red().activate();
    TFKVSpillerRed& d = red();
    // 30 + 40 + 40 = 110. The button is shown as disabled, yet a click still reaches its code,
    // which must refuse with a message.
    d.ScSingle.setPosition(30);
    d.ScDouble.setPosition(40);
    d.ScMix.setPosition(40);
    EXPECT_FALSE(d.BtnOk.enabled());
    p.dialogs.expectMessage();
    d.BtnOk.click();
    EXPECT_EQ(p.dialogs.texts(tk::ScriptedDialogs::Kind::Message),
        QStringList({ "Ret fordeling af kamptype så total = 100" }));
    EXPECT_TRUE(d.visible());

    d.ScMix.setPosition(30);
    // An empty name, another player's name and one with a character outside the usual letters.
    // With the split back at 100 the name is the only thing left to refuse, and the table must
    // keep Dame1 each time.
    for (const QString& name : { QString(), QStringLiteral("Herre1"), QStringLiteral("Dame🏸") }) {
        d.EdNytNavn.setText(name);
        p.dialogs.expectMessage();
        d.BtnOk.click();
        EXPECT_TRUE(d.visible());
        EXPECT_EQ(cell(Kol::Navn, 1), QStringLiteral("Dame1"));
    }
    // The first message was the one about the total, so the two about names start at index 1.
    EXPECT_EQ(p.dialogs.texts(tk::ScriptedDialogs::Kind::Message).mid(1, 2), QStringList({ Taken, Taken }));

    // "Fortryd" stores nothing, whatever the dialog shows, and asks nothing.
    const QStringList before = row(1);
    // A split of 110, a new name and no partner: no message is queued, as "Fortryd" must close
    // without checking any of it.
    d.ScMix.setPosition(40);
    d.EdNytNavn.setText(QStringLiteral("dame1"));
    d.CBDouble.setItemIndex(0);
    d.BtnCancel.click();
    EXPECT_FALSE(d.visible());
    EXPECT_TRUE(front().enabled());
    EXPECT_EQ(row(1), before);
    EXPECT_EQ(row(1).mid(1, 7), QStringList({ "Dame1", "30", "40", "30", "2", "3", "2" }));
}

// Names typed in the dialogs have at most 30 characters; a longer name read
// from the team file is shown whole and kept.
TEST_F(PlayerDialogs, NamesTypedAreAtMostThirtyCharactersLongerOnesFromTheFileStay)
{
    EXPECT_EQ(p.app->FKVAddSpiller->EdNavn.maxLength(), 30);
    const QString longName = QStringLiteral("Karen Margrethe Østergaard-Villadsen"); // 36
    // Written straight into the table, as a name from a file would be, past the limit on typing.
    ed().SGSpillere.setCell(Kol::Navn, 1, longName);
    choose(front().menuRedSpiller, longName);
    red().activate();
    EXPECT_EQ(red().EdNytNavn.text(), longName);
    red().BtnOk.click();
    EXPECT_EQ(cell(Kol::Navn, 1), longName);
    choose(front().menuRedSpiller, QStringLiteral("Dame2"));
    red().activate();
    // The same dialog has just shown a name of 36 characters; for a short one the limit must be 30
    // again.
    EXPECT_EQ(red().EdNytNavn.maxLength(), 30);
    red().BtnCancel.click();
}

// A player without a partner keeps none: "(ingen)" is shown and stored as 0.
TEST_F(PlayerDialogs, EditDialogShowsNoPartnerWhenTheCellNamesNone)
{
    // Two ways of having no partner: 0, and 9, which is beyond the four rows. Both are shown as
    // "(ingen)", and OK stores both as 0.
    ed().SGSpillere.setCell(Kol::DMakker, 1, QStringLiteral("0"));
    ed().SGSpillere.setCell(Kol::MMakker, 1, QStringLiteral("9"));
    ed().SGSpillere.setCell(Kol::ProcS, 1, QStringLiteral("95"));
    choose(front().menuRedSpiller, QStringLiteral("Dame1"));
    red().activate();
    EXPECT_EQ(red().CBDouble.text(), QStringLiteral("(ingen)"));
    EXPECT_EQ(red().CBMix.text(), QStringLiteral("(ingen)"));
    EXPECT_EQ(red().ScSingle.position(), 90); // clamped
    // Brings the total back to 30 + 40 + 30 = 100; with the clamped 90 OK would refuse.
    red().ScSingle.setPosition(30);
    red().BtnOk.click();
    EXPECT_EQ(cell(Kol::DMakker, 1), QStringLiteral("0"));
    EXPECT_EQ(cell(Kol::MMakker, 1), QStringLiteral("0"));
    // Chosen again: a partner, then none.
    choose(front().menuRedSpiller, QStringLiteral("Dame1"));
    red().activate();
    red().CBDouble.setItemIndex(red().CBDouble.indexOf(QStringLiteral("Dame2")));
    red().BtnOk.click();
    EXPECT_EQ(cell(Kol::DMakker, 1), QStringLiteral("2"));
    choose(front().menuRedSpiller, QStringLiteral("Dame1"));
    red().activate();
    EXPECT_EQ(red().CBDouble.text(), QStringLiteral("Dame2"));
    red().CBDouble.setItemIndex(0);
    red().BtnOk.click();
    EXPECT_EQ(cell(Kol::DMakker, 1), QStringLiteral("0"));

    // A partner cell that is no number stops the activation with a report.
    ed().SGSpillere.setCell(Kol::DMakker, 2, QStringLiteral("x"));
    choose(front().menuRedSpiller, QStringLiteral("Dame2"));
    p.dialogs.expectError();
    // deliver() runs the activation as an event, reports the error it throws and returns false. By
    // then the caption and the double list are already filled in, so the error strikes only when
    // the partner's cell is read as a number.
    EXPECT_FALSE(p.app->runtime.deliver([&] { red().activate(); }));
    EXPECT_EQ(red().LblSpiller.caption(), QStringLiteral("Dame2"));
    EXPECT_TRUE(red().CBDouble.items().contains(QStringLiteral("Dame1")));
}

} // namespace
