// The front page: its player lists, rounds, generation trigger, match type,
// menu and close.
#include "GeneratorTestSupport.h"
#include "frontpage/CourtBoard.h"
#include "frontpage/RoundSheet.h"
#include "toolkit/TextFile.h"

namespace {

class FrontPage : public ::testing::Test {
protected:
    TestProgram p;
    void SetUp() override { p.started(); }
    kv::TFKVmain& e() { return p.engine(); }
    kv::TFKVForside& f() { return p.front(); }
    QStringList row(const tk::StringGrid& g, int r)
    {
        QStringList out;
        for (int c = 0; c < 5; ++c)
            out << g.cell(c, r);
        return out;
    }
};

TEST_F(FrontPage, TheListsShowTheTeamsMenAndWomen)
{
    std::vector<TestSpiller> hold = testHold(0, 0);
    hold.push_back({ QStringLiteral("Ørjan"), QStringLiteral("1") });
    hold.push_back({ QStringLiteral("Bente"), QStringLiteral("2") });
    hold.push_back({ QStringLiteral("Anders"), QStringLiteral("1") });
    hold.push_back({ QStringLiteral("Æse"), QStringLiteral("2") });
    hold.push_back({ QStringLiteral("Kim"), QStringLiteral("3") });
    hold.push_back({ QStringLiteral("Uden"), QString() });
    fyldHold(p, hold);
    for (int gang = 0; gang < 2; ++gang) {
        e().ClbSpillere.setChecked(1, true);
        f().OpdaterSpillerListe();
        EXPECT_EQ(f().LBHerrer.items(), QStringList({ "Anders", "Ørjan" }));
        EXPECT_EQ(f().LBDamer.items(), QStringList({ "Bente", "Kim", "Uden", "Æse" }));
        EXPECT_EQ(e().ClbSpillere.items(), QStringList({ "Ørjan", "Bente", "Anders", "Æse", "Kim", "Uden" }));
        for (int i = 0; i < e().ClbSpillere.count(); ++i)
            EXPECT_FALSE(e().ClbSpillere.checked(i));
        EXPECT_EQ(e().AntalHerrer, 2);
        EXPECT_EQ(e().AntalDamer, 2);
    }
    // Activation refills, but once not after the add-player dialog.
    f().LBHerrer.clear();
    f().SpringOpdatering = true;
    f().activate();
    EXPECT_EQ(f().LBHerrer.count(), 0);
    EXPECT_FALSE(f().SpringOpdatering);
    f().activate();
    EXPECT_EQ(f().LBHerrer.count(), 2);

    fyldHold(p, {});
    f().OpdaterSpillerListe();
    EXPECT_EQ(f().LBHerrer.count() + f().LBDamer.count() + e().ClbSpillere.count(), 0);
    EXPECT_EQ(e().AntalHerrer + e().AntalDamer, 0);
}

TEST_F(FrontPage, NewRoundsAndTheRoundSwitch)
{
    f().SEBaner.setValue(6);
    f().BtnNyRunde.setEnabled(true);
    e().AktHAktivitet[3] = QStringLiteral("Mix");
    f().BtnNyRunde.click();
    EXPECT_EQ(f().AntalRunder(), 2);
    EXPECT_EQ(f().AktGrid, &f().SGRunde2);
    EXPECT_EQ(e().ForrigeHAktivitet[3], QStringLiteral("Mix"));
    EXPECT_EQ(f().RGAktRunde.items(), QStringList({ "Runde 1", "Runde 2" }));
    EXPECT_EQ(f().SGRunde2.colCount(), 6);
    EXPECT_EQ(f().SGRunde2.rect().width, 6 * (f().SGRunde2.defaultColWidth() + 1) + 3);
    EXPECT_TRUE(f().SGRunde2.visible());
    EXPECT_FALSE(f().SGRunde3.visible());
    EXPECT_TRUE(f().BtnNyRunde.enabled());

    f().SEBaner.setValue(3); // only the current round's grid follows
    EXPECT_EQ(f().SGRunde1.colCount(), 6);
    EXPECT_EQ(f().SGRunde2.colCount(), 3);

    f().SGRunde1.setCell(0, 0, QStringLiteral("H1"));
    f().BtnNyRunde.setEnabled(false);
    f().RGAktRunde.setItemIndex(0); // back to round 1: round 2 stays, silver
    EXPECT_EQ(f().AktGrid, &f().SGRunde1);
    EXPECT_EQ(f().SGRunde1.appearance().color, 0xFFFFFFu);
    EXPECT_TRUE(f().SGRunde1.enabled());
    EXPECT_TRUE(f().SGRunde2.visible());
    EXPECT_EQ(f().SGRunde2.appearance().color, 0xC0C0C0u);
    EXPECT_FALSE(f().SGRunde2.enabled());
    EXPECT_FALSE(f().BtnNyRunde.enabled());
    EXPECT_EQ(f().SGRunde1.cell(0, 0), QStringLiteral("H1"));
    f().RGAktRunde.setItemIndex(1); // the last round again
    EXPECT_TRUE(f().BtnNyRunde.enabled());

    // No last round: "Ny Runde" always makes the next one. The four grids
    // show the current round and the three before it.
    for (int n = 3; n <= 6; ++n) {
        f().AktGrid->setCell(1, 0, QStringLiteral("R%1").arg(n - 1));
        f().BtnNyRunde.click();
        EXPECT_EQ(f().AntalRunder(), n);
        EXPECT_TRUE(f().BtnNyRunde.enabled());
    }
    EXPECT_EQ(f().RGAktRunde.items().size(), 6);
    EXPECT_EQ(f().RGAktRunde.items().last(), QStringLiteral("Runde 6"));
    EXPECT_EQ(f().AktGrid, &f().SGRunde4);
    EXPECT_EQ(f().SGRunde1.cell(1, 0), QStringLiteral("R3"));
    EXPECT_EQ(f().SGRunde3.cell(1, 0), QStringLiteral("R5"));
    EXPECT_EQ(f().SGRunde4.cell(1, 0), QString());
    EXPECT_EQ(f().SGRunde1.appearance().color, 0xC0C0C0u);
    for (tk::StringGrid* g : f().grids())
        EXPECT_TRUE(g->visible());
    // Round 1 again: the grids show rounds 1 to 4, round 1's grid current.
    f().RGAktRunde.setItemIndex(0);
    EXPECT_EQ(f().AktGrid, &f().SGRunde1);
    EXPECT_EQ(f().SGRunde1.cell(0, 0), QStringLiteral("H1"));
    EXPECT_EQ(f().SGRunde3.cell(1, 0), QStringLiteral("R3"));
    // A place written now belongs to round 1, whatever the grids show later.
    f().SGRunde1.setCell(2, 0, QStringLiteral("Sen"));
    f().RGAktRunde.setItemIndex(5);
    EXPECT_EQ(f().rounds.at(0).place(2, 0), QStringLiteral("Sen"));
    EXPECT_EQ(f().SGRunde1.cell(2, 0), QString());
    EXPECT_EQ(f().evening().rounds.size(), 6u);
    EXPECT_EQ(f().evening().rounds[0].courts.size(), 6u);
    EXPECT_EQ(f().evening().rounds[1].courts.size(), 3u);
}

// Courts placed by hand move to the left before a generation. Only shown
// courts move: a column beyond the court count is never brought into view
// (it holds no player placed for this round).
TEST_F(FrontPage, TheTriggerPacksHandPlacedCourts)
{
    struct Case {
        QStringList before, after; // row 0 of columns 0..4, "" = empty court
        int baner;
    };
    const Case cases[] = {
        { { "", "A", "", "B", "" }, { "A", "B", "", "", "" }, 4 },
        { { "", "", "", "A", "" }, { "A", "", "", "", "" }, 4 },
        { { "A", "B", "", "", "" }, { "A", "B", "", "", "" }, 4 },
        { { "", "", "", "", "" }, { "", "", "", "", "" }, 1 },
        { { "", "A", "", "", "" }, { "", "A", "", "", "" }, 1 },
        { { "", "A", "", "B", "C" }, { "A", "B", "", "", "C" }, 4 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before.join(u',').toStdString());
        TestProgram q;
        q.started();
        kv::TFKVForside& front = q.front();
        fyldHold(q, testHold(2, 0));
        front.OpdaterSpillerListe();
        front.SEBaner.setValue(c.baner);
        for (int col = 0; col < 5; ++col)
            front.SGRunde1.setCell(col, 0, c.before[col]);
        front.ManuelPlacering = true;
        front.BtnGenerer.click();
        EXPECT_EQ(row(front.SGRunde1, 0), c.after);
    }
}

// A round holding a booked result is not drawn again: the draw would reset
// its courts and the results with them. "Ny Runde" makes the next round.
TEST_F(FrontPage, ABookedRoundIsNotGeneratedAgain)
{
    fyldHold(p, testHold(4, 0));
    p.editor().HoldFil = p.path(QStringLiteral("Klub.lsf")); // a booking writes it
    f().OpdaterSpillerListe();
    f().SEBaner.setValue(1);
    for (const char* navn : { "H1", "H2", "H3", "H4" })
        f().LBAktSpillere.add(QString::fromLatin1(navn));
    f().BtnGenerer.click();
    p.clock.advance(1000);
    f().HurtigResultat(f().SGRunde1, 5, 5); // side A won
    const QStringList booked = row(f().SGRunde1, 0);
    ASSERT_TRUE(booked.value(0).contains(u':'));
    const QStringList counters = p.editor().spillere().fileLines();

    p.dialogs.expectMessage();
    f().BtnGenerer.click();
    EXPECT_EQ(p.dialogs.texts(tk::ScriptedDialogs::Kind::Message).last(),
        QStringLiteral("Runden har bogførte resultater og kan ikke genereres igen. Brug \"Ny Runde\" til en ny "
                       "runde."));
    EXPECT_EQ(row(f().SGRunde1, 0), booked);
    EXPECT_EQ(p.editor().spillere().fileLines(), counters);
    EXPECT_FALSE(e().TiDeadTot.enabled());

    // The next round is drawn as always.
    f().BtnNyRundeClick();
    f().BtnGenerer.click();
    EXPECT_TRUE(e().TiDeadTot.enabled());
    EXPECT_EQ(row(f().SGRunde1, 0), booked);
}

// "Nulstil Baner" on a round with results asks first, and takes the
// results back from the counters before the courts go; the court count of
// such a round stays as it is.
TEST_F(FrontPage, ClearingABookedRoundTakesItsResultsBack)
{
    fyldHold(p, testHold(8, 0));
    const QString team = p.path(QStringLiteral("Klub.lsf"));
    p.editor().HoldFil = team;
    p.editor().GemspillerTabel(team);
    f().OpdaterSpillerListe();
    f().SEBaner.setValue(2);
    for (int n = 1; n <= 8; ++n)
        f().LBAktSpillere.add(QStringLiteral("H%1").arg(n));
    f().BtnGenerer.click();
    p.clock.advance(1000);
    const QStringList unbooked = p.editor().spillere().fileLines();
    const QStringList unbookedFile = tk::readTextLines(team);
    const QStringList onCourts = row(f().SGRunde1, 0);
    f().HurtigResultat(f().SGRunde1, 5, 5);
    f().HurtigResultat(f().SGRunde1, f().SGRunde1.defaultColWidth() + 5,
        2 * f().SGRunde1.defaultRowHeight() + 5); // side B won court 2
    const QStringList booked = row(f().SGRunde1, 0);
    ASSERT_NE(p.editor().spillere().fileLines(), unbooked);

    // Fewer courts would clear the booked ones: refused, the count stays.
    p.dialogs.expectMessage();
    f().SEBaner.setValue(1);
    EXPECT_EQ(p.dialogs.texts(tk::ScriptedDialogs::Kind::Message).last(), kv::TFKVForside::BookedCourtCountRefused);
    EXPECT_EQ(f().SEBaner.value(), 2);
    EXPECT_EQ(e().AntalBaner, 2);
    EXPECT_EQ(row(f().SGRunde1, 0), booked);

    p.dialogs.expectConfirm(false);
    f().BtnClear.click();
    EXPECT_EQ(p.dialogs.texts(tk::ScriptedDialogs::Kind::Confirm).last(), kv::TFKVForside::NulstilBookedeBaner);
    EXPECT_EQ(row(f().SGRunde1, 0), booked);

    p.dialogs.expectConfirm(true);
    f().BtnClear.click();
    EXPECT_EQ(row(f().SGRunde1, 0), QStringList({ "", "", "", "", "" }));
    EXPECT_EQ(p.editor().spillere().fileLines(), unbooked);
    EXPECT_EQ(tk::readTextLines(team), unbookedFile);
    EXPECT_TRUE(f().bookings.courts.empty());
    for (const QString& name : onCourts)
        EXPECT_TRUE(name.isEmpty() || f().LBAktSpillere.indexOf(name) >= 0) << name.toStdString();
    // An empty round clears without a question, and takes any court count.
    f().BtnClear.click();
    f().SEBaner.setValue(1);
    EXPECT_EQ(e().AntalBaner, 1);
}

// Each round keeps the sit-outs it was published with: the board, the
// printed round and a phone show those of the round chosen.
TEST_F(FrontPage, EachRoundShowsItsOwnSitOuts)
{
    fyldHold(p, testHold(6, 0));
    f().OpdaterSpillerListe();
    f().SEBaner.setValue(1);
    for (int n = 1; n <= 6; ++n)
        f().LBAktSpillere.add(QStringLiteral("H%1").arg(n));
    QList<QStringList> sitOuts;
    for (int round = 0; round < 6; ++round) {
        if (round > 0)
            f().BtnNyRunde.click();
        f().BtnGenerer.click();
        p.clock.advance(1000);
        ASSERT_EQ(f().LBOversiddere.count(), 2);
        sitOuts << f().LBOversiddere.items();
    }
    kv::CourtBoard& board = *p.app->Banetavle;
    for (int round : { 0, 3, 4, 5 }) {
        SCOPED_TRACE(round);
        f().RGAktRunde.setItemIndex(round);
        EXPECT_EQ(board.content().round, round + 1);
        EXPECT_EQ(board.content().sitOuts, sitOuts[round]);
        const kv::RoundSheet sheet = kv::roundSheet(board.content(), QDate(2026, 3, 10));
        EXPECT_EQ(sheet.round, QStringLiteral("Runde %1").arg(round + 1));
        EXPECT_EQ(sheet.sitOuts, sitOuts[round]);
    }
    // Who moved from the sit-outs onto a court played the round.
    f().RGAktRunde.setItemIndex(1);
    f().AktGrid->setCell(0, 0, sitOuts[1][0]);
    EXPECT_EQ(board.content().sitOuts, QStringList { sitOuts[1][1] });
}

// A draw is shown a second after "Generer Runde". Leaving its round within
// that second puts it on the courts of the round it was drawn for; opening
// another team drops it.
TEST_F(FrontPage, ADrawWaitingToBeShownStaysWithItsRound)
{
    fyldHold(p, testHold(4, 4));
    f().OpdaterSpillerListe();
    f().SEBaner.setValue(2);
    auto activate = [this] {
        for (int n = 1; n <= 4; ++n)
            for (const char* g : { "H%1", "D%1" })
                f().addActive(QString::fromLatin1(g).arg(n));
    };
    auto onCourts = [](const tk::StringGrid& g) {
        int n = 0;
        for (int c = 0; c < 3; ++c)
            for (int row = 0; row < 4; ++row)
                n += !g.cell(c, row).isEmpty();
        return n;
    };
    activate();
    f().BtnGenerer.click();
    p.clock.advance(300);
    f().BtnNyRunde.setEnabled(true);
    f().BtnNyRunde.click();
    EXPECT_EQ(onCourts(f().SGRunde1), 8);
    EXPECT_EQ(onCourts(f().SGRunde2), 0);
    p.clock.advance(2000);
    EXPECT_EQ(onCourts(f().SGRunde2), 0);

    // Back to round 1 while round 2's draw waits.
    f().LBAktSpillere.clear();
    activate();
    f().BtnGenerer.click();
    p.clock.advance(300);
    f().RGAktRunde.setItemIndex(0);
    EXPECT_EQ(onCourts(f().SGRunde2), 8);
    p.clock.advance(2000);
    EXPECT_EQ(onCourts(f().SGRunde1), 8);

    f().RGAktRunde.setItemIndex(1);
    f().BtnGenerer.click();
    p.clock.advance(300);
    f().NulstilRunder();
    p.clock.advance(2000);
    EXPECT_EQ(onCourts(f().SGRunde1), 0);
}

TEST_F(FrontPage, TheTriggerChecksTheActivePlayersAndGenerates)
{
    std::vector<TestSpiller> hold = testHold(4, 4);
    hold.push_back({ QStringLiteral("H1"), QStringLiteral("1") }); // the name twice in the table
    fyldHold(p, hold);
    f().OpdaterSpillerListe();
    f().SEBaner.setValue(2);
    for (const char* navn : { "H1", "H2", "H3", "D1", "D2", "Ukendt" })
        f().LBAktSpillere.add(QString::fromLatin1(navn));
    f().LBSlagTr.add(QStringLiteral("H3"));
    f().SGRunde1.setCell(2, 1, QStringLiteral("x")); // one past the last court
    p.app->FKVSettings->cbRank.setChecked(false);
    e().BrugRank = true;

    auto checkedNames = [&] {
        QStringList out;
        for (int i = 0; i < e().ClbSpillere.count(); ++i)
            if (e().ClbSpillere.checked(i))
                out << e().ClbSpillere.item(i);
        return out;
    };
    f().BtnGenerer.click();
    EXPECT_EQ(checkedNames(), QStringList({ "H1", "H2", "H3", "D1", "D2", "H1" }));
    EXPECT_EQ(f().SGRunde1.cell(2, 1), QString());
    EXPECT_FALSE(e().BrugRank);
    EXPECT_FALSE(f().AktivTilBane);
    EXPECT_TRUE(f().BtnGetResult.enabled());
    EXPECT_TRUE(f().BtnClear.enabled());
    EXPECT_TRUE(f().BtnNyRunde.enabled());
    EXPECT_TRUE(f().MenuGemRunde.enabled());
    EXPECT_TRUE(e().TiDeadTot.enabled());

    // Published a second later, with the sit-outs.
    p.clock.advance(1000);
    int placed = 0;
    for (int col = 0; col < 2; ++col)
        for (int r = 0; r < 4; ++r)
            placed += !f().SGRunde1.cell(col, r).isEmpty();
    EXPECT_EQ(placed + f().LBOversiddere.count(), 6);
    EXPECT_TRUE(f().NulstilFoerGenerering);
    EXPECT_EQ(f().rounds.at(0).sitOuts, f().LBOversiddere.items());

    // Stroke training checked: H3 takes no part.
    f().CBSlagTr.setChecked(true);
    f().BtnGenerer.click();
    EXPECT_EQ(checkedNames(), QStringList({ "H1", "H2", "D1", "D2", "H1" }));
    EXPECT_EQ(f().LBAktSpillere.indexOf(QStringLiteral("H3")) >= 0, true);

    f().NulstilRunder(); // a new team or a game plan: no sit-outs recorded
    EXPECT_TRUE(f().rounds.at(0).sitOuts.isEmpty());
}

TEST_F(FrontPage, WithoutATeamTheTriggerDoesNothing)
{
    f().LBAktSpillere.add(QStringLiteral("H1"));
    f().BtnGenerer.click();
    EXPECT_FALSE(f().BtnGetResult.enabled());
    EXPECT_TRUE(f().AktivTilBane);
    EXPECT_FALSE(e().TiDeadTot.enabled());
}

TEST_F(FrontPage, TheMatchTypeFollowsTheGendersOnTheCourt)
{
    std::vector<TestSpiller> hold = testHold(4, 4);
    hold.push_back({ QStringLiteral("Dobbelt"), QStringLiteral("1") });
    hold.push_back({ QStringLiteral("Dobbelt"), QStringLiteral("1") });
    fyldHold(p, hold);
    struct Case {
        QStringList court;
        const char* type; // "" = left as it was
    };
    const Case cases[] = {
        { { "H1", "", "H2", "" }, "Single" }, { { "D1", "", "D2", "" }, "Single" },
        { { "H1", "H2", "H3", "H4" }, "Double" }, { { "D1", "D2", "D3", "D4" }, "Double" },
        { { "D1", "", "", "" }, "Double" }, { { "H1", "", "D1", "" }, "Oversidder" },
        { { "H1", "D1", "H2", "D2" }, "Mix" }, { { "", "", "", "" }, "" }, { { "H1", "", "", "" }, "" },
        { { "H1", "H2", "H3", "" }, "" }, { { "H1: 2", "", "H2: 1", "" }, "Single" }, // a booked place by its name
        { { "Dobbelt", "", "", "" }, "Single" }, // counted once for each row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.court.join(u',').toStdString());
        for (int r = 0; r < 4; ++r)
            f().SGRunde1.setCell(1, r, c.court[r]);
        QString tekst = QStringLiteral("før");
        f().BestemKampType(1, tekst);
        EXPECT_EQ(tekst, *c.type ? QString::fromLatin1(c.type) : QStringLiteral("før"));
    }
    p.editor().SGSpillere.setCell(kv::Kol::Koen, 1, QStringLiteral("mand"));
    f().SGRunde1.setCell(1, 0, QStringLiteral("H1"));
    p.dialogs.expectError();
    QString tekst;
    EXPECT_FALSE(p.app->runtime.deliver([&] { f().BestemKampType(1, tekst); }));
}

TEST_F(FrontPage, ClosingTheFrontPageEndsTheProgram)
{
    for (bool engineShown : { false, true }) {
        SCOPED_TRACE(engineShown);
        TestProgram q;
        q.started();
        if (engineShown)
            q.engine().show();
        if (engineShown)
            q.front().close(); // the window's own close button
        else
            q.front().btnClose.click();
        EXPECT_FALSE(q.front().visible());
        EXPECT_FALSE(q.app->runtime.quitRequested());
        q.clock.advance(120);
        EXPECT_TRUE(q.app->runtime.quitRequested());
    }
}

TEST_F(FrontPage, TheMenu)
{
    struct Entry {
        tk::MenuItem& item;
        const char* caption;
        bool enabled;
    };
    const Entry entries[] = {
        { f().Hold1, "Hold", true },
        { f().menuRedHold, "Rediger Holdliste", false },
        { f().Spiller1, "Spiller", true },
        { f().menuNySpiller, "Ny Spiller", false },
        { f().MenuResPts, "Reset Ranglistepionts", false },
        { f().Runde1, "Runde", true },
        { f().MenuGemRunde, "Gem Runde", false },
        { f().Indstillinger1, "Indstillinger", true },
        { f().menuSettings, "Generelle indstillinger", true },
    };
    for (const Entry& en : entries) {
        EXPECT_EQ(en.item.caption(), QString::fromUtf8(en.caption));
        EXPECT_EQ(en.item.enabled(), en.enabled) << en.caption;
    }
    f().menuSettings.click();
    EXPECT_TRUE(p.settings().visible());
    EXPECT_FALSE(f().enabled());
    p.settings().btnClose.click();
    EXPECT_FALSE(p.settings().visible());
    EXPECT_TRUE(f().enabled());
}

} // namespace
