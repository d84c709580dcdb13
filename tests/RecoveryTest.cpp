// An evening survives a crash: after every event that changed it, it stands
// in a recovery file; the next start offers it back whole, or writes it to
// the match list; a damaged file is set aside and the start goes on.
#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <random>

#include "GeneratorTestSupport.h"
#include "evening/Place.h"
#include "ranking/MatchHistory.h"
#include "toolkit/Failure.h"
#include "toolkit/TextFile.h"

namespace {

using namespace kv;

QByteArray bytesOf(const QString& path)
{
    QFile in(path);
    EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << path.toStdString();
    return in.readAll();
}

// The parts of two saved evenings that differ, for a failure's message.
std::string differences(const SavedEvening& a, const SavedEvening& b)
{
    const QJsonObject x = QJsonDocument::fromJson(toRecoveryBytes(a)).object();
    const QJsonObject y = QJsonDocument::fromJson(toRecoveryBytes(b)).object();
    std::string out;
    for (const QString& key : x.keys())
        if (key != u"savedAt" && x.value(key) != y.value(key))
            out += key.toStdString() + ": " + QJsonDocument(QJsonArray { x.value(key) }).toJson().toStdString()
                + " against " + QJsonDocument(QJsonArray { y.value(key) }).toJson().toStdString() + "\n";
    return out;
}

class Recovery : public ::testing::Test {
protected:
    void SetUp() override
    {
        p.started();
        p.dialogs.tolerate(tk::ScriptedDialogs::Kind::Message,
            QStringLiteral("Kunne ikke generere runder, prøv at lave en bane manuelt og kør program igen"));
        p.dialogs.tolerateMessage(TFKVForside::BookedRoundRefused);
        p.dialogs.tolerateMessage(TFKVForside::BookedCourtCountRefused);
        team = p.path(QStringLiteral("Klub.lsf"));
        fyldHold(p, testHold(7, 6));
        p.editor().GemspillerTabel(team);
        tk::writeTextLines(p.path(QStringLiteral("lastSession.ini")), { "Sidste holdfil:", team });
        open();
    }
    TFKVForside& f() { return p.front(); }
    QString recovery() { return p.path(QStringLiteral("Genskab_Klub.json")); }
    QString matchList() { return p.path(QStringLiteral("Kampliste_Klub.txt")); }
    int pick(int from, int to) { return std::uniform_int_distribution<int>(from, to)(rng); }
    // A user's action: one event, after which the recovery file follows.
    void act(const std::function<void()>& action) { ASSERT_TRUE(p.app->runtime.deliver(action)); }

    void open()
    {
        p.dialogs.expectOpenFile(team);
        act([&] { f().menuHentHold.click(); });
    }
    // The process ends without a word: nothing of a close runs.
    void kill() { p.app.reset(); }
    // Started again, the last team is reopened; its recovery file, if any,
    // asks first.
    void restart(std::optional<bool> answer)
    {
        if (answer)
            p.dialogs.expectConfirm(*answer);
        p.started();
    }

