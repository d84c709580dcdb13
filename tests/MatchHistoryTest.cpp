/*
 * Checks that the text of a match list is turned back into evenings, rounds and matches. One test
 * plays two rounds on the front page, closes it and reads the file it wrote; the other hands lines
 * straight to parseMatchList. The list runs backwards: matches stand above the RUNDE line that
 * closes them, the last round comes first, and the date between two rules ends the evening. A
 * match therefore belongs to the next round line below it.
 */
#include <QFile>

#include "TestProgram.h"
#include "ranking/MatchHistory.h"

namespace {

using kv::history::parseMatchList;

const QString Sep = QStringLiteral("---------------------------------");

TEST(MatchHistory, AnEveningWrittenByTheProgramReadsBackAsItsCourts)
{
    TestProgram p;
    p.started();
    p.newTemplateTeam();
    auto& f = p.front();
    f.SEBaner.setValue(2);
    const QStringList r1 { "Anne: 2", "Bo: 2", "Carl: 1", "Dorte: 1" };
    // Rows 0 and 1 are side A and rows 2 and 3 side B; the number after the colon is the player's
    // result.
    for (int row = 0; row < 4; ++row)
        f.AktGrid->setCell(0, row, r1[row]);
    // One name on each side makes a singles match, which is why players() gives 2 further down.
    f.AktGrid->setCell(1, 0, QStringLiteral("Erik"));
    f.AktGrid->setCell(1, 2, QStringLiteral("Finn: 0"));
    f.BtnNyRunde.setEnabled(true);
    f.BtnNyRunde.click();
    // Only the second place of each side is filled; the match must still be read with one name a
    // side.
    f.AktGrid->setCell(0, 1, QStringLiteral("Gitte"));
    f.AktGrid->setCell(0, 3, QStringLiteral("Bo"));
    ASSERT_TRUE(f.close());

    const auto evenings = kv::history::readMatchList(p.path(QStringLiteral("Kampliste_Klub.txt")));
    ASSERT_EQ(evenings.size(), 1u);
    const auto& rounds = evenings[0].rounds;
    // Index 0 is round 2, because the file has the last round first.
    ASSERT_EQ(rounds.size(), 2u);
    EXPECT_EQ(rounds[0].number, 2);
    ASSERT_EQ(rounds[0].matches.size(), 1u);
    EXPECT_EQ(rounds[0].matches[0].sideA, QStringList { "Gitte" });
    EXPECT_EQ(rounds[0].matches[0].sideB, QStringList { "Bo" });
    EXPECT_EQ(rounds[0].matches[0].scoreA, QString());
    EXPECT_EQ(rounds[1].number, 1);
    ASSERT_EQ(rounds[1].matches.size(), 2u);
    EXPECT_EQ(rounds[1].matches[0].sideA, (QStringList { "Anne", "Bo" }));
    EXPECT_EQ(rounds[1].matches[0].sideB, (QStringList { "Carl", "Dorte" }));
    EXPECT_EQ(rounds[1].matches[0].scoreA, QStringLiteral("2"));
    EXPECT_EQ(rounds[1].matches[0].scoreB, QStringLiteral("1"));
    EXPECT_EQ(rounds[1].matches[1].players(), 2);
    EXPECT_FALSE(evenings[0].date.isEmpty());

    const auto played = kv::history::roundsPlayed(evenings);
    // Bo played in both rounds, once with a result after his name and once without, and is counted
    // under the bare name. An unknown name gives 0.
    EXPECT_EQ(played.value(QStringLiteral("Bo")), 2);
    EXPECT_EQ(played.value(QStringLiteral("Anne")), 1);
    EXPECT_EQ(played.value(QStringLiteral("Nobody")), 0);
}

TEST(MatchHistory, ReadingIsLenientAndKeepsEveningsApart)
{
    const QStringList lines {
        "A - B : 1 - 0", "RUNDE 1", Sep, "01-12-2026", Sep, "", "noise that is no match", "C/D - E/F :  - ", "RUNDE 2",
        "G - H : 2 - 2", "RUNDE 1", Sep, "08-12-2026", Sep, "",
        "X - Y : 1 - 0", // not closed by a round line: dropped
        Sep, "15-12-2026", Sep, "", "I - J : 0 - 1", "RUNDE 1", // cut off before its footer: still counted
    };
    const auto evenings = parseMatchList(lines);
    // The date 01-12 closes the first evening and 08-12 the second. X - Y has no round line, so
    // the footer of 15-12 closes an evening without rounds, which is not kept. I - J follows it
    // and becomes the third, with an empty date.
    ASSERT_EQ(evenings.size(), 3u);
    EXPECT_EQ(evenings[0].date, QStringLiteral("01-12-2026"));
    EXPECT_EQ(evenings[1].date, QStringLiteral("08-12-2026"));
    ASSERT_EQ(evenings[1].rounds.size(), 2u);
    ASSERT_EQ(evenings[1].rounds[0].matches.size(), 1u);
    EXPECT_EQ(evenings[1].rounds[0].matches[0].sideB, (QStringList { "E", "F" }));
    EXPECT_EQ(evenings[1].rounds[0].matches[0].scoreA, QString());
    EXPECT_EQ(evenings[2].date, QString());
    ASSERT_EQ(evenings[2].rounds.size(), 1u);
    ASSERT_EQ(evenings[2].rounds[0].matches.size(), 1u);
    EXPECT_EQ(evenings[2].rounds[0].matches[0].sideA, QStringList { "I" });
    EXPECT_EQ(kv::history::roundsPlayed(evenings).value(QStringLiteral("X")), 0);
}

} // namespace
