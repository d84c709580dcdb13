// What an evening is, apart from any screen: the text of a place, the kind
// of a court, the player table's rows and the rounds of an evening.
#include <gtest/gtest.h>

#include "evening/Evening.h"
#include "evening/EveningRounds.h"
#include "evening/MatchKind.h"
#include "evening/Place.h"
#include "evening/PlayerTable.h"
#include "toolkit/Failure.h"
#include "toolkit/StringGrid.h"

namespace {

using namespace kv;

TEST(Place, ReadsNameAndResultAndKeepsWhatFollowsTheName)
{
    struct Case {
        const char* text;
        const char* name;
        bool booked;
        const char* result;
        const char* renamed; // to "Ny"
    } cases[] = {
        { "", "", false, "", "Ny" },
        { "Anna", "Anna", false, "", "Ny" },
        { "Anna: 2", "Anna", true, "2", "Ny: 2" },
        // What result entry never writes is kept as it stands; the result is
        // the one character two past the ':'.
        { "Anna: 12", "Anna", true, "1", "Ny: 12" },
        { "Anna:5", "Anna", true, "", "Ny:5" },
        { "Anna: 1: 0", "Anna", true, "1", "Ny: 1: 0" },
        { ": 1", "", true, "1", "Ny: 1" },
        { "Åse Ølund: 0", "Åse Ølund", true, "0", "Ny: 0" },
    };
    for (const Case& c : cases) {
        const Place place = Place::read(QString::fromUtf8(c.text));
        EXPECT_EQ(place.name(), QString::fromUtf8(c.name)) << c.text;
        EXPECT_EQ(place.booked(), c.booked) << c.text;
        EXPECT_EQ(place.result(), QString::fromUtf8(c.result)) << c.text;
        EXPECT_EQ(place.renamedText(QStringLiteral("Ny")), QString::fromUtf8(c.renamed)) << c.text;
        EXPECT_EQ(place.text(), QString::fromUtf8(c.text)) << c.text;
    }
    EXPECT_EQ(Place::bookedText(QStringLiteral("Anna"), QStringLiteral("2")), QStringLiteral("Anna: 2"));
}

// The three rules side by side on the same courts: each decides for its
// own purpose, and they differ where that purpose needs it.
TEST(MatchKind, EachRuleTellsTheKindOfTheSameCourtsItsOwnWay)
{
    using K = MatchKind;
    struct Case {
        QStringList genders; // of the players on the court; "" a name not in the team
        K resultEntry, board, fairness;
    } cases[] = {
        { { "1", "1" }, K::Single, K::Single, K::Single },
        { { "2", "2" }, K::Single, K::Single, K::Single },
        { { "1", "2" }, K::OddPlayers, K::None, K::Single },
        { { "1", "1", "1", "1" }, K::Double, K::Double, K::Double },
        { { "2", "2", "2", "2" }, K::Double, K::Double, K::Double },
        { { "1", "2", "1", "2" }, K::Mix, K::Mix, K::Mix },
        { { "2" }, K::Double, K::None, K::None }, // a lone woman: 2 x 2
        { { "1" }, K::None, K::None, K::None },
        { { "1", "1", "1" }, K::None, K::None, K::None },
        { { "1", "1", "1", "2" }, K::None, K::None, K::Double },
        { { "1", "", "2", "2" }, K::None, K::None, K::Double },
        { { "1", "1", "3" }, K::None, K::None, K::None },
        { {}, K::None, K::None, K::None },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.genders.join(u',').toStdString());
        std::vector<int32_t> codes; // a name not in the team has no row, so no code
        for (const QString& g : c.genders)
            if (!g.isEmpty())
                codes.push_back(g.toInt());
        EXPECT_EQ(kindForResultEntry(codes), c.resultEntry);
        EXPECT_EQ(kindForBoard(c.genders), c.board);
        EXPECT_EQ(kindForFairness(c.genders), c.fairness);
    }
    // Result entry's sum is a signed 16-bit number: 65538 = 2 (mod 65536).
    EXPECT_EQ(kindForResultEntry({ 256, 1, 1 }), K::Single);
    EXPECT_EQ(matchKindText(K::OddPlayers), QStringLiteral("Oversidder"));
    EXPECT_EQ(matchKindText(K::None), QString());
}

TEST(PlayerTable, FindsPlayersByNameAndReadsTheirCells)
{
    tk::StringGrid grid(nullptr, QStringLiteral("SGSpillere"));
    auto player = [](const char* name, const char* gender, const char* rank) {
        std::vector<QString> cells(LinjerPrSpiller, QStringLiteral("0"));
        cells[Kol::Navn - 1] = QString::fromUtf8(name);
        cells[Kol::Koen - 1] = QString::fromUtf8(gender);
        cells[Kol::Rank - 1] = QString::fromUtf8(rank);
        return cells;
    };
    fillPlayerTable(grid, { player("Anna", "2", "1"), player("Bo", "1", "x"), player("Anna", "1", "2") });
    const PlayerTable table(grid);
    ASSERT_EQ(table.count(), 3);
    EXPECT_EQ(grid.cell(Kol::Nr, 3), QStringLiteral("3"));
    EXPECT_EQ(grid.cell(Kol::Koen, 0), SpillerOverskrifter()[Kol::Koen - 1]);
    // Where several rows carry a name, the last one is the player.
    EXPECT_EQ(table.rowsNamed(QStringLiteral("Anna")), (std::vector<int> { 1, 3 }));
    EXPECT_EQ(table.lastRowNamed(QStringLiteral("Anna")), 3);
    EXPECT_EQ(table.lastRowNamed(QStringLiteral("anna")), 0);
    EXPECT_EQ(table.lastRowNamed(QString()), 0); // the empty name names nobody
    EXPECT_TRUE(table.rowsNamed(QString()).empty());
    EXPECT_EQ(table.row(3).genderCode(), 1);
    EXPECT_EQ(table.row(1).shares(), (std::array<int32_t, 3> { 0, 0, 0 }));
    EXPECT_THROW(table.row(2).rank(), tk::ConvertError);
    // The file's lines are the cells of columns 1..20, player by player.
    const QStringList lines = table.fileLines();
    ASSERT_EQ(lines.size(), 3 * LinjerPrSpiller);
    EXPECT_EQ(lines[LinjerPrSpiller + Kol::Navn - 1], QStringLiteral("Bo"));
}