    // Some of what an organiser does in an evening, at random.
    void someOfAnEvening(int steps)
    {
        for (int i = 0; i < steps; ++i) {
            tk::StringGrid& grid = *f().AktGrid;
            switch (pick(0, 9)) {
            case 0: // everybody in the gender lists made active
                for (tk::ListBox* list : { &f().LBHerrer, &f().LBDamer })
                    while (list->count() > 0 && pick(0, 4) > 0) {
                        list->setItemIndex(pick(0, list->count() - 1));
                        act([&] { list == &f().LBHerrer ? f().LBHerrerDblClick() : f().LBDamerDblClick(); });
                    }
                break;
            case 1:
            case 2:
                act([&] { f().BtnGenerer.click(); });
                for (int n = 0; n < 100 && (p.engine().TiDeadTot.enabled() || p.engine().tiRegenerer.enabled()); ++n)
                    p.clock.advance(100);
                break;
            case 3:
                if (f().LBAktSpillere.count() > 0 && f().SEBaner.value() > 0) {
                    f().LBAktSpillere.setItemIndex(pick(0, f().LBAktSpillere.count() - 1));
                    act([&] {
                        f().SGRunde1DragDrop(grid, f().LBAktSpillere,
                            pick(0, f().SEBaner.value() - 1) * grid.defaultColWidth() + 2,
                            pick(0, 3) * grid.defaultRowHeight() + 2);
                    });
                }
                break;
            case 4:
            case 5:
                if (f().SEBaner.value() > 0)
                    act([&] {
                        f().HurtigResultat(grid, pick(0, f().SEBaner.value() - 1) * grid.defaultColWidth() + 2,
                            pick(0, 3) * grid.defaultRowHeight() + 2);
                    });
                break;
            case 6:
                if (f().BtnNyRunde.enabled())
                    act([&] { f().BtnNyRunde.click(); });
                break;
            case 7:
                f().RGAktRunde.setItemIndex(pick(0, f().AntalRunder() - 1));
                act([&] { f().RGAktRundeClick(); });
                break;
            case 8:
                act([&] { f().SEBaner.setValue(pick(0, 11)); });
                break;
            case 9:
                if (f().LBAktSpillere.count() > 0) {
                    f().LBAktSpillere.setItemIndex(pick(0, f().LBAktSpillere.count() - 1));
                    act([&] { f().LBAktSpillereDblClick(); });
                }
                act([&] { f().CBSlagTr.setChecked(pick(0, 1) == 1); });
                break;
            }
        }
    }

    // Every man and woman of the team made active.
    void everybodyActive()
    {
        for (tk::ListBox* list : { &f().LBHerrer, &f().LBDamer })
            while (list->count() > 0) {
                list->setItemIndex(0);
                act([&] { list == &f().LBHerrer ? f().LBHerrerDblClick() : f().LBDamerDblClick(); });
            }
    }
    // The current round drawn, published and every court booked by a
    // right click on its side A.
    void playRound()
    {
        act([&] { f().BtnGenerer.click(); });
        for (int n = 0; n < 100 && (p.engine().TiDeadTot.enabled() || p.engine().tiRegenerer.enabled()); ++n)
            p.clock.advance(100);
        tk::StringGrid& grid = *f().AktGrid;
        for (int c = 0; c < f().SEBaner.value(); ++c)
            act([&] { f().HurtigResultat(grid, c * grid.defaultColWidth() + 2, 2); });
    }

    TestProgram p;
    QString team;
    std::mt19937_64 rng;
};

TEST_F(Recovery, AFreshEveningLeavesNoRecoveryFileAndACleanCloseRemovesIt)
{
    act([&] { f().SEBaner.setValue(3); }); // nobody takes part yet
    EXPECT_FALSE(QFile::exists(recovery()));
    f().LBHerrer.setItemIndex(0);
    act([&] { f().LBHerrerDblClick(); });
    EXPECT_TRUE(QFile::exists(recovery()));
    EXPECT_TRUE(f().close());
    EXPECT_FALSE(QFile::exists(recovery()));
}

// Random evenings, killed after random steps: the evening the start gives
// back is the one the page held after its last action, and it goes on from
// there as it would have.
TEST_F(Recovery, AKilledEveningComesBackWhole)
{
    for (uint64_t seed = 1; seed <= 25; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        rng.seed(seed);
        someOfAnEvening(pick(1, 40));
        const SavedEvening before = f().savedEvening();
        const QStringList teamBefore = tk::readTextLines(team);
        kill();
        restart(before.worthKeeping() ? std::optional(true) : std::nullopt);
        if (!before.worthKeeping()) { // nobody took part: nothing to ask for
            EXPECT_FALSE(QFile::exists(recovery()));
            continue;
        }
        const SavedEvening after = f().savedEvening();
        EXPECT_TRUE(after.sameEvening(before)) << differences(after, before);
        EXPECT_EQ(tk::readTextLines(team), teamBefore);
        EXPECT_TRUE(QFile::exists(recovery()));
        if (HasFailure())
            return;
        // The evening ends cleanly: the next seed starts a new one.
        EXPECT_TRUE(f().close());
        p.started();
    }
}

TEST_F(Recovery, DecliningWritesTheEveningToTheMatchListOnceAndStartsFresh)
{
    rng.seed(7);
    act([&] { f().SEBaner.setValue(2); });
    for (const char* name : { "H1", "H2", "H3", "H4" }) {
        f().LBHerrer.setItemIndex(f().LBHerrer.indexOf(QString::fromLatin1(name)));
        act([&] { f().LBHerrerDblClick(); });
    }
    act([&] { f().BtnGenerer.click(); });
    p.clock.advance(2000);
    act([&] { f().HurtigResultat(*f().AktGrid, 2, 2); });
    // Written on the day it was played, as a close writes it.
    const QStringList expected
        = history::matchListBlock(f().evening(), QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat))
              .mid(1);
    ASSERT_FALSE(expected.isEmpty());
    kill();
    restart(false);
    EXPECT_FALSE(QFile::exists(recovery()));
    EXPECT_EQ(tk::readTextLines(matchList()).mid(1).join(u'|').toStdString(), expected.join(u'|').toStdString());
    EXPECT_EQ(f().LBKampe.count(), expected.size() + 1);
    EXPECT_TRUE(f().evening().rounds.front().courts.front().players().isEmpty());
    EXPECT_TRUE(f().LBAktSpillere.items().isEmpty());
    // Nothing is left to write twice.
    EXPECT_TRUE(f().close());
    EXPECT_EQ(tk::readTextLines(matchList()).size(), expected.size() + 1);
}

