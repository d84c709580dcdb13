// A result booked again replaces the one before: the counters always equal
// those before the evening plus the results standing on the courts.
#include <QRandomGenerator>

#include "TestProgram.h"
#include "TestTeam.h"
#include "evening/Place.h"
#include "frontpage/RoundResults.h"
#include "ranking/ResultBooking.h"
#include "register/TeamFile.h"

namespace {

using namespace kv::Kol;

// Six men and four women with fixed ranks; a double, a mix and a single.
struct ResultCorrection : ::testing::Test {
    TestProgram p;
    tk::StringGrid before { nullptr, QStringLiteral("before") };
    const QStringList courts[3] = { { "M1", "M2", "M3", "M4" }, { "M5", "W1", "M6", "W2" }, { "W3", "", "W4", "" } };

    void SetUp() override
    {
        p.started();
        std::vector<TestSpiller> hold;
        for (int i = 1; i <= 6; ++i)
            hold.push_back(rangSpiller(QStringLiteral("M%1").arg(i), "1", QString::number(7 - i)));
        for (int i = 1; i <= 4; ++i)
            hold.push_back(rangSpiller(QStringLiteral("W%1").arg(i), "2", QString::number(i)));
        hold[2].taellere[2] = QStringLiteral("7"); // doubles from evenings before
        hold[2].taellere[3] = QStringLiteral("3");
        fyldSpillerTabel(table(), hold);
        p.editor().HoldFil = p.path(QStringLiteral("Hold.lsf"));
        p.front().SEBaner.setValue(3);
        placeCourts();
        copy(table(), before);
    }
    void placeCourts()
    {
        for (int c = 0; c < 3; ++c)
            for (int row = 0; row < 4; ++row)
                grid().setCell(c, row, courts[c][row]);
    }
    // What stands now is the new start, on courts placed afresh.
    void startAgain()
    {
        computeExpected();
        copy(want, before);
        placeCourts();
        p.front().bookings = {};
    }
    tk::StringGrid& table() { return p.editor().SGSpillere; }
    tk::StringGrid& grid() { return *p.front().AktGrid; }
    static void copy(const tk::StringGrid& from, tk::StringGrid& to)
    {
        to.setColCount(from.colCount());
        to.setRowCount(from.rowCount());
        for (int c = 0; c < from.colCount(); ++c)
            for (int r = 0; r < from.rowCount(); ++r)
                to.setCell(c, r, from.cell(c, r));
    }

