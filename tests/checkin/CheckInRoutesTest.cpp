// The routes on their own, on the program's virtual clock: how often a
// client may ask, and what it is told when it asks too often.
#include "checkin/CheckInRoutes.h"
#include "../GeneratorTestSupport.h"

namespace {

using namespace kv;

class CheckInRoutes : public ::testing::Test {
protected:
    void SetUp() override
    {
        p.started();
        fyldHold(p, testHold(2, 2));
        p.front().OpdaterSpillerListe();
        desk.emplace(*p.app);
        routes.emplace(*desk, "t0k3n", [this] { return p.clock.now(); });
    }
    HttpCall get(const QString& client, const QByteArray& token = "t0k3n") const
    {
        return { "GET", "/" + token + "/spillere", {}, {}, {}, client };
    }
    TestProgram p;
    std::optional<PhoneDesk> desk;
    std::optional<kv::CheckInRoutes> routes;
};

TEST_F(CheckInRoutes, AClientAboveThirtyRequestsInTenSecondsWaits)
{
    const QString a = QStringLiteral("10.0.0.2"), b = QStringLiteral("10.0.0.3");
    for (int i = 0; i < kv::CheckInRoutes::MaxRequests; ++i) {
        EXPECT_EQ(routes->handle(get(a)).status, 200) << i;
        p.clock.advance(100);
    }
    const HttpReply refused = routes->handle(get(a));
    EXPECT_EQ(refused.status, 429);
    // The oldest of the thirty came 3.0 s ago: it leaves the window in 7 s.
    EXPECT_EQ(refused.header("Retry-After"), "7");
    EXPECT_TRUE(refused.body.contains("For mange"));
    EXPECT_EQ(routes->handle(get(b)).status, 200) << "another phone is not held up";
    EXPECT_EQ(routes->handle(get(a, "wrong")).status, 404) << "without the token nothing is told";

    // Refused requests count too: a client that keeps on asking stays held
    // up until its requests are ten seconds old.
    p.clock.advance(6999);
    EXPECT_EQ(routes->handle(get(a)).status, 429);
    p.clock.advance(3002);
    EXPECT_EQ(routes->handle(get(a)).status, 200);
}

TEST_F(CheckInRoutes, TheRateTableForgetsQuietClients)
{
    RateLimit limit(2, 1000);
    int64_t wait = 0;
    for (int i = 0; i < 5000; ++i)
        EXPECT_TRUE(limit.allow(QStringLiteral("10.1.%1.%2").arg(i / 256).arg(i % 256), i, wait));
    EXPECT_TRUE(limit.allow(QStringLiteral("10.9.9.9"), 100000, wait));
    EXPECT_TRUE(limit.allow(QStringLiteral("10.9.9.9"), 100001, wait));
    EXPECT_FALSE(limit.allow(QStringLiteral("10.9.9.9"), 100002, wait));
    EXPECT_EQ(wait, 998);
}

} // namespace
