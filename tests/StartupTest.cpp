#include "TestProgram.h"

TEST(Startup, HandsOverToTheFrontPageWithDefaults)
{
    TestProgram p;
    kv::Kavaro& app = p.started();
    EXPECT_FALSE(p.engine().visible());
    EXPECT_TRUE(p.front().visible());
    EXPECT_EQ(p.front().caption(), QStringLiteral("Kavaro"));
    EXPECT_EQ(app.runtime.title, QStringLiteral("Kavaro"));
    EXPECT_TRUE(p.dialogs.unexpected().isEmpty()) << p.dialogs.unexpected().join(u'\n').toStdString();
}
