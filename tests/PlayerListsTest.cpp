// A player stands in one list of the front page at a time: the men's and
// women's lists hold only those not taking part, and the active list never
// holds a name twice, whatever brought it there.
#include "GeneratorTestSupport.h"
#include "evening/PlayerTable.h"
#include "toolkit/TextFile.h"

namespace {

using namespace kv;

class PlayerLists : public ::testing::Test {
protected:
    void SetUp() override
    {
        p.started();
        fyldHold(p, testHold(3, 3));
        f().OpdaterSpillerListe();
        f().SEBaner.setValue(2);
    }
    TFKVForside& f() { return p.front(); }
    void doubleClick(tk::ListBox& list, const char* name)
    {
        list.setItemIndex(list.indexOf(QString::fromUtf8(name)));
        if (&list == &f().LBHerrer)
            f().LBHerrerDblClick();
        else
            f().LBDamerDblClick();
    }
    TestProgram p;
};

TEST_F(PlayerLists, AfterADialogClosesTheGenderListsHoldOnlyThoseNotTakingPart)
{
    doubleClick(f().LBHerrer, "H1");
    doubleClick(f().LBHerrer, "H2");
    doubleClick(f().LBDamer, "D1");
    // H2 on a court by hand, D2 sitting out.
    f().LBAktSpillere.setItemIndex(f().LBAktSpillere.indexOf(QStringLiteral("H2")));
    f().SGRunde1DragDrop(f().SGRunde1, f().LBAktSpillere, 2, 2);
    ASSERT_EQ(f().SGRunde1.cell(0, 0), QStringLiteral("H2"));
    f().LBOversiddere.add(QStringLiteral("D2"));

    f().FormActivate(); // what every close of a dialog over the page runs
    EXPECT_EQ(f().LBHerrer.items(), QStringList { "H3" });
    EXPECT_EQ(f().LBDamer.items(), QStringList { "D3" });
    EXPECT_EQ(p.engine().ClbSpillere.count(), 6); // the engine still knows the whole team
    EXPECT_EQ(p.engine().AntalHerrer + p.engine().AntalDamer, 6);
}

TEST_F(PlayerLists, AMoveIntoTheActiveListNeverDuplicates)
{
    doubleClick(f().LBHerrer, "H1");
    // A stale entry of an active player in the men's list, double clicked.
    f().LBHerrer.add(QStringLiteral("H1"));
    doubleClick(f().LBHerrer, "H1");
    EXPECT_EQ(f().LBAktSpillere.items(), QStringList { "H1" });
    EXPECT_EQ(f().LBHerrer.indexOf(QStringLiteral("H1")), -1);
    // Dragged back from stroke training: the mark goes, the player stays once.
    f().LBAktSpillere.setItemIndex(0);
    f().LBAktSpillereDblClick();
    ASSERT_EQ(f().LBSlagTr.items(), QStringList { "H1" });
    f().LBSlagTr.setItemIndex(0);
    f().LBAktSpillereDragDrop(f().LBSlagTr, 0, 0);
    EXPECT_EQ(f().LBAktSpillere.items(), QStringList { "H1" });
    EXPECT_TRUE(f().LBSlagTr.items().isEmpty());
    // The active list dropped onto itself stays as it was.
    f().LBAktSpillere.setItemIndex(0);
    f().LBAktSpillereDragDrop(f().LBAktSpillere, 0, 0);
    EXPECT_EQ(f().LBAktSpillere.items(), QStringList { "H1" });
}

TEST_F(PlayerLists, AGamePlanNamingAPlayerTwiceMakesHimActiveOnce)
{
    const QString team = p.path(QStringLiteral("Klub.lsf"));
    tk::writeTextLines(team, newTeamTemplate()); // Dame1, Dame2, Herre1, Herre2
    const QString plan = p.path(QStringLiteral("Aften.GPL"));
    tk::writeTextLines(plan,
        { "HoldFil:", team, "--", "Herrer:", "Herre1", "Herre2", "--", "Damer:", "Dame2", "--", "Aktive Spillere",
            "Dame1", "Herre1", "Dame1", "--", "Sidste Runde:", "1", "--", "Antal Baner:", "1", "--",
            "Runde 1:", "Herre2", "", "Dame1", "", "--" });
    p.dialogs.expectOpenFile(plan);
    f().HentRunde1.click();
    EXPECT_EQ(f().LBAktSpillere.items(), (QStringList { "Dame1", "Herre1" }));
    // Active or on a court: in neither gender list. Dame2 takes no part.
    EXPECT_TRUE(f().LBHerrer.items().isEmpty());
    EXPECT_EQ(f().LBDamer.items(), QStringList { "Dame2" });
}

} // namespace