TEST(EveningRounds, ReadsTheShownCourtsOfEachRoundWithItsPublishedSitOuts)
{
    EveningRounds rounds;
    rounds.add();
    rounds.add();
    rounds.add(); // a fourth round, created and empty
    RoundCourts& r1 = rounds.at(0);
    r1.courts = 2;
    const QStringList round1[] = { { "Anna: 2", "Bo: 2", "Carl: 1", "Dorte: 1" }, { "Erik", "", "Finn", "" } };
    for (int c = 0; c < 2; ++c)
        for (int row = 0; row < 4; ++row)
            r1.setPlace(c, row, round1[c][row]);
    r1.setPlace(2, 0, QStringLiteral("Cut off")); // beyond the court count: never played
    r1.sitOuts = { "Hans" };
    rounds.at(1).setPlace(0, 0, QStringLiteral("Hidden")); // a court count of 0 shows none
    rounds.at(2).courts = 1;
    rounds.at(2).setPlace(0, 2, QStringLiteral("Gitte"));
    rounds.at(2).sitOuts = { "Anna", "Bo" };
    rounds.setCurrent(1);

    const Evening evening = rounds.evening();
    EXPECT_EQ(evening.current, 1);
    ASSERT_EQ(evening.rounds.size(), 4u);
    EXPECT_EQ(evening.rounds[3].number, 4);
    const EveningRound& first = evening.rounds[0];
    EXPECT_EQ(first.number, 1);
    EXPECT_EQ(first.sitOuts, QStringList { "Hans" });
    ASSERT_EQ(first.courts.size(), 2u);
    const Court& double1 = first.courts[0];
    EXPECT_EQ(double1.names(Side::A), (QStringList { "Anna", "Bo" }));
    EXPECT_EQ(double1.players(), (QStringList { "Anna", "Bo", "Carl", "Dorte" }));
    EXPECT_EQ(double1.result(Side::A), QStringLiteral("2"));
    EXPECT_EQ(double1.result(Side::B), QStringLiteral("1"));
    const Court& single = first.courts[1];
    EXPECT_EQ(single.number, 2);
    EXPECT_EQ(single.names(Side::B), QStringList { "Finn" });
    EXPECT_EQ(single.result(Side::A), QString());
    EXPECT_TRUE(evening.rounds[1].courts.empty());
    // The third round: one court with only side B placed.
    ASSERT_EQ(evening.rounds[2].courts.size(), 1u);
    EXPECT_FALSE(evening.rounds[2].courts[0].empty());
    EXPECT_TRUE(evening.rounds[2].courts[0].names(Side::A).isEmpty());
    // The current round (the second) left out.
    const std::vector<EveningRound> others = evening.otherRounds();
    ASSERT_EQ(others.size(), 3u);
    EXPECT_EQ(others[0].number, 1);
    EXPECT_EQ(others[1].number, 3);
}

// Places never written read as empty, and an emptied place is as one never
// written; the current round stays within the rounds there are.
TEST(EveningRounds, PlacesAndTheCurrentRound)
{
    EveningRounds rounds;
    RoundCourts& r = rounds.at(0);
    EXPECT_EQ(r.place(11, 3), QString());
    EXPECT_EQ(r.place(-1, 0), QString());
    r.setPlace(11, 3, QStringLiteral("Beyond")); // one past the last court
    r.setPlace(0, 4, QStringLiteral("No row")); // a court has four places
    EXPECT_EQ(r.columns(), 12);
    EXPECT_EQ(r.place(11, 3), QStringLiteral("Beyond"));
    EXPECT_EQ(r.place(0, 4), QString());
    r.setPlace(11, 3, QString());
    EXPECT_TRUE(r.empty());
    EXPECT_EQ(r, RoundCourts {});

    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(rounds.add(), i + 1);
    EXPECT_EQ(rounds.count(), 12);
    EXPECT_EQ(rounds.current(), 0);
    EXPECT_EQ(rounds.firstShown(), 0);
    rounds.setCurrent(2);
    EXPECT_EQ(rounds.firstShown(), 0);
    rounds.setCurrent(20);
    EXPECT_EQ(rounds.current(), 11);
    EXPECT_EQ(rounds.firstShown(), 8);
    rounds.assign({}, 3);
    EXPECT_EQ(rounds.count(), 1);
    EXPECT_EQ(rounds.current(), 0);
}

} // namespace
