// Fair sit-outs: who sits out is who has sat out least this evening, then who
// owes most sit-outs from the season; the draw decides only among equals. Off, the
// generation is the one it always was.
#include <QDir>
#include <QFile>
#include <set>

#include "GeneratorTestSupport.h"
#include "engine/ExtraSettingsFile.h"
#include "engine/FairSitOuts.h"
#include "toolkit/TextFile.h"

namespace {

using namespace kv::generation;

// The input with the ranks left out of the generation.
RoundInput unranked(RoundInput in)
{
    in.useRank = false;
    return in;
}

std::set<QString> sorted(const QStringList& names)
{
    return { names.begin(), names.end() };
}

TEST(FairSitOuts, TheRecordsDecideWhoSitsOutAndTheDrawOnlyAmongEquals)
{
    struct Case {
        const char* what;
        int men, women;
        std::vector<SitOutRecord> records; // men first, then women
        int sitOuts;
        std::set<QString> always; // sit out with every seed
        std::set<QString> drawn; // the rest, drawn among these equals
    };
    // One court each time.
    const Case cases[] = {
        { "the evening first", 6, 0, { { 1, 0 }, { 1, 0 }, { 0, 0 }, { 1, 0 }, { 0, 0 }, { 1, 0 } }, 2, { "H3", "H5" },
            {} },
        { "equal evenings: most sit-outs owed", 6, 0,
            { { 0, 10 }, { 0, 12 }, { 0, 12 }, { 0, 9 }, { 0, 11 }, { 0, 8 } }, 2, { "H2", "H3" }, {} },
        { "the evening outweighs the season", 6, 0, { { 1, 40 }, { 1, 40 }, { 0, 1 }, { 0, 2 }, { 1, 40 }, { 1, 40 } },
            2, { "H3", "H4" }, {} },
        { "the odd man", 5, 0, { { 1, 0 }, { 1, 0 }, { 1, 0 }, { 0, 0 }, { 1, 0 } }, 1, { "H4" }, {} },
        { "the odd man and woman, then two men", 5, 3,
            { { 1, 0 }, { 0, 0 }, { 1, 0 }, { 1, 0 }, { 1, 0 }, { 2, 0 }, { 1, 0 }, { 2, 0 } }, 4, { "H2", "D2" },
            { "H1", "H3", "H4", "H5" } },
        // The coin between the genders goes to the gender that deserves it.
        { "women sat out less", 4, 2, { { 1, 0 }, { 1, 0 }, { 1, 0 }, { 1, 0 }, { 0, 0 }, { 0, 0 } }, 2, { "D1", "D2" },
            {} },
        { "men owe more", 4, 2, { { 0, 20 }, { 0, 20 }, { 0, 30 }, { 0, 20 }, { 0, 10 }, { 0, 25 } }, 2, { "H3" },
            { "H1", "H2", "H4" } },
        // Two of one gender sit out together: not H1 and a man who sat out
        // already, while both women have not sat out at all.
        { "a pair that keeps the evening even", 4, 2, { { 0, 50 }, { 1, 0 }, { 1, 0 }, { 1, 0 }, { 0, 0 }, { 0, 0 } },
            2, { "D1", "D2" }, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RoundInput in = unranked(roundInput(testHold(c.men, c.women), 1));
        in.fairSitOuts = true;
        in.sitOutRecords = c.records;
        std::set<QString> drawn;
        for (uint64_t seed = 1; seed <= 40; ++seed) {
            tk::Random random;
            random.seed(seed);
            RoundResult r;
            generateRound(in, random, r);
            ASSERT_LE(r.passes.back(), PassesKept);
            ASSERT_EQ(r.sitOuts.size(), c.sitOuts);
            std::set<QString> rest = sorted(r.sitOuts);
            for (const QString& name : c.always)
                EXPECT_EQ(rest.erase(name), 1u) << name.toStdString();
            for (const QString& name : rest)
                EXPECT_TRUE(c.drawn.count(name)) << name.toStdString();
            drawn.insert(rest.begin(), rest.end());
        }
        EXPECT_EQ(drawn, c.drawn) << "each of the equals is drawn";
    }
}

TEST(FairSitOuts, EqualRecordsLeaveTheChoiceToTheDraw)
{
    RoundInput in = unranked(roundInput(testHold(4, 4), 1)); // four sit out: two pairs
    in.fairSitOuts = true;
    in.sitOutRecords.assign(8, { 1, 7 });
    std::map<QString, int> times;
    std::set<QChar> firstGender;
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        tk::Random random;
        random.seed(seed);
        RoundResult r;
        generateRound(in, random, r);
        ASSERT_EQ(r.sitOuts.size(), 4);
        for (const QString& name : r.sitOuts)
            ++times[name];
        // The second pair comes from the gender with more still waiting.
        EXPECT_NE(r.sitOuts[0][0], r.sitOuts[2][0]);
        firstGender.insert(r.sitOuts[0][0]);
    }
    // Each of eight players sits out in half the rounds: 100 of 200.
    EXPECT_EQ(times.size(), 8u);
    for (const auto& [name, n] : times)
        EXPECT_NEAR(n, 100, 35) << name.toStdString();
    EXPECT_EQ(firstGender.size(), 2u) << "the coin between the genders";
}

// Whole evenings of four rounds, the sit-outs of each round counted for the
// next: nobody sits out a second time while another player has not sat out
// at all, whatever the genders' numbers.
TEST(FairSitOuts, NobodySitsOutTwiceWhileAnotherHasNotSatOut)
{
    struct Hall {
        int men, women, courts;
    };
    for (const Hall h : { Hall { 12, 12, 5 }, Hall { 15, 15, 6 }, Hall { 13, 11, 5 }, Hall { 7, 5, 2 },
             Hall { 9, 3, 2 }, Hall { 17, 4, 4 } }) {
        SCOPED_TRACE(testing::Message() << h.men << " men, " << h.women << " women, " << h.courts << " courts");
        for (uint64_t seed = 1; seed <= 200; ++seed) {
            tk::Random random;
            random.seed(seed);
            RoundInput in = unranked(roundInput(testHold(h.men, h.women), h.courts));
            in.fairSitOuts = true;
            // Half the evenings open a season, where only the draw decides.
            for (int i = 0; i < h.men + h.women; ++i)
                in.sitOutRecords.push_back({ 0, seed % 2 ? int(random.below(30)) : 0 });
            for (int round = 1; round <= 4; ++round) {
                RoundResult r;
                generateRound(in, random, r);
                ASSERT_FALSE(r.gaveUp);
                for (const QString& name : r.sitOuts)
                    for (size_t i = 0; i < in.players.size(); ++i)
                        if (in.players[i].name == name)
                            ++in.sitOutRecords[i].evening;
                in.previous = r.activities;
                const auto [least, most] = std::minmax_element(in.sitOutRecords.begin(), in.sitOutRecords.end(),
                    [](const SitOutRecord& a, const SitOutRecord& b) { return a.evening < b.evening; });
                EXPECT_LE(most->evening - least->evening, 1) << "round " << round << ", seed " << seed;
            }
        }
    }
}

// Off, the records are not looked at and no extra number is drawn: the
// generation is the same draw for draw.
TEST(FairSitOuts, OffTheGenerationIsTheSameDrawForDraw)
{
    for (const auto& [men, women, courts] :
        { std::tuple { 7, 5, 2 }, std::tuple { 13, 11, 5 }, std::tuple { 3, 3, 2 } }) {
        RoundInput plain = unranked(roundInput(testHold(men, women), courts));
        RoundInput withRecords = plain;
        for (int i = 0; i < men + women; ++i)
            withRecords.sitOutRecords.push_back({ i % 3, 40 - i });
        for (uint64_t seed = 1; seed <= 20; ++seed) {
            tk::Random a, b;
            a.seed(seed);
            b.seed(seed);
            RoundResult ra, rb;
            generateRound(plain, a, ra);
            generateRound(withRecords, b, rb);
            EXPECT_EQ(ra.plan, rb.plan);
            EXPECT_EQ(ra.sitOuts, rb.sitOuts);
            EXPECT_EQ(ra.passes, rb.passes);
            EXPECT_EQ(a.below(1000000), b.below(1000000)) << "as many numbers drawn";
        }
    }
}

// A man with no share of singles can only sit out of a round of one single;
// if his record says he should play, fair attempts get stuck, and the later
// ones draw the sit-out so that the round is still made.
TEST(FairSitOuts, APlayerNoCourtCanTakeStillGetsToSitOut)
{
    RoundInput in = unranked(roundInput(testHold(3, 0), 1));
    in.players[0].shares[0] = QStringLiteral("0");
    in.fairSitOuts = true;
    in.sitOutRecords = { { 1, 0 }, { 0, 0 }, { 0, 0 } };
    for (uint64_t seed = 1; seed <= 10; ++seed) {
        tk::Random random;
        random.seed(seed);
        RoundResult r;
        generateRound(in, random, r);
        EXPECT_FALSE(r.gaveUp);
        EXPECT_GT(r.attempts, FairUntilStuck);
        EXPECT_EQ(r.sitOuts, QStringList { "H1" });
    }
}

// Close to the give-up (counting the failed attempts since the last
// publishing), the sit-outs are drawn as always: a round is better than none.
TEST(FairSitOuts, CloseToGivingUpTheSitOutsAreDrawn)
{
    RoundInput in = unranked(roundInput(testHold(6, 0), 1));
    in.fairSitOuts = true;
    in.sitOutRecords = { { 1, 0 }, { 1, 0 }, { 0, 0 }, { 1, 0 }, { 0, 0 }, { 1, 0 } };
    const std::set<QString> fair { "H3", "H5" };
    for (const auto& [failures, isFair] : { std::pair { 0, true }, { 39, true }, { 40, false }, { 50, false } }) {
        in.failures = int16_t(failures);
        bool alwaysFair = true;
        for (uint64_t seed = 1; seed <= 40; ++seed) {
            tk::Random random;
            random.seed(seed);
            RoundResult r;
            generateRound(in, random, r);
            alwaysFair = alwaysFair && sorted(r.sitOuts) == fair;
        }
        EXPECT_EQ(alwaysFair, isFair) << failures << " failures";
    }
}

TEST(FairSitOuts, WhoSatOutARoundIsInItsListAndOnNoneOfItsCourts)
{
    // A round of one court: its sit-out list and its four places.
    auto round = [](QStringList sitOuts, std::array<QString, 4> places) {
        return kv::EveningRound { 1, { kv::Court { 1, std::move(places) } }, std::move(sitOuts) };
    };
    const std::vector<kv::EveningRound> rounds {
        round({ "A", "B" }, { "C", "D", "E", "F" }), round({ "A", "C" }, { "B", "D", "E: 2", "F" }),
        round({ "A", "D" }, { "D: 1", "B", "C", "E" }), // D was put on a court by hand
        round({ "B", "B" }, { "A", "C", "", "" }), // listed twice, sat out once
        round({ "A", "B" }, { "", "", "", "" }), // cleared: nobody played it
    };
    const QHash<QString, int> count = kv::sitouts::sitOutsPerName(rounds);
    EXPECT_EQ(count, (QHash<QString, int> { { "A", 3 }, { "B", 2 }, { "C", 1 } }));
}

// The engine, the front page and the match list together, on a team of six
// men and one court: two sit out each round.
class FairEvening : public ::testing::Test {
protected:
    TestProgram p;
    void SetUp() override
    {
        p.started();
        fyldHold(p, testHold(6, 0));
        p.editor().HoldFil = p.path(QStringLiteral("Klub.lsf"));
        f().OpdaterSpillerListe();
        f().SEBaner.setValue(1);
        for (int i = 1; i <= 6; ++i)
            f().LBAktSpillere.add(QStringLiteral("H%1").arg(i));
        p.settings().cbRank.setChecked(false);
        p.settings().cbFordelOversiddere.setChecked(true);
    }
    kv::TFKVmain& e() { return p.engine(); }
    kv::TFKVForside& f() { return p.front(); }
    QStringList generate()
    {
        EXPECT_TRUE(p.app->runtime.deliver([&] { f().BtnGenerer.click(); }));
        p.clock.advance(1000);
        return f().LBOversiddere.items();
    }
    QHash<QString, int> evening() { return kv::sitouts::sitOutsPerName(f().evening().otherRounds()); }
};

// Every round of the evening counts, also those the grids no longer show:
// after each three rounds of nine, everyone has sat out equally often.
TEST_F(FairEvening, NobodySitsOutTwiceBeforeEveryoneHasSatOutOnce)
{
    for (uint64_t seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(seed);
        p.app->runtime.random().seed(seed);
        f().NulstilRunder();
        f().SEBaner.setValue(1);
        QHash<QString, int> tonight;
        for (int round = 1; round <= 9; ++round) {
            const QStringList sitOuts = generate();
            ASSERT_EQ(sitOuts.size(), 2);
            for (const QString& name : sitOuts)
                ++tonight[name];
            if (round % 3 == 0) {
                EXPECT_EQ(tonight.size(), 6) << round;
                for (auto it = tonight.cbegin(); it != tonight.cend(); ++it)
                    EXPECT_EQ(it.value(), round / 3) << it.key().toStdString() << " after round " << round;
            }
            f().BtnNyRunde.click();
        }
    }
}

TEST_F(FairEvening, TheCurrentRoundsOwnEarlierDrawDoesNotCount)
{
    const QStringList first = generate();
    EXPECT_TRUE(evening().isEmpty()) << "round 1 generated again replaces its draw";
    std::set<QString> again;
    for (int i = 0; i < 30; ++i)
        for (const QString& name : generate())
            again.insert(name);
    EXPECT_EQ(again.size(), 6u) << "all six are equal while round 1 is the only one";

    const QStringList last = f().LBOversiddere.items();
    f().BtnNyRunde.click();
    EXPECT_EQ(evening(), (QHash<QString, int> { { last[0], 1 }, { last[1], 1 } }));
    // Back on round 1, round 2 counts and round 1 does not.
    f().RGAktRunde.setItemIndex(0);
    EXPECT_TRUE(evening().isEmpty());
}

// H1, H2, H3 and H5 played most rounds this season (an evening of four of
// them), but H4 and H6 sat out least on the evening all six came.
TEST_F(FairEvening, TiesOfTheEveningGoToWhoOwesSitOutsFromTheSeason)
{
    const QString sep = QStringLiteral("---------------------------------");
    tk::writeTextLines(p.path(QStringLiteral("Kampliste_Klub.txt")),
        { "H2/H4 - H3/H6 : - ", "RUNDE 2", "H1/H4 - H5/H6 : - ", "RUNDE 1", sep, "01-02-2025", sep, "",
            "H1/H2 - H3/H5 : - ", "RUNDE 3", "H1/H3 - H2/H5 : - ", "RUNDE 2", "H1/H5 - H2/H3 : - ", "RUNDE 1", sep,
            "08-02-2025", sep, "" });
    for (uint64_t seed = 1; seed <= 5; ++seed) {
        p.app->runtime.random().seed(seed);
        EXPECT_EQ(sorted(generate()), (std::set<QString> { "H4", "H6" }));
    }
}

// What each name owes, in tenths: on every evening he played at all, the
// evening's sit-outs per player there, less his own.
TEST(FairSitOuts, SitOutsOwedFromTheSeason)
{
    auto match = [](QStringList a, QStringList b) { return kv::history::Match { std::move(a), std::move(b), {}, {} }; };
    const kv::history::Evening crowded { "01-02-2025",
        { { 2, { match({ "A", "B" }, { "C", "D" }) } }, { 1, { match({ "A", "E" }, { "C", "F" }) } } } };
    const kv::history::Evening thin { "08-02-2025",
        { { 2, { match({ "A" }, { "B" }) } }, { 1, { match({ "A" }, { "B" }), match({ "A" }, { "B" }) } } } };
    const kv::history::Evening empty { "15-02-2025", { { 1, {} } } };
    // Crowded: A and C played both rounds; B, D, E, F one; 4 sit-outs on 6.
    // Thin: nobody sat out, and A listed twice in a round played it once.
    EXPECT_EQ(kv::sitouts::seasonSitOutsOwed({ crowded, thin, empty }),
        (QHash<QString, int> { { "A", 7 }, { "B", -3 }, { "C", 7 }, { "D", -3 }, { "E", -3 }, { "F", -3 } }));
    EXPECT_TRUE(kv::sitouts::seasonSitOutsOwed({}).isEmpty());
}

TEST_F(FairEvening, AMatchListThatCannotBeReadLeavesTheSeasonOut)
{
    ASSERT_TRUE(QDir(p.dir.path()).mkdir(QStringLiteral("Kampliste_Klub.txt")));
    EXPECT_EQ(generate().size(), 2); // no dialog
    EXPECT_TRUE(e().MeDebug.lines().last().startsWith(QStringLiteral("DeadTot")));
    EXPECT_TRUE(std::any_of(e().MeDebug.lines().begin(), e().MeDebug.lines().end(),
        [](const QString& l) { return l.startsWith(QStringLiteral("Sæsonen ikke læst: ")); }));
}

QStringList fileLines(const QString& name)
{
    return QFile::exists(name) ? tk::readTextLines(name) : QStringList { "(none)" };
}

// The switches live in a file of their own; Kavaro.ini is written as always.
// Without the file (a fresh install) both are on, and nothing is written
// until one of them is turned off.
TEST(FairSitOutsSetting, PersistsInItsOwnFileAndKavaroIniIsUntouched)
{
    const QString ini = QStringLiteral("Kavaro.ini");
    QStringList plainIni;
    {
        TestProgram p;
        QFile::remove(kv::ExtraSettingsFileName); // a fresh install
        p.started();
        EXPECT_TRUE(p.engine().FordelOversiddere);
        EXPECT_TRUE(p.engine().VarierMakkere);
        EXPECT_TRUE(p.settings().cbFordelOversiddere.checked());
        EXPECT_TRUE(p.settings().cbVarierMakkere.checked());
        p.settings().showFrom(p.front());
        p.settings().btnClose.click();
        plainIni = fileLines(ini);
        EXPECT_FALSE(QFile::exists(kv::ExtraSettingsFileName)) << "as a fresh install has them: no file";
    }
    TestProgram p; // both off in the file
    p.started();
    p.settings().showFrom(p.front());
    p.settings().cbFordelOversiddere.setChecked(true);
    EXPECT_TRUE(p.engine().FordelOversiddere);
    p.settings().btnClose.click();
    EXPECT_EQ(fileLines(ini), plainIni);
    EXPECT_EQ(fileLines(kv::ExtraSettingsFileName),
        (QStringList { "FordelOversiddereRetfaerdigt=1", "VarierMakkereOgModstandere=0" }));

    p.started(); // the next start, same folder
    EXPECT_TRUE(p.engine().FordelOversiddere);
    EXPECT_FALSE(p.engine().VarierMakkere);
    EXPECT_TRUE(p.settings().cbFordelOversiddere.checked());
    EXPECT_FALSE(p.settings().cbVarierMakkere.checked());
    p.settings().showFrom(p.front());
    p.settings().cbFordelOversiddere.setChecked(false);
    p.settings().cbVarierMakkere.setChecked(true);
    EXPECT_TRUE(p.engine().VarierMakkere);
    p.settings().btnClose.click();
    EXPECT_EQ(fileLines(kv::ExtraSettingsFileName),
        (QStringList { "FordelOversiddereRetfaerdigt=0", "VarierMakkereOgModstandere=1" }));
    p.started();
    EXPECT_FALSE(p.engine().FordelOversiddere);
    EXPECT_TRUE(p.engine().VarierMakkere);
}

// A file that exists keeps the club's draw: a switch without its line is off
// (a file from before variety existed leaves it off).
TEST(FairSitOutsSetting, ReadingIsLenientAndWritingKeepsOtherKeys)
{
    struct Case {
        QStringList file;
        bool fair, variety;
    };
    const Case cases[] = {
        { { "FordelOversiddereRetfaerdigt=1" }, true, false },
        { { "Andet=7", "FordelOversiddereRetfaerdigt=1", "" }, true, false },
        { { "FordelOversiddereRetfaerdigt=0" }, false, false },
        { { "FordelOversiddereRetfaerdigt=ja" }, false, false },
        { { "FordelOversiddereRetfaerdigt= 1" }, false, false },
        { { "FordelOversiddereRetfaerdigt=1", "FordelOversiddereRetfaerdigt=0" }, false, false }, // the last wins
        { { "fordeloversidderetretfaerdigt=1" }, false, false },
        { {}, false, false },
        { { "MobilPort=9000" }, false, false },
        { { "VarierMakkereOgModstandere=1", "FordelOversiddereRetfaerdigt=1" }, true, true },
        { { "VarierMakkereOgModstandere=1", "VarierMakkereOgModstandere=1" }, false, true },
        { { "VarierMakkereOgModstandere=2" }, false, false },
    };
    auto isSwitch = [](const QString& l) {
        return l.startsWith(kv::FordelOversiddereKey + u'=') || l.startsWith(kv::VarierMakkereKey + u'=');
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.join(u'|').toStdString());
        TestProgram p;
        tk::writeTextLines(kv::ExtraSettingsFileName, c.file);
        p.started();
        EXPECT_EQ(p.engine().FordelOversiddere, c.fair);
        EXPECT_EQ(p.engine().VarierMakkere, c.variety);
        p.settings().showFrom(p.front());
        p.settings().btnClose.click();
        // Other lines stay; each switch has one line.
        QStringList expected;
        for (const QString& line : c.file)
            if (!isSwitch(line))
                expected << line;
        const QStringList written = fileLines(kv::ExtraSettingsFileName);
        EXPECT_EQ(written.filter(kv::FordelOversiddereKey + u'='),
            QStringList { kv::FordelOversiddereKey + (c.fair ? QStringLiteral("=1") : QStringLiteral("=0")) });
        EXPECT_EQ(written.filter(kv::VarierMakkereKey + u'='),
            QStringList { kv::VarierMakkereKey + (c.variety ? QStringLiteral("=1") : QStringLiteral("=0")) });
        QStringList rest = written;
        rest.removeIf(isSwitch);
        EXPECT_EQ(rest, expected);
    }
}

TEST(FairSitOutsSetting, AFileThatCannotBeReadLeavesTheSwitchOffAndIsReportedWhenSaved)
{
    TestProgram p;
    ASSERT_TRUE(QFile::remove(kv::ExtraSettingsFileName));
    ASSERT_TRUE(QDir(p.dir.path()).mkdir(kv::ExtraSettingsFileName));
    p.started(); // no dialog at start
    EXPECT_FALSE(p.engine().FordelOversiddere);
    EXPECT_FALSE(p.engine().VarierMakkere);
    p.settings().showFrom(p.front());
    p.dialogs.expectError();
    EXPECT_FALSE(p.app->runtime.deliver([&] { p.settings().btnClose.click(); }));
    EXPECT_TRUE(p.settings().visible());
}

} // namespace