TEST_F(Recovery, ADamagedRecoveryFileIsSetAsideAndTheStartGoesOn)
{
    for (const QByteArray& bytes : { QByteArray("{\"kavaroEvening\":1,\"teamFile\":"), QByteArray("\xff\xfe garbage"),
             QByteArray("{\"kavaroEvening\":1}"), QByteArray() }) {
        SCOPED_TRACE(bytes.toStdString());
        kill();
        QFile out(recovery());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        out.close();
        p.dialogs.expectError();
        p.started();
        const QString said = p.dialogs.texts(tk::ScriptedDialogs::Kind::Error).last();
        EXPECT_TRUE(said.startsWith(QStringLiteral("Genskabelsesfilen"))) << said.toStdString();
        EXPECT_FALSE(said.contains(u'\n'));
        EXPECT_FALSE(QFile::exists(recovery()));
        const QStringList aside = QDir(p.dir.path()).entryList({ "Genskab_Klub.json.beskadiget-*" });
        ASSERT_FALSE(aside.isEmpty());
        EXPECT_TRUE(said.contains(aside.last())) << said.toStdString();
        EXPECT_EQ(p.editor().HoldFil, team);
    }
    EXPECT_EQ(QDir(p.dir.path()).entryList({ "Genskab_Klub.json.beskadiget-*" }).size(), 4);
}

// A booking reaches the team file in its own event, before the recovery
// file: killed in between, the team file goes back to the evening's.
TEST_F(Recovery, TheTeamFileFollowsTheEveningRestored)
{
    act([&] { f().SEBaner.setValue(1); });
    for (int row = 0; row < 4; ++row)
        f().SGRunde1.setCell(0, row, QStringLiteral("H%1").arg(row + 1));
    act([] {});
    const QStringList evening = tk::readTextLines(team);
    f().HurtigResultat(f().SGRunde1, 2, 2); // no event: the recovery file is not written
    ASSERT_NE(tk::readTextLines(team), evening);
    kill();
    restart(true);
    EXPECT_EQ(tk::readTextLines(team), evening);
    EXPECT_EQ(f().SGRunde1.cell(0, 0), QStringLiteral("H1"));
    EXPECT_EQ(p.editor().SGSpillere.cell(Kol::T_D, 1), QStringLiteral("0"));
}

