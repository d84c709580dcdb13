/*
 * Checks pictures at two levels: pixels grabbed from a form's image widget under different stretch
 * settings, and the decoder called directly on whole, shortened and altered bytes. Both start from
 * a red 40 x 20 JPEG encoded on the spot, and isRed judges the colours in both.
 */
#include <vector>

#include "BoundForm.h"
#include "JpegSample.h"
#include "toolkit/qt/Jpeg.h"

namespace {

// JPEG is lossy, so pure red may come back slightly off; the limits leave room for that.
bool isRed(QColor c)
{
    return c.red() > 200 && c.green() < 60 && c.blue() < 60;
}

// The byte offset of the frame header (SOF0) of a baseline JPEG.
qsizetype frameHeader(const QByteArray& jpeg)
{
    return jpeg.indexOf(QByteArray("\xFF\xC0", 2));
}

} // namespace

TEST_F(BoundForm, ImagePaintsItsPictureWhereTheModelPlacesIt)
{
    auto* widget = find<QWidget>("image");
    ASSERT_EQ(widget->size(), QSize(100, 100));
    form.image.setPicture(jpegOf(40, 20, Qt::red));

    struct Case {
        bool stretch, proportional;
        std::vector<QPoint> red, notRed;
    };
    // Stretched in proportion, 40 x 20 grows 2.5 times and covers rows 25 to 74, so 28 and 72 are
    // red while 10 and 90 are not.
    const Case cases[] = {
        // 100 x 50, centred.
        { true, true, { { 2, 50 }, { 97, 50 }, { 50, 28 }, { 50, 72 } }, { { 50, 10 }, { 50, 90 } } },
        { true, false, { { 2, 2 }, { 97, 97 }, { 50, 50 } }, {} },
        // Its own 40 x 20 at the top left.
        { false, true, { { 2, 2 }, { 37, 17 } }, { { 50, 10 }, { 20, 30 } } },
    };
    for (const Case& c : cases) {
        form.image.setStretch(c.stretch);
        form.image.setProportional(c.proportional);
        const QImage shot = widget->grab().toImage();
        for (QPoint p : c.red)
            EXPECT_TRUE(isRed(shot.pixelColor(p))) << c.stretch << c.proportional << ' ' << p.x() << ',' << p.y();
        for (QPoint p : c.notRed)
            EXPECT_FALSE(isRed(shot.pixelColor(p))) << c.stretch << c.proportional << ' ' << p.x() << ',' << p.y();
    }

    // A picture that cannot be decoded shows nothing, not the old one.
    form.image.setPicture(QByteArray("not a picture"));
    // The last case drew the old picture unstretched at the top left, so (2, 2) would still be red
    // if it had stayed.
    const QImage shot = widget->grab().toImage();
    for (QPoint p : { QPoint(50, 50), QPoint(2, 2) })
        EXPECT_FALSE(isRed(shot.pixelColor(p)));
}

TEST(Jpeg, DecodesAPictureAndGivesANullImageForAnythingElse)
{
    const QByteArray good = jpegOf(40, 20, Qt::red);
    const QImage picture = tk::qt::decodeJpeg(good);
    ASSERT_EQ(picture.size(), QSize(40, 20));
    EXPECT_TRUE(isRed(picture.pixelColor(20, 10)));
    // Cut short, it still shows what arrived.
    EXPECT_EQ(tk::qt::decodeJpeg(good.chopped(2)).size(), QSize(40, 20));

    const qsizetype frame = frameHeader(good);
    ASSERT_GT(frame, 0);
    // Height sits 5 bytes and width 7 bytes after the marker, high byte first. FD E8 makes both
    // 65000, from a file of unchanged length.
    auto withSize = [&](char high, char low) {
        QByteArray bytes = good;
        for (qsizetype at : { frame + 5, frame + 7 }) {
            bytes[at] = high;
            bytes[at + 1] = low;
        }
        return bytes;
    };
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        { "empty", {} },
        { "text", QByteArray("not a picture") },
        { "only the start marker", good.left(2) },
        { "header cut short", good.left(frame + 4) },
        { "garbage after the start marker", good.left(2) + QByteArray(200, '\x5A') },
        { "no pixels", withSize(0, 0) },
        { "an enormous size", withSize('\xFD', '\xE8') },
    };
    for (const Case& c : cases)
        EXPECT_TRUE(tk::qt::decodeJpeg(c.bytes).isNull()) << c.name;
}
