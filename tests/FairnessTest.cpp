// How the draw treated each player, on small evenings and seasons whose
// figures are worked out by hand.
#include <gtest/gtest.h>

#include "ranking/Fairness.h"

namespace {

using namespace kv::fairness;
using kv::MatchKind;

const QString Sep = QStringLiteral("---------------------------------");

// Gender "1" a man, "2" a woman; wishes %S/%D/%M. Hans's wishes add up to
// 90: a third each. Zoe, who turns up on the courts, is not in the team.
std::vector<Player> team()
{
    return {
        { "Anne", "2", { 0, 50, 50 } },
        { "Bo", "1", { 20, 50, 30 } },
        { "Carl", "1", { 20, 50, 30 } },
        { "Dorte", "2", { 0, 50, 50 } },
        { "Erik", "1", { 100, 0, 0 } },
        { "Finn", "1", { 50, 50, 0 } },
        { "Gitte", "2", { 34, 33, 33 } },
        { "Hans", "1", { 30, 30, 30 } },
    };
}

// Three rounds: a mixed double and a single, then a double of three men and
// a woman and a women's single, then the odd man and woman's shared court
// and Erik against Zoe. Erik was moved from the sit-out list onto a court:
// he played. A fourth round's courts were reset after its draw: its list
// counts for nothing.
// A court as the grid holds it: side A's places (rows 0 and 1), then side
// B's (rows 2 and 3); a single leaves the second place of each side empty.
kv::Court court(const QStringList& a, const QStringList& b)
{
    return { 1, { a.value(0), a.value(1), b.value(0), b.value(1) } };
}

std::vector<kv::EveningRound> evening()
{
    return {
        { 1, { court({ "Anne", "Bo" }, { "Carl", "Dorte" }), court({ "Erik" }, { "Finn" }) }, { "Gitte" } },
        { 2, { court({ "Bo", "Carl" }, { "Erik", "Gitte" }), court({ "Anne" }, { "Dorte" }) }, { "Finn" } },
        { 3, { court({ "Anne" }, { "Bo" }), court({ "Erik" }, { "Zoe" }) }, { "Carl", "Dorte", "Erik" } },
        { 4, { court({}, {}), court({}, {}) }, { "Hans", "Gitte" } },
    };
}

// Two evenings as the match list holds them, last round first. In the
// second, Gitte/Dorte against Erik/Hans is a mix: two men and two women,
// however they stand.
std::vector<kv::history::Evening> season()
{
    return kv::history::parseMatchList({
        "Anne/Bo - Carl/Dorte : 2 - 1",
        "Erik - Finn : 2 - 0",
        "RUNDE 2",
        "Anne - Dorte : 1 - 2",
        "Bo/Carl - Erik/Finn :  - ",
        "RUNDE 1",
        Sep,
        "01-09-2026",
        Sep,
        "",
        "Anne - Bo : 2 - 0",
        "Gitte/Zoe - Carl/Erik : 1 - 2",
        "RUNDE 3",
        "Carl - Erik : 0 - 2",
        "RUNDE 2",
        "Gitte/Dorte - Erik/Hans : 2 - 1",
        "RUNDE 1",
        Sep,
        "08-09-2026",
        Sep,
        "",
    });
}

struct Expected {
    const char* name;
    int evenings, present, played, satOut, single, dbl, mix;
    std::optional<double> deviation; // in ninths of a percentage point
};

void expectTally(const Tally& t, const Expected& e, const char* what)
{
    SCOPED_TRACE(std::string(what) + " " + e.name);
    EXPECT_EQ(t.evenings, e.evenings);
    EXPECT_EQ(t.present, e.present);
    EXPECT_EQ(t.played, e.played);
    EXPECT_EQ(t.satOut, e.satOut);
    EXPECT_EQ(t.matches, (PerKind { e.single, e.dbl, e.mix }));
}

void expectDeviation(const std::optional<double>& actual, const Expected& e)
{
    SCOPED_TRACE(e.name);
    ASSERT_EQ(actual.has_value(), e.deviation.has_value());
    if (actual) {
        EXPECT_NEAR(*actual, *e.deviation / 9, 1e-9);
    }
}

TEST(Fairness, TheEveningCountsRoundsOnCourtsAndInTheSitOutLists)
{
    const Report report = computeReport(team(), evening(), {});
    // Deviation: realised shares against wished ones, e.g. Anne played two
    // singles and a mix (67/0/33) wishing 0/50/50: (67 + 50 + 17) / 3 =
    // 44.4 = 400/9. Gitte one double (0/100/0) wishing 34/33/33:
    // (34 + 67 + 33) / 3 = 402/9.
    const Expected expected[] = {
        { "Anne", 0, 3, 3, 0, 2, 0, 1, 400 }, { "Bo", 0, 3, 3, 0, 1, 1, 1, 100 }, // 33/33/33 against 20/50/30
        { "Carl", 0, 3, 2, 1, 0, 1, 1, 120 }, // 0/50/50 against 20/50/30
        { "Dorte", 0, 3, 2, 1, 1, 0, 1, 300 }, // 50/0/50 against 0/50/50
        { "Erik", 0, 3, 3, 0, 2, 1, 0, 200 }, // 67/33/0 against 100/0/0
        { "Finn", 0, 2, 1, 1, 1, 0, 0, 300 }, // 100/0/0 against 50/50/0
        { "Gitte", 0, 2, 1, 1, 0, 1, 0, 402 }, { "Hans", 0, 0, 0, 0, 0, 0, 0, std::nullopt }, // never there
    };
    ASSERT_EQ(report.rows.size(), std::size(expected)); // Zoe is left out
    for (size_t i = 0; i < std::size(expected); ++i) {
        const Row& row = report.rows[i];
        EXPECT_EQ(row.name, QString::fromUtf8(expected[i].name));
        expectTally(row.evening, expected[i], "evening");
        expectDeviation(row.eveningDeviation, expected[i]);
        EXPECT_EQ(row.season.present, 0);
        EXPECT_FALSE(row.seasonDeviation);
    }
    // Present three rounds: Anne, Bo and Erik sat out none, Carl and Dorte
    // one; present two: Finn and Gitte one each.
    EXPECT_EQ(report.summary.eveningSpread, 1);
    // The seven players who played: (400+100+120+300+200+300+402)/9 / 7.
    ASSERT_TRUE(report.summary.eveningDeviation);
    EXPECT_NEAR(*report.summary.eveningDeviation, 1822.0 / 63, 1e-9);
    EXPECT_EQ(report.summary.seasonSpread, 0);
    EXPECT_FALSE(report.summary.seasonDeviation);
    EXPECT_EQ(report.summary.seasonEvenings, 0);
}

TEST(Fairness, TheSeasonCountsAPlayerPresentInEveryRoundOfAnEveningHePlayedIn)
{
    const Report report = computeReport(team(), {}, season());
    // The first evening has two rounds, the second three. Dorte played both
    // rounds of the first and one of the second: present 5, sat out 2;
    // single, mix, mix (33/0/67 against 0/50/50): (33 + 50 + 17) / 3 =
    // 300/9. Erik played all five: 40/40/20 against 100/0/0: 360/9. Hans
    // one mix (0/0/100) against a third each: (33 + 33 + 67) / 3 = 400/9.
    const Expected expected[] = {
        { "Anne", 2, 5, 3, 2, 2, 0, 1, 400 },
        { "Bo", 2, 5, 3, 2, 1, 1, 1, 100 },
        { "Carl", 2, 5, 4, 1, 1, 2, 1, 30 }, // 25/50/25 against 20/50/30
        { "Dorte", 2, 5, 3, 2, 1, 0, 2, 300 },
        { "Erik", 2, 5, 5, 0, 2, 2, 1, 360 },
        { "Finn", 1, 2, 2, 0, 1, 1, 0, 0 }, // 50/50/0 as wished
        { "Gitte", 1, 3, 2, 1, 0, 1, 1, 204 }, // 0/50/50 against 34/33/33
        { "Hans", 1, 3, 1, 2, 0, 0, 1, 400 },
    };
    ASSERT_EQ(report.rows.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const Row& row = report.rows[i];
        EXPECT_EQ(row.name, QString::fromUtf8(expected[i].name));
        expectTally(row.season, expected[i], "season");
        expectDeviation(row.seasonDeviation, expected[i]);
    }
    // Present five rounds: Erik sat out none, Anne, Bo and Dorte two.
    EXPECT_EQ(report.summary.seasonSpread, 2);
    ASSERT_TRUE(report.summary.seasonDeviation);
    EXPECT_NEAR(*report.summary.seasonDeviation, 1794.0 / 72, 1e-9);
    EXPECT_EQ(report.summary.seasonEvenings, 2);
}

// A pair met again counts for both its players; meetings on different
// evenings are no repeat.
TEST(Fairness, PartnersAndOpponentsMetAgainCountWithinEachEvening)
{
    const std::vector<kv::EveningRound> tonight {
        { 1, { court({ "Anne", "Bo" }, { "Carl", "Dorte" }) }, {} },
        { 2, { court({ "Anne", "Bo" }, { "Erik", "Gitte" }) }, {} },
        { 3, { kv::Court { 1, { "Bo: 2", "Anne", "Carl", "Zoe" } } }, {} },
    };
    const auto lastTwo = kv::history::parseMatchList(
        { "Anne/Bo - Carl/Dorte : 2 - 1", "RUNDE 1", Sep, "01-02-2025", Sep, "", "Erik - Finn : - ", "RUNDE 2",
            "Anne/Bo - Carl/Dorte : - ", "Erik - Finn : - ", "RUNDE 1", Sep, "08-02-2025", Sep, "" });
    const Report report = computeReport(team(), tonight, lastTwo);
    struct Again {
        const char* name;
        int eveningPartners, eveningOpponents, seasonPartners, seasonOpponents;
    };
    const Again expected[] = {
        { "Anne", 2, 1, 0, 0 }, // Bo three times; Carl twice
        { "Bo", 2, 1, 0, 0 },
        { "Carl", 0, 2, 0, 0 }, // Anne and Bo twice
        { "Dorte", 0, 0, 0, 0 },
        { "Erik", 0, 0, 0, 1 }, // Finn twice on the second evening
        { "Finn", 0, 0, 0, 1 },
        { "Gitte", 0, 0, 0, 0 },
        { "Hans", 0, 0, 0, 0 },
    };
    ASSERT_EQ(report.rows.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const Row& row = report.rows[i];
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(row.evening.partnersAgain, expected[i].eveningPartners);
        EXPECT_EQ(row.evening.opponentsAgain, expected[i].eveningOpponents);
        EXPECT_EQ(row.season.partnersAgain, expected[i].seasonPartners);
        EXPECT_EQ(row.season.opponentsAgain, expected[i].seasonOpponents);
    }
    // Pairs: Anne and Bo as partners twice again; Anne-Carl and Bo-Carl.
    EXPECT_EQ(report.summary.eveningPartnersAgain, 2);
    EXPECT_EQ(report.summary.eveningOpponentsAgain, 2);
    EXPECT_EQ(report.summary.seasonPartnersAgain, 0);
    EXPECT_EQ(report.summary.seasonOpponentsAgain, 1);
}

TEST(Fairness, TheKindOfACourtFollowsTheGendersOfItsPlayers)
{
    // M men, W women, U a name not in the team.
    auto gender = [](const QString& name) {
        return name.startsWith(u'M') ? QStringLiteral("1") : name.startsWith(u'W') ? QStringLiteral("2") : QString();
    };
    struct Case {
        QStringList a, b;
        MatchKind kind;
    } cases[] = {
        { { "M1" }, { "M2" }, MatchKind::Single },
        { { "W1" }, { "W2" }, MatchKind::Single },
        { { "M1" }, { "W1" }, MatchKind::Single }, // the odd man and woman's court
        { { "M1", "M2" }, { "M3", "M4" }, MatchKind::Double },
        { { "W1", "W2" }, { "W3", "W4" }, MatchKind::Double },
        { { "M1", "W1" }, { "M2", "W2" }, MatchKind::Mix },
        { { "M1", "M2" }, { "W1", "W2" }, MatchKind::Mix },
        { { "M1", "M2" }, { "M3", "W1" }, MatchKind::Double },
        { { "M1", "U1" }, { "W1", "W2" }, MatchKind::Double },
        { { "M1" }, {}, MatchKind::None },
        { { "M1", "M2" }, { "W1" }, MatchKind::None },
    };
    for (const Case& c : cases)
        EXPECT_EQ(kindOf(c.a, c.b, gender), c.kind)
            << c.a.join(u'/').toStdString() << " - " << c.b.join(u'/').toStdString();
}

TEST(Fairness, OneRowPerNameWithTheLastPlayersGenderAndWishes)
{
    const std::vector<Player> players { { "Anne", "2", { 0, 50, 50 } }, { "", "1", { 0, 0, 0 } },
        { "Bo", "1", { 0, 0, 0 } }, { "Anne", "1", { 100, 0, 0 } } };
    // Anne counts as a man: with Bo and two women a mix; and her wish is
    // all singles: (100 + 0 + 100) / 3 away. Bo has no wish at all.
    const Report report = computeReport(players, { { 1, { court({ "Anne", "Bo" }, { "W1", "W2" }) }, {} } }, {});
    ASSERT_EQ(report.rows.size(), 2u);
    EXPECT_EQ(report.rows[0].name, QStringLiteral("Anne"));
    EXPECT_EQ(report.rows[0].gender, QStringLiteral("1"));
    EXPECT_EQ(report.rows[0].evening.matches, (PerKind { 0, 1, 0 }));
    ASSERT_TRUE(report.rows[0].eveningDeviation);
    EXPECT_NEAR(*report.rows[0].eveningDeviation, 200.0 / 3, 1e-9);
    EXPECT_FALSE(report.rows[1].eveningDeviation);
}

TEST(Fairness, TheCsvHasAHeaderRowAndARowPerPlayer)
{
    Report report;
    Row row;
    row.name = QStringLiteral("Søren \"Smash\", jr.");
    row.gender = QStringLiteral("1");
    row.wish = { 20, 50, 30 };
    row.evening = { 0, 3, 2, 1, { 1, 0, 1 }, 1, 2 };
    row.eveningDeviation = 40.0 / 3;
    report.rows.push_back(row);
    const QList<QByteArray> lines = toCsv(report).split('\n');
    ASSERT_EQ(lines.size(), 3); // two lines, each ended by CR LF
    EXPECT_EQ(lines[2], QByteArray());
    EXPECT_EQ(lines[0],
        QStringLiteral("Navn,Køn,Ønske %S,Ønske %D,Ønske %M,"
                       "Aften Til stede,Aften Spillet,Aften Sad over,Aften Single,Aften Double,Aften Mix,"
                       "Aften %S,Aften %D,Aften %M,Aften Afvigelse,Aften Makkere igen,Aften Modstandere igen,"
                       "Sæson Aftener,Sæson Til stede,Sæson Spillet,Sæson Sad over,Sæson Single,Sæson Double,"
                       "Sæson Mix,Sæson %S,Sæson %D,Sæson %M,Sæson Afvigelse,Sæson Makkere igen,"
                       "Sæson Modstandere igen\r")
            .toUtf8());
    // Quoted where it holds a comma or a quote; no season yet: its shares
    // and deviation are empty.
    EXPECT_EQ(lines[1],
        QStringLiteral(
            "\"Søren \"\"Smash\"\", jr.\",H,20,50,30,3,2,1,1,0,1,50.0,0.0,50.0,13.3,1,2,0,0,0,0,0,0,0,,,,,0,0\r")
            .toUtf8());
}

} // namespace