// Killed after the match list took the evening but before the recovery
// file went: the evening is not offered, so it cannot reach the list twice.
TEST_F(Recovery, AnEveningInTheMatchListAlreadyIsNotOffered)
{
    act([&] { f().SEBaner.setValue(1); });
    for (int row = 0; row < 4; ++row)
        f().SGRunde1.setCell(0, row, QStringLiteral("H%1: %2").arg(row + 1).arg(row < 2 ? 1 : 0));
    act([] {});
    QFile::copy(recovery(), recovery() + QStringLiteral(".keep"));
    act([&] { f().GemKampliste(); });
    const QStringList written = tk::readTextLines(matchList());
    kill();
    QFile::rename(recovery() + QStringLiteral(".keep"), recovery());
    restart(std::nullopt);
    EXPECT_FALSE(QFile::exists(recovery()));
    EXPECT_EQ(tk::readTextLines(matchList()), written);
}

// A club evening runs past any fixed number of rounds: twelve of them,
// each drawn and booked. Killed after the ninth, the evening comes back
// with nine; it goes on to twelve, a game plan holds all twelve and reads
// back the same, and the match list takes each round once.
TEST_F(Recovery, AnEveningOfTwelveRounds)
{
    act([&] { f().SEBaner.setValue(2); });
    everybodyActive();
    for (int round = 1; round <= 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        if (round > 1) {
            ASSERT_TRUE(f().BtnNyRunde.enabled());
            act([&] { f().BtnNyRunde.click(); });
        }
        ASSERT_EQ(f().AntalRunder(), round);
        playRound();
        ASSERT_TRUE(readCourt(*f().AktGrid, 1).booked());
        if (round == 9) {
            const SavedEvening before = f().savedEvening();
            const QStringList teamBefore = tk::readTextLines(team);
            kill();
            restart(true);
            EXPECT_EQ(f().AntalRunder(), 9);
            EXPECT_EQ(f().RGAktRunde.items().size(), 9);
            EXPECT_EQ(f().RGAktRunde.itemIndex(), 8);
            EXPECT_EQ(f().AktGrid, &f().SGRunde4);
            EXPECT_TRUE(f().savedEvening().sameEvening(before)) << differences(f().savedEvening(), before);
            EXPECT_EQ(tk::readTextLines(team), teamBefore);
        }
    }
    // Every round has its own sit-outs, the first as much as the last.
    for (int r = 0; r < 12; ++r)
        EXPECT_EQ(f().rounds.at(r).sitOuts.size(), 13 - 8) << r;

    const QString plan = p.path(QStringLiteral("Tolv.GPL"));
    p.dialogs.expectSaveFile(plan);
    act([&] { f().GemRunder(); });
    const EveningRounds written = f().rounds;
    EXPECT_EQ(written.current(), 11);
    ASSERT_TRUE(f().close());
    QStringList roundLines;
    for (const QString& line : tk::readTextLines(matchList()))
        if (line.startsWith(QStringLiteral("RUNDE ")))
            roundLines << line;
    QStringList expected;
    for (int r = 12; r >= 1; --r)
        expected << QStringLiteral("RUNDE %1").arg(r);
    EXPECT_EQ(roundLines, expected);

    p.started();
    p.dialogs.expectOpenFile(plan);
    act([&] { f().HentRunder(); });
    ASSERT_EQ(f().AntalRunder(), 12);
    EXPECT_EQ(f().RGAktRunde.items().size(), 12);
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 2; ++c)
            for (int row = 0; row < 4; ++row)
                EXPECT_EQ(f().rounds.at(r).place(c, row), written.at(r).place(c, row)) << r << c << row;
    // The last round made current offers the next one.
    f().RGAktRunde.setItemIndex(11);
    EXPECT_TRUE(f().BtnNyRunde.enabled());
    EXPECT_EQ(f().AktGrid, &f().SGRunde4);
    EXPECT_EQ(f().SGRunde1.cell(0, 0), written.at(8).place(0, 0));
}

