#include <QFile>

#include "TestProgram.h"
#include "TestTeam.h"
#include "toolkit/TextFile.h"

namespace {

using namespace kv::Kol;

// Men A..D ranked 3, 4, 1, 2 (side A of court 1 the weaker side), women
// E and F, and a second row named "A" further down with rank 4.
struct ResultEntryTest : ::testing::Test {
    TestProgram p;
    void SetUp() override
    {
        p.started();
        team({ rangSpiller("A", "1", "3"), rangSpiller("B", "1", "4"), rangSpiller("C", "1", "1"),
            rangSpiller("D", "1", "2"), rangSpiller("E", "2", "1"), rangSpiller("F", "2", "2") });
        ed().HoldFil = p.path(QStringLiteral("Hold.lsf"));
        front().SEBaner.setValue(3);
    }
    kv::TFKVSpillere& ed() { return p.editor(); }
    kv::TFKVForside& front() { return p.front(); }
    tk::StringGrid& grid() { return *front().AktGrid; }
    void team(const std::vector<TestSpiller>& hold) { fyldSpillerTabel(ed().SGSpillere, hold); }

    void court(int col, QStringList names)
    {
        for (int row = 0; row < 4; ++row)
            grid().setCell(col, row, names.value(row));
    }
    QStringList places(int col)
    {
        QStringList out;
        for (int row = 0; row < 4; ++row)
            out << grid().cell(col, row);
        return out;
    }
    // Points and played counters of a player row for one match type.
    QString counters(int row, int playedCol)
    {
        return ed().SGSpillere.cell(playedCol - 1, row) + u'/' + ed().SGSpillere.cell(playedCol, row);
    }
    QStringList allCounters(int row) { return { counters(row, T_S), counters(row, T_D), counters(row, T_M) }; }
    bool teamFileWritten() { return QFile::exists(ed().HoldFil); }
    // The prompts shown so far, each "caption | prompt".
    QStringList prompts() { return p.dialogs.texts(tk::ScriptedDialogs::Kind::Input); }
};

TEST_F(ResultEntryTest, DoubleWonAndDrawnWithTheWeakerSidesBonus)
{
    struct Case {
        const char *a, *b;
        QStringList expected; // V_D/T_D of A, B, C, D
    };
    for (const Case& c : { Case { "2", "1", { "4/1", "4/1", "0/1", "0/1" } },
             Case { "0", "3", { "0/1", "0/1", "3/1", "3/1" } }, Case { "1", "1", { "2/1", "2/1", "1/1", "1/1" } } }) {
        SCOPED_TRACE(c.a + std::string("-") + c.b);
        SetUp();
        const qsizetype before = prompts().size();
        court(0, { "A", "B", "C", "D" });
        p.dialogs.expectInput(QString::fromLatin1(c.a)).expectInput(QString::fromLatin1(c.b));
        front().IndtastBaneResultat(grid(), 0);
        EXPECT_EQ(prompts().mid(before), QStringList({ "Resultat | Antal set A B", "Resultat | Antal set C D" }));
        EXPECT_EQ(QStringList({ counters(1, T_D), counters(2, T_D), counters(3, T_D), counters(4, T_D) }), c.expected);
        EXPECT_EQ(places(0),
            QStringList({ QStringLiteral("A: ") + c.a, QStringLiteral("B: ") + c.a, QStringLiteral("C: ") + c.b,
                QStringLiteral("D: ") + c.b }));
        EXPECT_TRUE(teamFileWritten());
        EXPECT_EQ(tk::readTextLines(ed().HoldFil).size(), 6 * kv::LinjerPrSpiller);
    }
}

TEST_F(ResultEntryTest, EqualRankSumsGiveNobodyTheBonus)
{
    court(0, { "A", "D", "B", "C" }); // 3 + 2 against 4 + 1
    p.dialogs.expectInput("1").expectInput("1");
    front().IndtastBaneResultat(grid(), 0);
    for (int row : { 1, 2, 3, 4 })
        EXPECT_EQ(counters(row, T_D), QStringLiteral("1/1"));
}

TEST_F(ResultEntryTest, SingleAsksForOnePlayerASideAndMarksTwoPlaces)
{
    court(0, { "A", "", "C", "" });
    p.dialogs.expectInput("1").expectInput("0");
    front().IndtastBaneResultat(grid(), 0);
    EXPECT_EQ(prompts(), QStringList({ "Resultat | Antal set A ", "Resultat | Antal set C " }));
    EXPECT_EQ(places(0), QStringList({ "A: 1", "", "C: 0", "" }));
    EXPECT_EQ(allCounters(1), QStringList({ "4/1", "0/0", "0/0" }));
    EXPECT_EQ(allCounters(3), QStringList({ "0/1", "0/0", "0/0" }));
}

// Three players of both genders have no match type: booked as mixed, and
// the empty place shows the result too.
TEST_F(ResultEntryTest, ThreePlayerCourtIsBookedAsMixed)
{
    court(0, { "A", "E", "C", "" });
    p.dialogs.expectInput("2").expectInput("0");
    front().IndtastBaneResultat(grid(), 0);
    EXPECT_EQ(places(0), QStringList({ "A: 2", "E: 2", "C: 0", ": 0" }));
    EXPECT_EQ(allCounters(5), QStringList({ "0/0", "0/0", "4/1" }));
    EXPECT_EQ(allCounters(3), QStringList({ "0/0", "0/0", "0/1" }));
}

// An answer left empty or cancelled skips the court quietly; text that is
// no result is told so. Either way nothing is booked, and the file is
// written.
TEST_F(ResultEntryTest, AnswerThatIsNoSetCountBooksNothingButTheFileIsWritten)
{
    struct Case {
        std::optional<QString> answer;
        bool told;
    };
    for (const Case& c : std::initializer_list<Case> { { QStringLiteral(" 2"), true }, { QStringLiteral("2 "), true },
             { QStringLiteral("02"), true }, { QStringLiteral("6"), true }, { QStringLiteral("10"), true },
             { QStringLiteral("-1"), true }, { QStringLiteral("to"), true }, { QStringLiteral("x"), true },
             { QString(), false }, { std::nullopt, false } }) {
        SCOPED_TRACE(c.answer.value_or("<cancel>").toStdString());
        QFile::remove(ed().HoldFil);
        court(0, { "A", "B", "C", "D" });
        const qsizetype messages = p.dialogs.texts(tk::ScriptedDialogs::Kind::Message).size();
        p.dialogs.expectInput(QStringLiteral("1")).expectInput(c.answer);
        if (c.told)
            p.dialogs.expectMessage();
        front().IndtastBaneResultat(grid(), 0);
        EXPECT_EQ(places(0), QStringList({ "A", "B", "C", "D" }));
        EXPECT_EQ(counters(1, T_D), QStringLiteral("0/0"));
        EXPECT_TRUE(teamFileWritten());
        const QStringList shown = p.dialogs.texts(tk::ScriptedDialogs::Kind::Message).mid(messages);
        if (c.told)
            EXPECT_EQ(shown,
                QStringList { QStringLiteral("\"%1\" er intet resultat. Skriv antal vundne sæt som ét tal "
                                             "fra 0 til 5.")
                                  .arg(*c.answer) });
        else
            EXPECT_TRUE(shown.isEmpty());
    }
}

TEST_F(ResultEntryTest, ResultaterAsksEveryUnbookedCourtWithAFirstPlace)
{
    court(0, { "A", "B", "C", "D" });
    court(1, { "", "E", "F", "" }); // no name in the first place: never asked
    court(2, { "E", "", "F", "" });
    front().BtnGetResult.setEnabled(true);
    p.app->FKVRangliste->OpdaterFlag = false;
    p.dialogs.expectInput("2").expectInput("0").expectInput("1").expectInput(std::nullopt);
    front().BtnGetResult.click();
    EXPECT_EQ(prompts(),
        QStringList({ "Resultat | Antal set A B", "Resultat | Antal set C D", "Resultat | Antal set E ",
            "Resultat | Antal set F " }));
    EXPECT_TRUE(p.app->FKVRangliste->OpdaterFlag);
    EXPECT_EQ(places(1), QStringList({ "", "E", "F", "" }));

    // Pressed again: only the court left unbooked is asked.
    p.dialogs.expectInput("3").expectInput("1");
    front().BtnGetResult.click();
    EXPECT_EQ(prompts().mid(4), QStringList({ "Resultat | Antal set E ", "Resultat | Antal set F " }));
    EXPECT_EQ(places(2), QStringList({ "E: 3", "", "F: 1", "" }));
    EXPECT_EQ(counters(1, T_D), QStringLiteral("4/1"));
}

// Both ways of booking give the points of the settings.
TEST_F(ResultEntryTest, WinAndBonusPointsComeFromTheSettings)
{
    p.engine().SejrPoint = 2;
    p.engine().RankBonus = 0;
    court(0, { "A", "B", "C", "D" });
    court(1, { "E", "", "F", "" });
    p.dialogs.expectInput("2").expectInput("1");
    front().IndtastBaneResultat(grid(), 0);
    front().HurtigResultat(grid(), 80, 5);
    EXPECT_EQ(counters(1, T_D), QStringLiteral("2/1"));
    EXPECT_EQ(counters(5, T_S), QStringLiteral("2/1"));
    EXPECT_EQ(counters(6, T_S), QStringLiteral("0/1"));
}

// The ranking timer may renumber while a prompt waits: the bonus follows
// the ranks as they are when both answers are in.
TEST_F(ResultEntryTest, RanksAreReadAfterThePrompts)
{
    court(0, { "A", "B", "C", "D" });
    p.dialogs.expectInput("2").expectInput("1", [&] {
        ed().SGSpillere.setCell(Rank, 1, QStringLiteral("1"));
        ed().SGSpillere.setCell(Rank, 2, QStringLiteral("2"));
        ed().SGSpillere.setCell(Rank, 3, QStringLiteral("3"));
        ed().SGSpillere.setCell(Rank, 4, QStringLiteral("4"));
    });
    front().IndtastBaneResultat(grid(), 0);
    EXPECT_EQ(counters(1, T_D), QStringLiteral("3/1"));
}

TEST_F(ResultEntryTest, RowsSharingANameAreAllBookedWithTheLaterRowsRank)
{
    team({ rangSpiller("A", "1", "1"), rangSpiller("B", "1", "2"), rangSpiller("C", "1", "3"),
        rangSpiller("D", "1", "4"), rangSpiller("A", "1", "9") });
    // 9 against 2: A is the weaker side. Counting A twice, the match type
    // is none, so the court books as mixed.
    court(0, { "A", "", "B", "" });
    front().HurtigResultat(grid(), 10, 10);
    EXPECT_EQ(counters(1, T_M), QStringLiteral("4/1"));
    EXPECT_EQ(counters(5, T_M), QStringLiteral("4/1"));
    EXPECT_EQ(counters(2, T_M), QStringLiteral("0/1"));
}

TEST_F(ResultEntryTest, RightClickBooksAWinForTheSideClicked)
{
    struct Case {
        int y;
        QStringList places; // of court 2
        QString winner, loser;
    };
    // Rows are 20 pixels high; below the fourth row is side B.
    for (const Case& c : { Case { 0, { "A: 1", "B: 1", "C: 0", "D: 0" }, "4/1", "0/1" },
             Case { 30, { "A: 1", "B: 1", "C: 0", "D: 0" }, "4/1", "0/1" },
             Case { 45, { "A: 0", "B: 0", "C: 1", "D: 1" }, "3/1", "0/1" },
             Case { 300, { "A: 0", "B: 0", "C: 1", "D: 1" }, "3/1", "0/1" } }) {
        SCOPED_TRACE(c.y);
        SetUp();
        court(1, { "A", "B", "C", "D" });
        p.app->FKVRangliste->OpdaterFlag = false;
        front().HurtigResultat(grid(), 75 + 40, c.y);
        EXPECT_EQ(places(1), c.places);
        const bool aWon = c.places[0] == QLatin1String("A: 1");
        EXPECT_EQ(counters(aWon ? 1 : 3, T_D), c.winner);
        EXPECT_EQ(counters(aWon ? 3 : 1, T_D), c.loser);
        EXPECT_TRUE(p.app->FKVRangliste->OpdaterFlag);
        EXPECT_TRUE(teamFileWritten());
    }
}

TEST_F(ResultEntryTest, RightClickOnABookedCourtCorrectsItsResult)
{
    court(0, { "A", "B", "C", "" });
    front().HurtigResultat(grid(), 10, 65);
    EXPECT_EQ(places(0), QStringList({ "A: 0", "B: 0", "C: 1", "" }));
    front().HurtigResultat(grid(), 10, 5);
    EXPECT_EQ(places(0), QStringList({ "A: 1", "B: 1", "C: 0", "" }));
    EXPECT_EQ(counters(1, T_M), QStringLiteral("4/1")); // the weaker side, with the bonus
    EXPECT_EQ(counters(3, T_M), QStringLiteral("0/1"));
}

TEST_F(ResultEntryTest, RightClickOnAnEmptyCourtOrBesideTheCourtsBooksNothing)
{
    court(0, { "A", "B", "C", "D" });
    for (int x : { 80, 400 }) // court 2 empty; beyond court 3
        front().HurtigResultat(grid(), x, 5);
    EXPECT_EQ(places(0), QStringList({ "A", "B", "C", "D" }));
    EXPECT_TRUE(teamFileWritten());
}

// A counter that is no number stops the booking where it is: what was
// added before stays, and the team file is not written.
TEST_F(ResultEntryTest, CounterThatIsNoNumberStopsTheBooking)
{
    ed().SGSpillere.setCell(T_D, 3, QStringLiteral("x"));
    court(0, { "A", "B", "C", "D" });
    p.dialogs.expectInput("2").expectInput("1").expectError();
    EXPECT_FALSE(p.app->runtime.deliver([&] { front().IndtastBaneResultat(grid(), 0); }));
    EXPECT_EQ(counters(1, T_D), QStringLiteral("4/1"));
    EXPECT_EQ(counters(2, T_D), QStringLiteral("4/1"));
    EXPECT_EQ(counters(4, T_D), QStringLiteral("0/0"));
    EXPECT_EQ(places(0), QStringList({ "A", "B", "C", "D" }));
    EXPECT_FALSE(teamFileWritten());
    EXPECT_TRUE(p.dialogs.texts(tk::ScriptedDialogs::Kind::Error).value(0).contains(QLatin1String("\"x\"")));
}

} // namespace
