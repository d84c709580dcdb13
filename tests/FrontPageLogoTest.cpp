// The front page shows the program's logo from the moment it is made.
#include "TestProgram.h"
#include "frontpage/KavaroLogo.h"

namespace {

TEST(FrontPageLogo, TheLogoIsAWholeJpegBuiltIntoTheProgram)
{
    TestProgram p;
    p.create();
    const QByteArray logo = p.front().imLogo.picture();
    ASSERT_GE(logo.size(), 4);
    EXPECT_TRUE(logo.startsWith(QByteArray("\xFF\xD8", 2))); // start of image
    EXPECT_TRUE(logo.endsWith(QByteArray("\xFF\xD9", 2))); // end of image
    EXPECT_EQ(logo, kv::kavaroLogoJpeg());
}

} // namespace