// A recovery file written when an evening had four rounds at most still
// brings its evening back: its rounds, sit-outs and bookings.
TEST_F(Recovery, ARecoveryFileOfFourRoundsStillOpens)
{
    QByteArray saved = bytesOf(QStringLiteral(KAVARO_TEST_DATA "/recovery-four-rounds.json"));
    saved.replace("@TEAM@", QJsonDocument(QJsonArray { team }).toJson(QJsonDocument::Compact).mid(2).chopped(2));
    kill();
    tk::writeFileBytes(recovery(), saved);
    restart(true);
    EXPECT_EQ(f().AntalRunder(), 2);
    EXPECT_EQ(f().RGAktRunde.items(), QStringList({ "Runde 1", "Runde 2" }));
    EXPECT_EQ(f().AktGrid, &f().SGRunde2);
    EXPECT_EQ(f().SGRunde1.cell(0, 0), QStringLiteral("H1: 2"));
    EXPECT_EQ(f().SGRunde2.cell(0, 3), QStringLiteral("D4"));
    EXPECT_EQ(f().rounds.at(0).sitOuts, QStringList { "H3" });
    EXPECT_EQ(f().rounds.at(0).courts, 1);
    EXPECT_EQ(f().LBOversiddere.items(), QStringList { "H1" });
    ASSERT_NE(f().bookings.find(0, 0), nullptr);
    EXPECT_EQ(f().bookings.find(0, 0)->size(), 4u);
    // Saved again, it takes the form of today.
    act([&] { f().SEBaner.setValue(1); });
    f().LBAktSpillere.add(QStringLiteral("H5"));
    act([] {});
    const QJsonObject now = QJsonDocument::fromJson(bytesOf(recovery())).object();
    EXPECT_EQ(now.value(QStringLiteral("kavaroEvening")).toInt(), 2);
    EXPECT_EQ(now.value(QStringLiteral("rounds")).toArray().size(), 2);
}

TEST(RecoveryFile, EveryCutOrWrongValueIsDamagedNeverACrash)
{
    SavedEvening e;
    e.teamFile = QStringLiteral("C:\\Klub \"Øst\"\t/Hold.lsf"); // what JSON must escape
    e.active = { QStringLiteral("Åse \u0001"), QStringLiteral("€ ÿ") };
    e.savedAt = QDateTime::currentDateTime();
    e.handPlaced = QStringList(51, QString());
    for (QStringList& a : e.activities)
        a = QStringList(61, QString());
    e.rounds.add();
    e.rounds.at(1).setPlace(11, 3, QStringLiteral("Beyond the courts"));
    e.bookings.courts[{ 1, 2 }] = { { QStringLiteral("Å"), Kol::T_D, Kol::V_D, 4 } };
    const QByteArray whole = toRecoveryBytes(e);
    EXPECT_TRUE(fromRecoveryBytes(whole, QStringLiteral("f")).sameEvening(e));
    for (qsizetype cut = 0; cut < whole.size(); cut += 7)
        EXPECT_THROW(fromRecoveryBytes(whole.left(cut), QStringLiteral("f")), tk::FileError) << cut;
    for (const auto& [from, to] : std::initializer_list<std::pair<const char*, const char*>> {
             { "\"courts\":0", "\"courts\":12" }, { "\"rounds\":[", "\"rounds\":[1," },
             { "\"rounds\":[{", "\"rounds\":[],\"x\":[{" }, { "\"places\":[]", "\"places\":[\"\"]" },
             { "\"current\":0", "\"current\":2" }, { "\"kavaroEvening\":2", "\"kavaroEvening\":3" },
             { "\"round\":1", "\"round\":9" }, { "\"strokeTrainingOn\":false", "\"strokeTrainingOn\":0" },
             { "\"won\":4", "\"won\":4.5" }, { "\"won\":4", "\"won\":1.3e117" }, { "\"played\":12", "\"played\":7" },
             { "\"wonColumn\":11", "\"wonColumn\":13" } }) {
        QByteArray bytes = whole;
        ASSERT_TRUE(bytes.contains(from)) << from;
        bytes.replace(from, to);
        EXPECT_THROW(fromRecoveryBytes(bytes, QStringLiteral("f")), tk::FileError) << to;
    }
}

} // namespace
