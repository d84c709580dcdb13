/*
 * Checks the calculation of rank, KP and FP in the editor's player table, and the timer that runs
 * it. The table-driven part fills the grid from a Tilfaelde, calls the tick handler once and
 * compares the cells. The timer part moves a simulated clock and looks at when a tick computes,
 * when it skips, and how it reports a bad cell. Both parts go through skrivHold, which resets the
 * result columns so that what is read afterwards comes from a tick. The engine supplies the rank
 * type and the numbers of men and women, the editor's RGRank the basis.
 */
#include <functional>
#include <vector>

#include "TestProgram.h"

namespace {

using kv::Kol::FP;
using kv::Kol::KP;
using kv::Kol::Rank;

// One player row as typed into the editor: the counters V and T of single,
// double and mixed, the entered places and FP (read under "Indtastet").
struct Spiller {
    QString navn, koen;
    QStringList vt { "0", "0", "0", "0", "0", "0" }; // V_S T_S V_D T_D V_M T_M
    // As a place, 999 lies far above the numbers of players used in the cases, so a row left at
    // the default gets a negative KP under "Indtastet".
    QStringList man { "999", "999", "999" };
    QString fp = QStringLiteral("0");
};

// The cells of one row after the tick, as text. Entry i belongs to entry i of the players, in
// typing order and not in rank order.
struct Forventet {
    QString rank, kp, fp;
};

struct Tilfaelde {
    const char* navn;
    // 0 takes KP from the entered places and leaves FP as typed; 1 sums the V counters into KP and
    // the T counters into FP.
    int grundlag; // RGRank index
    // 1 ranks by KP, 2 by KP/FP times 100, 3 by the square root of KP over FP times 100. Selector
    // items count from 0, so this is the item index plus one.
    int rankType;
    // The N that entered places are counted from. The cases on the counters pass 0, as their KP
    // does not depend on it.
    int herrer, damer;
    std::vector<Spiller> spillere;
    std::vector<Forventet> forventet;
};

// Row 0 is not a player's, so player i of the vector goes to row i + 1 and the grid needs one row
// more than there are players. Columns not named here are left as they are.
void skrivHold(kv::TFKVSpillere& ed, const std::vector<Spiller>& spillere)
{
    ed.SGSpillere.setColCount(kv::SpillerKolonner);
    ed.SGSpillere.setRowCount(static_cast<int>(spillere.size()) + 1);
    for (int r = 1; r <= static_cast<int>(spillere.size()); ++r) {
        const Spiller& s = spillere[r - 1];
        ed.SGSpillere.setCell(kv::Kol::Navn, r, s.navn);
        ed.SGSpillere.setCell(kv::Kol::Koen, r, s.koen);
        // Ranks start at 1, so a 0 still standing after a tick means that the row was not ranked.
        ed.SGSpillere.setCell(Rank, r, QStringLiteral("0"));
        // Relies on the six counter columns lying side by side in the order of vt; the three place
        // columns from Man_S must do the same below.
        for (int i = 0; i < 6; ++i)
            ed.SGSpillere.setCell(kv::Kol::V_S + i, r, s.vt[i]);
        ed.SGSpillere.setCell(KP, r, QStringLiteral("0"));
        // Kept by the tick under "Indtastet"; on the counter basis the sum of the T counters
        // replaces it.
        ed.SGSpillere.setCell(FP, r, s.fp);
        for (int i = 0; i < 3; ++i)
            ed.SGSpillere.setCell(kv::Kol::Man_S + i, r, s.man[i]);
    }
}

// For cases on the counters: places stay at 999 and FP at "0", since neither is read on that
// basis.
Spiller spillet(const char* navn, const char* koen, QStringList vt)
{
    return Spiller { navn, koen, vt };
}

// For cases on the entered places: the counters stay at "0", and the FP given here is the one the
// ranking divides by.
Spiller indtastet(const char* navn, const char* koen, QStringList man, const char* fp)
{
    Spiller s { navn, koen };
    s.man = man;
    s.fp = fp;
    return s;
}

// Equal values favour the later row: in the first case A and B both have KP 3, and B comes first
// despite its higher FP. With FP 0 the KP itself is the value, so 38 and 0 count as 38. Entered
// places give KP as the sum of N minus place: with ten men, 1, 2 and 3 give 9 + 8 + 7 = 24. A
// gender other than "1" is ranked among the women and uses their N, so W3 with three places of 4
// gets 0.
const std::vector<Tilfaelde> tilfaelde {
    { "KampointLigeTilRaekkenLaengereNede", 1, 1, 0, 0,
        { spillet("A", "1", { "3", "1", "0", "0", "0", "0" }), spillet("B", "1", { "1", "0", "1", "0", "1", "5" }),
            spillet("C", "2", { "5", "0", "0", "0", "0", "0" }), spillet("D", "1", { "0", "0", "1", "2", "0", "0" }) },
        { { "2", "3", "1" }, { "1", "3", "5" }, { "1", "5", "0" }, { "3", "1", "2" } } },
    // 75, 38 (tie: 37.5 to the even 38, below the later row), 12.5 to 12.
    { "PointPrKampHalvtTilLige", 1, 2, 0, 0,
        { spillet("A", "1", { "1", "2", "1", "1", "1", "1" }), spillet("B", "1", { "38", "0", "0", "0", "0", "0" }),
            spillet("C", "1", { "3", "8", "0", "0", "0", "0" }), spillet("D", "1", { "1", "8", "0", "0", "0", "0" }),
            spillet("E", "1", { "7", "0", "0", "0", "0", "0" }), spillet("F", "1", { "12", "0", "0", "0", "0", "0" }) },
        { { "1", "3", "4" }, { "3", "38", "0" }, { "2", "3", "8" }, { "5", "1", "8" }, { "6", "7", "0" },
            { "4", "12", "0" } } },
    // 47/40 = 117.5 and 23/40 = 57.5 in long double round to 117 and 58;
    // in double they would come out one off, breaking the ties.
    { "PointPrKampUdvidetPraecision", 1, 2, 0, 0,
        { spillet("C", "1", { "47", "40", "0", "0", "0", "0" }), spillet("D", "1", { "117", "0", "0", "0", "0", "0" }),
            spillet("B", "1", { "58", "0", "0", "0", "0", "0" }),
            spillet("A", "1", { "23", "40", "0", "0", "0", "0" }) },
        { { "2", "47", "40" }, { "1", "117", "0" }, { "4", "58", "0" }, { "3", "23", "40" } } },
    // √9/4 = 75, √9/8 = 37.5 to 38, √1/8 = 12.5 to 12, √2/1 = 141.42 to 141.
    { "VaegtetHalvtTilLige", 1, 3, 0, 0,
        { spillet("A", "1", { "9", "4", "0", "0", "0", "0" }), spillet("B", "1", { "38", "0", "0", "0", "0", "0" }),
            spillet("C", "1", { "9", "8", "0", "0", "0", "0" }), spillet("D", "1", { "1", "8", "0", "0", "0", "0" }),
            spillet("E", "1", { "12", "0", "0", "0", "0", "0" }), spillet("F", "2", { "2", "1", "0", "0", "0", "0" }),
            spillet("G", "3", { "5", "0", "0", "0", "0", "0" }) },
        { { "1", "9", "4" }, { "3", "38", "0" }, { "2", "9", "8" }, { "5", "1", "8" }, { "4", "12", "0" },
            { "1", "2", "1" }, { "2", "5", "0" } } },
    // KP from entered places; FP stays as typed.
    { "IndtastetKampointTalerFraN", 0, 1, 10, 4,
        { indtastet("A", "1", { "1", "2", "3" }, "7"), indtastet("B", "2", { "1", "1", "1" }, "5"),
            indtastet("C", "1", { "4", "3", "2" }, "0") },
        { { "1", "24", "7" }, { "1", "9", "5" }, { "2", "21", "0" } } },
    // Places above N give a negative KP: ranked after every value of 0 or
    // more, under "Vægtet" too, where they have no square root.
    { "IndtastetNegativKPRangeresSidst", 0, 3, 10, 4,
        { indtastet("M1", "1", { "1", "2", "3" }, "7"), indtastet("M2", "1", { "999", "999", "999" }, "0"),
            indtastet("M3", "1", { "10", "10", "10" }, "3"), indtastet("M4", "1", { "999", "999", "999" }, "2"),
            indtastet("W1", "2", { "1", "1", "1" }, "0"), indtastet("W2", "2", { "999", "999", "999" }, "1"),
            indtastet("W3", "3", { "4", "4", "4" }, "0") },
        { { "1", "24", "7" }, { "4", "-2967", "0" }, { "2", "0", "3" }, { "3", "-2967", "2" }, { "1", "9", "0" },
            { "3", "-2985", "1" }, { "2", "0", "0" } } },
    { "IndtastetPointPrKampNegativ", 0, 2, 2, 2,
        { indtastet("A", "1", { "3", "3", "3" }, "2"), indtastet("B", "1", { "2", "2", "2" }, "0") },
        { { "2", "-3", "2" }, { "1", "0", "0" } } },
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Tilfaelde. Without it a failing case would be printed as raw bytes.
void PrintTo(const Tilfaelde& t, std::ostream* os)
{
    *os << t.navn;
}

struct RankingTest : ::testing::TestWithParam<Tilfaelde> {
    TestProgram p;
};

TEST_P(RankingTest, TickSkriverRankKPOgFP)
{
    const Tilfaelde& t = GetParam();
    p.create();
    kv::TFKVSpillere& ed = p.editor();
    p.engine().RankType = t.rankType;
    p.engine().AntalHerrer = static_cast<int16_t>(t.herrer);
    p.engine().AntalDamer = static_cast<int16_t>(t.damer);
    ed.RGRank.setItemIndex(t.grundlag);
    skrivHold(ed, t.spillere);
    // Calls the handler directly, so the result does not depend on the clock or on the timer
    // running.
    ed.TiOpdaterRankTimer();
    // Runs over the expected rows and indexes the players by the same i, so a case must not expect
    // more rows than it has players. Expecting fewer would leave the last players unchecked.
    for (size_t i = 0; i < t.forventet.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        SCOPED_TRACE(t.spillere[i].navn.toStdString());
        EXPECT_EQ(ed.SGSpillere.cell(Rank, r), t.forventet[i].rank);
        EXPECT_EQ(ed.SGSpillere.cell(KP, r), t.forventet[i].kp);
        EXPECT_EQ(ed.SGSpillere.cell(FP, r), t.forventet[i].fp);
    }
}

// The case name becomes part of the test name. GoogleTest accepts only letters, digits and
// underscores there, and each name must be unique within the suite.
INSTANTIATE_TEST_SUITE_P(
    Hold, RankingTest, ::testing::ValuesIn(tilfaelde), [](const auto& info) { return std::string(info.param.navn); });

// Starts from a running program with two men on the counter basis: A has KP 1 and B has KP 2, so
// the first computed tick must put row 2 ahead of row 1. All result cells read "0" until then.
struct RankingTimerTest : ::testing::Test {
    TestProgram p;
    void SetUp() override
    {
        p.started();
        p.engine().RankType = 1;
        skrivHold(p.editor(),
            { spillet("A", "1", { "1", "0", "0", "0", "0", "0" }),
                spillet("B", "1", { "2", "0", "0", "0", "0", "0" }) });
    }
    kv::TFKVSpillere& ed() { return p.editor(); }
    QString cell(int col, int row) { return ed().SGSpillere.cell(col, row); }
};

TEST_F(RankingTimerTest, TikkerHvert500msOgSletterOpdaterFlag)
{
    EXPECT_EQ(ed().RGRank.itemIndex(), 1);
    EXPECT_EQ(ed().LblTimer.caption(), QStringLiteral("Active"));
    p.app->FKVRangliste->OpdaterFlag = true;
    ed().TiOpdaterRank.start();
    // One millisecond short of the interval: the rank must still be the typed 0, and the next
    // millisecond brings the tick.
    p.clock.advance(499);
    EXPECT_EQ(cell(Rank, 1), QStringLiteral("0"));
    p.clock.advance(1);
    EXPECT_EQ(cell(Rank, 1), QStringLiteral("2"));
    EXPECT_EQ(cell(Rank, 2), QStringLiteral("1"));
    EXPECT_FALSE(p.app->FKVRangliste->OpdaterFlag);
    // Lifts A from KP 1 to 5, past B's 2, so the next tick has to swap the ranks as well as write
    // the KP.
    ed().SGSpillere.setCell(kv::Kol::V_S, 1, QStringLiteral("5"));
    p.clock.advance(500);
    EXPECT_EQ(cell(KP, 1), QStringLiteral("5"));
    EXPECT_EQ(cell(Rank, 1), QStringLiteral("1"));
}

// Ticks on a table and settings that the tick before left as they were are
// skipped; whatever changes, the next tick gives what a computed tick gives,
// and a refill asked for is still done.
TEST_F(RankingTimerTest, StilleTikSpringesOverMenIntetGaarTabt)
{
    // The counters are chosen so that the rank types disagree later on. Once B has 5 wins, B leads
    // by KP with 5 to 3, but A leads per FP with 3/1 = 300 against 5/4 = 125.
    skrivHold(ed(),
        { Spiller { "A", "1", { "3", "1", "0", "0", "0", "0" }, { "1", "1", "1" } },
            Spiller { "B", "1", { "2", "4", "0", "0", "0", "0" }, { "2", "2", "2" } } });
    p.engine().AntalHerrer = 10;
    p.engine().AntalDamer = 10;
    tk::StringGrid& g = ed().SGSpillere;
    // Rank, KP and FP of every row, as the table shows them or as a tick
    // on the table as it is would write them.
    auto vist = [&] {
        QStringList v;
        for (int r = 1; r <= ed().AntalSpillere(); ++r)
            v << g.cell(Rank, r) << g.cell(KP, r) << g.cell(FP, r);
        return v;
    };
    // Works out what a tick should write: copies the cells, ranks the copy with the settings of
    // the moment and leaves the grid alone. Each copied row begins at column 0, so the column
    // constants index it directly.
    auto beregnet = [&] {
        std::vector<QStringList> rows;
        for (int r = 1; r <= ed().AntalSpillere(); ++r) {
            QStringList row;
            for (int c = 0; c <= kv::Kol::Man_M; ++c)
                row << g.cell(c, r);
            rows.push_back(row);
        }
        const kv::TFKVmain& e = p.engine();
        kv::Rangering(rows,
            { ed().RGRank.itemIndex() == 0 ? kv::RankGrundlag::Indtastet : kv::RankGrundlag::Tilspillet, e.RankType,
                e.AntalHerrer, e.AntalDamer });
        QStringList v;
        for (const QStringList& row : rows)
            v << row[Rank] << row[KP] << row[FP];
        return v;
    };
    // Fills every column from Rank to Man_M, because an empty counter or place would be reported
    // as an invalid number instead of being ranked.
    auto spiller = [&](int r, const char* navn, const char* koen) {
        g.setCell(kv::Kol::Navn, r, QString::fromUtf8(navn));
        g.setCell(kv::Kol::Koen, r, QString::fromUtf8(koen));
        for (int c = Rank; c <= kv::Kol::Man_M; ++c)
            g.setCell(c, r, QStringLiteral("1"));
    };
    // The order matters, as each change builds on the ones before. The number of men and the
    // entered place count only once the basis is "Indtastet", and the number of women only after C
    // has been added. Removing A moves B from rank 2 to 1; removing B would leave the ranks of A
    // and C unchanged, and there would be nothing to follow.
    const std::pair<const char*, std::function<void()>> aendringer[] = {
        { "a counter", [&] { g.setCell(kv::Kol::V_S, 2, QStringLiteral("5")); } },
        { "a rank typed over", [&] { g.setCell(Rank, 1, QStringLiteral("7")); } },
        { "a KP typed over", [&] { g.setCell(KP, 2, QStringLiteral("99")); } },
        { "the ranking type", [&] { p.engine().RankType = 2; } },
        { "the rank basis", [&] { ed().RGRank.setItemIndex(0); } },
        { "the number of men", [&] { p.engine().AntalHerrer = 20; } },
        { "an entered place", [&] { g.setCell(kv::Kol::Man_S, 1, QStringLiteral("9")); } },
        { "a player added",
            [&] {
                g.setRowCount(4);
                spiller(3, "C", "2");
            } },
        { "the number of women", [&] { p.engine().AntalDamer = 30; } },
        { "a player removed", [&] { ed().SletSpillerRaekke(1); } },
    };
    ed().TiOpdaterRank.start();
    // Two ticks: the first computes, the second meets an unchanged table, so the changes below
    // start from the skipping state.
    p.clock.advance(1000);
    for (const auto& [navn, aendring] : aendringer) {
        SCOPED_TRACE(navn);
        aendring();
        // Must be taken after the change and before the clock moves, while the grid still shows
        // the old results.
        const QStringList forventet = beregnet();
        ASSERT_NE(vist(), forventet) << "a change the tick must follow";
        p.clock.advance(500);
        EXPECT_EQ(vist(), forventet);
        // Three more ticks on an unchanged table must leave the results as they are.
        p.clock.advance(1500);
        EXPECT_EQ(vist(), forventet);
    }
    // Nothing in the table or settings has changed since the last tick, so this shows that a
    // skipped calculation still serves a refill request.
    p.app->FKVRangliste->OpdaterFlag = true;
    p.clock.advance(500);
    EXPECT_FALSE(p.app->FKVRangliste->OpdaterFlag);
}

TEST_F(RankingTimerTest, ToggleStopperOgStarterBeregningen)
{
    ed().TiOpdaterRank.start();
    ed().BtnToggleTimer.click();
    EXPECT_EQ(ed().LblTimer.caption(), QStringLiteral("Inactive"));
    // Time for four ticks; B's KP would have become 2 on the first of them.
    p.clock.advance(2000);
    EXPECT_EQ(cell(KP, 2), QStringLiteral("0"));
    ed().BtnToggleTimer.click();
    EXPECT_EQ(ed().LblTimer.caption(), QStringLiteral("Active"));
    p.clock.advance(500);
    EXPECT_EQ(cell(KP, 2), QStringLiteral("2"));
}

TEST_F(RankingTimerTest, TomtHoldRoerIntetMenSletterOpdaterFlag)
{
    // A blank name in row 1 makes the team count as empty, although B still stands in row 2 and
    // would otherwise be ranked.
    ed().SGSpillere.setCell(kv::Kol::Navn, 1, QString());
    p.app->FKVRangliste->OpdaterFlag = true;
    ed().TiOpdaterRank.start();
    p.clock.advance(500);
    EXPECT_EQ(cell(Rank, 2), QStringLiteral("0"));
    EXPECT_FALSE(p.app->FKVRangliste->OpdaterFlag);
}

// A cell that fails is reported once, naming the player, the column and the
// value; the ticks after it stay quiet until the table changes or the
// organiser toggles the calculation, and run through once it is mended. The
// flag waits for a good tick.
TEST_F(RankingTimerTest, FejlVisesEnGangOgNaesteTikKoerer)
{
    struct Fejl {
        int grundlag, rankType, col;
        const char* tekst;
        const char* besked;
    };
    // Each bad cell needs a basis that reads its column: counters under 1, places and the typed FP
    // under 0. An FP of zero is reported for the two types that divide by it when it is written
    // "00" or "-0", while the plain "0" written as the repair below is accepted.
    for (const Fejl& f : {
             Fejl { 1, 1, kv::Kol::V_D, "x", "kolonne \"V_D\": \"x\" er ikke et gyldigt heltal" },
             Fejl { 1, 1, kv::Kol::T_M, "", "kolonne \"T_M\": \"\" er ikke" },
             Fejl { 0, 1, kv::Kol::Man_D, "1.5", "kolonne \"Man_D\": \"1.5\"" },
             Fejl { 0, 2, FP, "00", "kolonne \"FP\": Division med nul: FP \"00\"" },
             Fejl { 0, 3, FP, "-0", "kolonne \"FP\"" },
             Fejl { 0, 2, FP, "x", "kolonne \"FP\": \"x\"" },
         }) {
        SCOPED_TRACE(f.tekst);
        ed().RGRank.setItemIndex(f.grundlag);
        p.engine().RankType = f.rankType;
        ed().SGSpillere.setCell(f.col, 2, QString::fromUtf8(f.tekst));
        p.app->FKVRangliste->OpdaterFlag = true;
        ed().TiOpdaterRank.start();
        // The answer must be queued before the clock moves, because the report opens inside the
        // tick.
        p.dialogs.expectError();
        p.clock.advance(500);
        ASSERT_TRUE(p.dialogs.allAnswered());
        // The texts pile up over the rounds of the loop, so the newest one belongs to this case.
        const QString besked = p.dialogs.texts(tk::ScriptedDialogs::Kind::Error).last();
        EXPECT_TRUE(besked.startsWith(QStringLiteral("Spiller \"%1\", ").arg(cell(kv::Kol::Navn, 2))))
            << besked.toStdString();
        EXPECT_TRUE(besked.contains(QString::fromUtf8(f.besked))) << besked.toStdString();
        p.clock.advance(5000); // the same table: no new report
        // The organiser acts: the failure is told again.
        ed().BtnToggleTimer.click();
        ed().BtnToggleTimer.click();
        p.dialogs.expectError();
        p.clock.advance(500);
        ASSERT_TRUE(p.dialogs.allAnswered());
        // Another cell changes, the bad one stays: told again.
        ed().SGSpillere.setCell(kv::Kol::DMakker, 1, ed().SGSpillere.cell(kv::Kol::DMakker, 1) + u'7');
        p.dialogs.expectError();
        p.clock.advance(500);
        ASSERT_TRUE(p.dialogs.allAnswered());
        // Still up after the failed ticks, so the refill asked for at the start of the round is
        // not lost.
        EXPECT_TRUE(p.app->FKVRangliste->OpdaterFlag);
        ed().SGSpillere.setCell(f.col, 2, QStringLiteral("0"));
        p.clock.advance(500);
        // B leads after each repair: on the counters with 2 against 1, and on the entered places
        // because its place of 0 gives a higher KP than A's 999.
        EXPECT_EQ(cell(Rank, 2), QStringLiteral("1"));
        EXPECT_FALSE(p.app->FKVRangliste->OpdaterFlag);
        ed().TiOpdaterRank.stop();
    }
}

// Ticks that come while a report waits for the user add no reports.
TEST_F(RankingTimerTest, FejlHoberSigIkkeOpMensBeskedenVenter)
{
    ed().SGSpillere.setCell(kv::Kol::V_S, 1, QStringLiteral("x"));
    ed().TiOpdaterRank.start();
    // The callback lets four intervals pass while the report is open. One answer is queued, so
    // these ticks must not bring a second report.
    p.dialogs.expectError([&] { p.clock.advance(2000); });
    p.clock.advance(500);
    // A change of the settings is worth a new report.
    p.engine().RankType = 2;
    p.dialogs.expectError();
    p.clock.advance(500);
    // The report for the new rank type has been given, so this tick on the same bad cell stays
    // quiet.
    p.clock.advance(500);
}

} // namespace
