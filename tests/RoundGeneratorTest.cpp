#include <gtest/gtest.h>

#include "engine/RoundGenerator.h"

namespace {

using namespace kv::generation;

// The activity lists come back with only the placed players' entries
// rewritten: the others keep what the engine held before.
TEST(RoundGenerator, OnlyThePlacedPlayersActivitiesAreRewritten)
{
    RoundInput in;
    for (int nr = 1; nr <= 5; ++nr) {
        PlayerCells& p = in.players.emplace_back();
        p.nr = nr;
        p.name = QStringLiteral("H%1").arg(nr);
        p.shares = { QStringLiteral("100"), QStringLiteral("100"), QStringLiteral("100") };
        p.partners = { QStringLiteral("0"), QStringLiteral("0") };
        p.gender = QStringLiteral("1");
        p.rank = QStringLiteral("1");
    }
    in.courts = 1;
    in.useRank = false;
    for (auto& list : in.current)
        list.fill(QStringLiteral("Earlier"));
    tk::Random random;
    random.seed(7);
    RoundResult r;
    generateRound(in, random, r);

    ASSERT_EQ(r.passes.size(), 1u);
    ASSERT_EQ(r.sitOuts.size(), 1);
    const int sitOut = r.sitOuts.front().mid(1).toInt();
    for (int k = 0; k <= kv::MaxAktivitet; ++k) {
        const QString expected = k < 1 || k > 5 ? QStringLiteral("Earlier")
            : k == sitOut                       ? QStringLiteral("Oversidder")
                                                : QStringLiteral("Double");
        EXPECT_EQ(r.activities[Men][k], expected) << k;
        EXPECT_EQ(r.activities[Women][k], QStringLiteral("Earlier")) << k;
    }
}

} // namespace
