// What an evening is, apart from any screen: the text of a place, the kind
// of a court, the player table's rows and the rounds of an evening.
#include <gtest/gtest.h>

#include "evening/Place.h"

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

} // namespace