    // The counters before the evening with every result standing on the
    // courts booked once, on the same ranks and settings.
    tk::StringGrid want { nullptr, QStringLiteral("want") };
    void computeExpected()
    {
        tk::StringGrid& t = want;
        copy(before, t);
        for (int c = 0; c < 3; ++c) {
            const kv::Court court = kv::readCourt(grid(), c);
            if (!court.booked())
                continue;
            std::array<QString, 4> names;
            for (int row = 0; row < 4; ++row)
                names[row] = kv::Place::read(court.places[row]).name();
            kv::bookResult(t, names, p.front().courtKind(c), court.result(kv::Side::A), court.result(kv::Side::B),
                { p.engine().SejrPoint, p.engine().RankBonus });
        }
    }
    void expectCountersStand(const std::string& step)
    {
        SCOPED_TRACE(step);
        computeExpected();
        const kv::TeamFileContent onDisk = kv::readTeamFile(p.editor().HoldFil);
        for (int r = 1; r <= 10; ++r)
            for (int col = V_S; col <= T_M; ++col) {
                ASSERT_EQ(table().cell(col, r), want.cell(col, r)) << "row " << r << " column " << col;
                ASSERT_EQ(onDisk.players[size_t(r - 1)][size_t(col - 1)], want.cell(col, r)) << "file, row " << r;
            }
    }
    void quick(int court, bool sideA) { p.front().HurtigResultat(grid(), court * 75 + 10, sideA ? 5 : 45); }
    void detailed(int court, const QString& a, const QString& b)
    {
        p.dialogs.expectInput(a).expectInput(b);
        p.front().IndtastBaneResultat(grid(), court);
    }
    // "Resultater for runden": each row left, filled in, given one side
    // only or emptied, by keys; then "Gem", or "Annuller" when it is
    // refused (a refusal books nothing at all).
    void window(QRandomGenerator& random)
    {
        p.front().menuResultater.click();
        kv::RoundResults& w = *p.app->roundResults;
        for (kv::RoundResults::Row* row : w.shownRows())
            for (tk::Edit* box : { &row->setA, &row->setB })
                switch (random.bounded(6)) {
                case 0:
                    break;
                case 1:
                    box->setText(QString());
                    break;
                default:
                    box->keyPress(QChar(u'0' + random.bounded(6)));
                }
        const QStringList shownBefore = places();
        tk::StringGrid tableBefore { nullptr, QStringLiteral("tableBefore") };
        copy(table(), tableBefore);
        w.BtnGem.click();
        if (w.visible()) {
            w.BtnAnnuller.click();
            ASSERT_EQ(places(), shownBefore);
            for (int r = 1; r <= 10; ++r)
                for (int col = V_S; col <= T_M; ++col)
                    ASSERT_EQ(table().cell(col, r), tableBefore.cell(col, r));
        }
        ASSERT_FALSE(w.visible());
    }
    QStringList places()
    {
        QStringList out;
        for (int c = 0; c < 3; ++c)
            for (int row = 0; row < 4; ++row)
                out << grid().cell(c, row);
        return out;
    }
};

TEST_F(ResultCorrection, ASecondResultReplacesTheFirst)
{
    detailed(0, "2", "1");
    detailed(0, "0", "2"); // side B won after all
    EXPECT_EQ(grid().cell(0, 0), QStringLiteral("M1: 0"));
    EXPECT_EQ(grid().cell(0, 2), QStringLiteral("M3: 2"));
    expectCountersStand("detailed twice");
    quick(0, true);
    EXPECT_EQ(grid().cell(0, 3), QStringLiteral("M4: 0"));
    expectCountersStand("then quick");
    quick(2, false);
    quick(2, false);
    expectCountersStand("the same twice");
}

// A prompt offers the result standing; an empty answer keeps it.
TEST_F(ResultCorrection, TheDetailedEntryOffersTheResultStandingAndKeepsItOnCancel)
{
    detailed(1, "3", "1");
    detailed(1, "", "");
    EXPECT_EQ(grid().cell(1, 0), QStringLiteral("M5: 3"));
    expectCountersStand("kept");
    // "Resultater" with every court booked asks them all again, by name.
    quick(0, true);
    quick(2, true);
    for (int i = 0; i < 6; ++i)
        p.dialogs.expectInput(std::nullopt);
    p.front().BtnGetResult.click();
    EXPECT_EQ(p.dialogs.texts(tk::ScriptedDialogs::Kind::Input).mid(4, 2),
        QStringList({ "Resultat | Antal set M1 M2", "Resultat | Antal set M3 M4" }));
}

// A court booked without this evening's booking (a game plan's) only shows
// the new result; after the counters are reset nothing is taken back.
TEST_F(ResultCorrection, NothingIsTakenBackThatWasNotAddedThisEvening)
{
    for (int row = 0; row < 4; ++row)
        grid().setCell(0, row, kv::Place::bookedText(courts[0][row], row < 2 ? "2" : "0"));
    quick(0, false);
    EXPECT_EQ(grid().cell(0, 0), QStringLiteral("M1: 0"));
    for (int r = 1; r <= 10; ++r)
        EXPECT_EQ(table().cell(V_D, r), before.cell(V_D, r));

    quick(1, true);
    p.dialogs.expectConfirm(true);
    p.front().MenuResPts.click();
    quick(1, false);
    for (int col : { V_M, T_M })
        EXPECT_EQ(table().cell(col, 5), QStringLiteral("0")) << col; // M5 lost the corrected mix: nothing added
}

// Random bookings and re-bookings, quick, detailed and in the round's
// window, with answers that are no result and rows the window refuses among
// them: after each, the counters in the table and in the team file are those
// before the evening plus the results standing.
TEST_F(ResultCorrection, CountersFollowTheResultsStandingOverRandomCorrections)
{
    QRandomGenerator random(4711);
    p.dialogs.tolerateMessage(kv::IkkeEtResultat.arg(QStringLiteral("x")));
    for (int court = 1; court <= 3; ++court)
        p.dialogs.tolerateMessage(kv::RoundResults::EnSideMangler.arg(court))
            .tolerateMessage(kv::RoundResults::KanIkkeSlettes.arg(court));
    for (int step = 0; step < 450; ++step) {
        const int court = random.bounded(3);
        const int way = random.bounded(3);
        if (way == 0) {
            quick(court, random.bounded(2) == 0);
        } else if (way == 1) {
            window(random);
            if (HasFatalFailure())
                return;
        } else {
            auto answer
                = [&] { return random.bounded(8) == 0 ? QStringLiteral("x") : QString::number(random.bounded(6)); };
            detailed(court, answer(), answer());
        }
        if (step % 50 == 49) { // the settings may change in between
            startAgain();
            p.engine().SejrPoint = uint8_t(2 + random.bounded(3));
            p.engine().RankBonus = uint8_t(random.bounded(4));
        }
        expectCountersStand("step " + std::to_string(step));
        if (HasFatalFailure())
            return;
    }
}

// Players' phones report and confirm results among the organiser's own
// bookings, quick, detailed and in the round's window: after each step the
// counters in the table and in the team file are those before the evening
// plus the results standing, whoever booked them.
TEST_F(ResultCorrection, PhoneResultsAmongBookingsByHandKeepTheCountersToTheResultsStanding)
{
    QRandomGenerator random(815);
    p.dialogs.tolerateMessage(kv::IkkeEtResultat.arg(QStringLiteral("x")));
    for (int court = 1; court <= 3; ++court)
        p.dialogs.tolerateMessage(kv::RoundResults::EnSideMangler.arg(court))
            .tolerateMessage(kv::RoundResults::KanIkkeSlettes.arg(court));
    p.editor().GemspillerTabel(p.editor().HoldFil); // a phone's report alone writes nothing
    const kv::SetsResult likely[] = { { "2", "1" }, { "1", "2" }, { "2", "0" } };
    int byPhones = 0, refused = 0;
    for (int step = 0; step < 600; ++step) {
        const int court = random.bounded(3);
        switch (random.bounded(14)) {
        case 0:
            quick(court, random.bounded(2) == 0);
            break;
        case 1:
            window(random);
            if (HasFatalFailure())
                return;
            break;
        case 2:
            detailed(court, QString::number(random.bounded(6)), QString::number(random.bounded(6)));
            break;
        default: { // a phone of one of the court's players, as the server sends it
            QStringList players;
            for (const QString& name : courts[court])
                if (!name.isEmpty())
                    players << name;
            const QString name = players[random.bounded(int(players.size()))];
            const kv::SetsResult sets = likely[random.bounded(3)];
            const bool confirm = random.bounded(2) == 0;
            kv::TFKVForside::MobilSvar answer;
            p.app->runtime.deliver([&] { answer = p.front().resultatFraMobil(name, 1, court + 1, sets, confirm); });
            byPhones += answer.besked.startsWith(QStringLiteral("Bogført")) ? 1 : 0;
            refused += answer.ok ? 0 : 1;
        }
        }
        if (step % 25 == 24) // the courts start again with the same players
            startAgain();
        expectCountersStand("step " + std::to_string(step));
        if (HasFatalFailure())
            return;
    }
    EXPECT_GT(byPhones, 30);
    EXPECT_GT(refused, 30) << "bookings by hand and confirmations of a side's own report are refused";
}

} // namespace
