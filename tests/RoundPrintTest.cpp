// "Runde → Udskriv runde": what is put on paper from the current round, and
// the message when there is no round to print.
#include "GeneratorTestSupport.h"
#include "frontpage/RoundSheet.h"

namespace {

class RoundPrintTest : public ::testing::Test {
protected:
    TestProgram p;
    std::vector<kv::RoundSheet> printed;

    void SetUp() override
    {
        p.started();
        fyldHold(p, testHold(4, 4));
        p.editor().HoldFil = p.path(QStringLiteral("Mandag.lsf"));
        front().SEBaner.setValue(4);
        front().printRequested.connect([this](const kv::RoundSheet& sheet) { printed.push_back(sheet); });
    }
    kv::TFKVForside& front() { return p.front(); }
    void court(int col, const QStringList& places)
    {
        for (int row = 0; row < 4; ++row)
            front().AktGrid->setCell(col, row, places.value(row));
    }
    // What a click on "Udskriv runde" prints, the date aside.
    kv::RoundSheet print()
    {
        printed.clear();
        front().menuUdskrivRunde.click();
        EXPECT_EQ(printed.size(), 1u);
        kv::RoundSheet sheet = printed.empty() ? kv::RoundSheet {} : printed.front();
        EXPECT_FALSE(sheet.date.isEmpty());
        sheet.date.clear();
        return sheet;
    }
    void expectNothingToPrint()
    {
        printed.clear();
        p.dialogs.expectMessage();
        front().menuUdskrivRunde.click();
        EXPECT_TRUE(printed.empty());
        EXPECT_EQ(
            p.dialogs.texts(tk::ScriptedDialogs::Kind::Message).constLast(), kv::TFKVForside::IngenRundeAtUdskrive);
    }
};

TEST_F(RoundPrintTest, TheSheetHoldsTheCourtsWithPlayersTheirSidesResultsAndSitOuts)
{
    court(0, { "H1: 2", "D1: 2", "H2: 1", "D2: 1" }); // a booked mix
    // Court 2 is empty: it is not printed.
    court(2, { "H3", "", "H4", "" });
    court(3, { "D3", "", "", "" }); // being placed by hand: no type yet
    court(4, { "D4", "", "H4", "" }); // beyond the courts in play
    front().LBOversiddere.add(QStringLiteral("D4"));

    const kv::RoundSheet expected { QStringLiteral("Mandag"), QStringLiteral("Runde 1"), QString(),
        {
            { QStringLiteral("Bane 1"), QStringLiteral("Mix"), { { "H1", "D1" }, "2" }, { { "H2", "D2" }, "1" } },
            { QStringLiteral("Bane 3"), QStringLiteral("Single"), { { "H3" }, "" }, { { "H4" }, "" } },
            { QStringLiteral("Bane 4"), QString(), { { "D3" }, "" }, { {}, "" } },
        },
        { "D4" } };
    EXPECT_EQ(print(), expected);

    // The next round prints once a player stands on one of its courts.
    front().BtnNyRunde.click();
    expectNothingToPrint();
    court(1, { "H1", "H2", "H3", "H4" });
    const kv::RoundSheet second = print();
    EXPECT_EQ(second.round, QStringLiteral("Runde 2"));
    ASSERT_EQ(second.courts.size(), 1u);
    EXPECT_EQ(second.courts[0].title, QStringLiteral("Bane 2"));
    EXPECT_EQ(second.courts[0].type, QStringLiteral("Double"));
    EXPECT_TRUE(second.sitOuts.isEmpty());
}

TEST_F(RoundPrintTest, WithoutARoundThereIsAMessageAndNothingPrinted)
{
    expectNothingToPrint(); // a team, no round yet
    court(0, { "H1", "", "H2", "" });
    front().SEBaner.setValue(0); // no court in play
    expectNothingToPrint();
}

TEST(RoundSheet, TheDateIsDanishWhateverTheMachinesLanguage)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(kv::roundSheet({}, QDate(2024, 3, 5)).date, QStringLiteral("tirsdag 5. marts 2024"));
    EXPECT_EQ(kv::roundSheet({}, QDate(2025, 12, 31)).date, QStringLiteral("onsdag 31. december 2025"));
    QLocale::setDefault(before);
}

} // namespace
