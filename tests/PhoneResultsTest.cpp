// What the phones of a court's players say about its result: one side
// reports, the other confirms, and only then is it to be booked.
#include <gtest/gtest.h>

#include "evening/PhoneResults.h"

namespace {

using namespace kv;
using Answer = PhoneResults::Answer;

// Round 1, court 2. The first two names play on side A and the last two on side B, so Carsten is
// Anne's partner, and Bent and Dorthe are their opponents.
const PhoneCourt Court3 { 1, 2, { "Anne", "Carsten", "Bent", "Dorthe" } };

// One message from a phone and what must come of it. The sets have the same order whichever side
// sends them: "2", "1" from Bent on side B agrees with "2", "1" from Carsten on side A.
struct Step {
    bool confirm;
    Side side;
    const char* by;
    SetsResult sets;
    Answer answer;
    const char* mark; // the organiser's mark after the step
};

struct Case {
    const char* what;
    std::vector<Step> steps;
};

TEST(PhoneResults, ReportsAndConfirmationsOfOneCourt)
{
    const SetsResult won { "2", "1" }, lost { "1", "2" };
    // An agreed result still reads "venter", since agreement alone books nothing; "bekræftet"
    // comes after booked(), tested further down. In a dispute the first report stands left of the
    // slash, and a new one from the other side replaces the right half: 2–1 / 1–2 becomes 2–1 /
    // 2–0.
    const Case cases[] = {
        { "the other side confirms",
            { { false, Side::A, "Anne", won, Answer::Waiting, "mobil: 2–1 venter" },
                { true, Side::B, "Dorthe", won, Answer::Agreed, "mobil: 2–1 venter" } } },
        { "the other side reports the same by itself",
            { { false, Side::B, "Bent", won, Answer::Waiting, "mobil: 2–1 venter" },
                { false, Side::A, "Carsten", won, Answer::Agreed, "mobil: 2–1 venter" } } },
        { "the reporter's partner cannot confirm, nor the reporter",
            { { false, Side::A, "Anne", won, Answer::Waiting, "mobil: 2–1 venter" },
                { true, Side::A, "Carsten", won, Answer::Refused, "mobil: 2–1 venter" },
                { true, Side::A, "Anne", won, Answer::Refused, "mobil: 2–1 venter" } } },
        { "nothing to confirm", { { true, Side::B, "Bent", won, Answer::Refused, "" } } },
        { "a confirmation of a result no longer reported",
            { { false, Side::A, "Anne", won, Answer::Waiting, "mobil: 2–1 venter" },
                { false, Side::A, "Anne", lost, Answer::Waiting, "mobil: 1–2 venter" },
                { true, Side::B, "Bent", won, Answer::Refused, "mobil: 1–2 venter" } } },
        { "a disagreement keeps both; a new report replaces that side's",
            { { false, Side::A, "Anne", won, Answer::Waiting, "mobil: 2–1 venter" },
                { false, Side::B, "Bent", lost, Answer::Disputed, "mobil uenige: 2–1 / 1–2" },
                { false, Side::B, "Dorthe", { "2", "0" }, Answer::Disputed, "mobil uenige: 2–1 / 2–0" },
                { false, Side::A, "Carsten", { "2", "0" }, Answer::Agreed, "mobil: 2–0 venter" } } },
        { "in a disagreement a side may confirm the other's version",
            { { false, Side::A, "Anne", won, Answer::Waiting, "mobil: 2–1 venter" },
                { false, Side::B, "Bent", lost, Answer::Disputed, "mobil uenige: 2–1 / 1–2" },
                { true, Side::A, "Carsten", lost, Answer::Agreed, "mobil: 1–2 venter" } } },
    };
    for (const Case& c : cases) {
        // A fresh object for each case, kept through its steps, since a step's answer depends on
        // the reports before it.
        PhoneResults phones;
        int i = 0;
        for (const Step& s : c.steps) {
            const QString by = QString::fromUtf8(s.by);
            const PhoneResults::Outcome out
                = s.confirm ? phones.confirm(Court3, s.side, by, s.sets) : phones.report(Court3, s.side, by, s.sets);
            EXPECT_EQ(out.answer, s.answer) << c.what << ", step " << i;
            // A refusal text comes with Refused and with no other answer, so a caller may test
            // either one.
            EXPECT_EQ(out.refusal.isEmpty(), s.answer != Answer::Refused) << c.what << ", step " << i;
            // With no report find() gives a null pointer, which mark() must take and turn into an
            // empty text, as the case "nothing to confirm" needs.
            EXPECT_EQ(PhoneResults::mark(phones.find(Court3)), QString::fromUtf8(s.mark)) << c.what << ", step " << i;
            ++i;
        }
    }
}

TEST(PhoneResults, RefusalsSayWhy)
{
    PhoneResults phones;
    EXPECT_EQ(phones.confirm(Court3, Side::A, "Anne", { "2", "1" }).refusal, PhoneResults::IntetAtBekraefte);
    phones.report(Court3, Side::A, "Anne", { "2", "1" });
    // The sets equal Anne's report, so only the side can be the reason here.
    EXPECT_EQ(phones.confirm(Court3, Side::A, "Carsten", { "2", "1" }).refusal, PhoneResults::EgenSide);
    // Bent is on the right side, but 2–0 is not the 2–1 reported: a phone showing an old result
    // must not confirm a newer one unseen.
    EXPECT_EQ(phones.confirm(Court3, Side::B, "Bent", { "2", "0" }).refusal, PhoneResults::ResultatAendret);
}

// Reports hold for the names they were made for, in their round and on
// their court; a booking ends them, a booking by hand forgets them.
TEST(PhoneResults, ReportsBelongToTheirCourtAndItsNames)
{
    PhoneResults phones;
    phones.report(Court3, Side::A, "Anne", { "2", "1" });
    PhoneCourt swapped = Court3;
    std::swap(swapped.places[1], swapped.places[2]); // Carsten and Bent change sides
    PhoneCourt nextRound = Court3;
    nextRound.round = 2;
    PhoneCourt otherCourt = Court3;
    otherCourt.court = 3;
    // Each copy differs from Court3 in one thing only: the names, the round or the court.
    for (const PhoneCourt* where : { &swapped, &nextRound, &otherCourt })
        EXPECT_EQ(phones.find(*where), nullptr);
    // Looking with other names or numbers drops nothing; it takes a new report to do that.
    ASSERT_NE(phones.find(Court3), nullptr);

    // Changed names drop the report: a confirmation finds nothing.
    EXPECT_EQ(phones.report(swapped, Side::B, "Carsten", { "1", "2" }).answer, Answer::Waiting);
    // The round and court hold one set of names at a time, so the report for the swapped names has
    // pushed out Anne's.
    EXPECT_EQ(phones.find(Court3), nullptr);
    EXPECT_EQ(phones.confirm(Court3, Side::B, "Bent", { "2", "1" }).refusal, PhoneResults::IntetAtBekraefte);

    phones.report(Court3, Side::A, "Anne", { "3", "0" });
    phones.confirm(Court3, Side::B, "Bent", { "3", "0" });
    phones.booked(Court3, { "3", "0" });
    // A booked result stays to be found and shown, unlike a forgotten one.
    EXPECT_EQ(PhoneResults::mark(phones.find(Court3)), QStringLiteral("mobil: 3–0 bekræftet"));
    // A correction from a phone waits for the other side again.
    EXPECT_EQ(phones.report(Court3, Side::B, "Dorthe", { "2", "1" }).answer, Answer::Waiting);
    EXPECT_EQ(PhoneResults::mark(phones.find(Court3)), QStringLiteral("mobil: 2–1 venter"));
    // Forgetting goes by round and court without names, so neither order of the names finds
    // anything afterwards.
    phones.forget(Court3.round, Court3.court);
    EXPECT_EQ(phones.find(Court3), nullptr);
    EXPECT_EQ(phones.find(swapped), nullptr);
}

} // namespace
