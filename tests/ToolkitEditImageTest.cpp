// Edit boxes (text, typing, key handlers) and picture placement.
#include <gtest/gtest.h>

#include "toolkit/Edit.h"
#include "toolkit/Image.h"

namespace {

// The handler captures this probe's address to count changes, so a probe has to stay where it was
// built while its edit is in use.
struct EditProbe {
    tk::Edit edit { QStringLiteral("edit") };
    int changes = 0;
    QString keysSeen;
    EditProbe()
    {
        edit.OnChange = [this] { ++changes; };
    }
};

} // namespace

// A change from code runs OnChange once per real change, like typing does.
TEST(ToolkitEdit, TextFollowsTheChangeRule)
{
    struct Step {
        const char* set;
        const char* text;
        int changes; // counted from the start
    };
    const Step steps[] = {
        { "Ib", "Ib", 1 },
        { "Ib", "Ib", 1 },
        { "Ulla", "Ulla", 2 },
        { "", "", 3 },
        { "", "", 3 },
    };
    // One probe serves all the steps, so their order matters: each row starts from the text and
    // count the row before left, and a repeated text must leave the count as it was.
    EditProbe p;
    for (const Step& s : steps) {
        p.edit.setText(QString::fromUtf8(s.set));
        EXPECT_EQ(p.edit.text(), QString::fromUtf8(s.text)) << s.set;
        EXPECT_EQ(p.changes, s.changes) << s.set;
    }

    // A lower limit cuts the text (a change); the text then stays within it.
    p.edit.setText(QStringLiteral("Gitte"));
    // The steps end at 3 changes and "Gitte" makes 4; cutting it to "Git" makes 5. Setting "Gitte"
    // again is cut to the "Git" already there, and the typed x finds the text full, so the count
    // stays at 5.
    p.edit.setMaxLength(3);
    EXPECT_EQ(p.edit.text(), QStringLiteral("Git"));
    EXPECT_EQ(p.changes, 5);
    p.edit.setText(QStringLiteral("Gitte"));
    p.edit.keyPress(u'x');
    EXPECT_EQ(p.edit.text(), QStringLiteral("Git"));
    EXPECT_EQ(p.changes, 5);
}

TEST(ToolkitEdit, KeysGoThroughOnKeyPressBeforeTheyAreTyped)
{
    struct Case {
        const char* name;
        bool readOnly;
        const char16_t* typed;
        const char* text;
        int changes;
    };
    // The handler swallows 'x' and turns 'a' into 'A'; it sees every key.
    const Case cases[] = {
        { "plain keys", false, u"bcd", "bcd", 3 },
        { "changed and swallowed keys", false, u"axbx", "Ab", 2 },
        { "Enter and control keys are not typed", false, u"b\r\t\x1b", "b", 1 },
        { "read-only", true, u"ab", "", 0 },
    };
    for (const Case& c : cases) {
        EditProbe p;
        p.edit.setReadOnly(c.readOnly);
        // The key comes by reference, so what the handler leaves in it is what gets typed. For
        // "axbx", a goes in as A, both x are dropped and b goes in: "Ab" after 2 changes.
        p.edit.OnKeyPress = [&p](QChar& key) {
            // Noted before the key is rewritten, so keysSeen must equal the whole input, even for
            // swallowed keys and a read-only edit.
            p.keysSeen += key;
            if (key == u'x')
                key = QChar();
            else if (key == u'a')
                key = u'A';
        };
        const QString typed = QString::fromUtf16(c.typed);
        for (QChar key : typed)
            p.edit.keyPress(key);
        EXPECT_EQ(p.keysSeen, typed) << c.name;
        EXPECT_EQ(p.edit.text(), QString::fromUtf8(c.text)) << c.name;
        EXPECT_EQ(p.changes, c.changes) << c.name;
    }

    // Text set from code is no key press.
    EditProbe p;
    p.edit.OnKeyPress = [&p](QChar& key) { p.keysSeen += key; };
    p.edit.setText(QStringLiteral("Bo"));
    EXPECT_TRUE(p.keysSeen.isEmpty());
}

TEST(ToolkitImage, PictureIsStretchedKeepingItsProportionsUnlessToldOtherwise)
{
    tk::Image image(QStringLiteral("logo"));
    EXPECT_TRUE(image.stretch());
    EXPECT_TRUE(image.proportional());
    int changes = 0;
    image.changed.connect([&] { ++changes; });
    image.setPicture(QByteArray("\xFF\xD8", 2));
    // A separate array with equal bytes: pictures are compared by content, so this is no second
    // change.
    image.setPicture(QByteArray("\xFF\xD8", 2));
    EXPECT_EQ(changes, 1);

    struct Case {
        bool stretch, proportional;
        QSize picture, area;
        QRect painted;
    };
    // Stretched in proportion, the tighter side sets the scale and the rest is centred: 400x200 in
    // 185x145 scales by 185/400, giving height 92.5, cut to 92, and top (145 - 92) / 2, cut to 26.
    // Unstretched, a picture keeps its size at the top left, even beyond the area.
    const Case cases[] = {
        { true, true, { 40, 20 }, { 100, 100 }, { 0, 25, 100, 50 } },
        { true, true, { 20, 40 }, { 100, 100 }, { 25, 0, 50, 100 } },
        { true, true, { 400, 200 }, { 185, 145 }, { 0, 26, 185, 92 } },
        { true, false, { 40, 20 }, { 100, 100 }, { 0, 0, 100, 100 } },
        { false, true, { 40, 20 }, { 100, 100 }, { 0, 0, 40, 20 } },
        { false, false, { 400, 200 }, { 100, 100 }, { 0, 0, 400, 200 } },
        { true, true, { 0, 0 }, { 100, 100 }, {} },
    };
    for (const Case& c : cases) {
        image.setStretch(c.stretch);
        image.setProportional(c.proportional);
        EXPECT_EQ(image.paintRect(c.picture, c.area), c.painted)
            << c.stretch << c.proportional << ' ' << c.picture.width() << 'x' << c.picture.height();
    }
}
