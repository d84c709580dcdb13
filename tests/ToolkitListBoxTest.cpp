// List boxes: sorted places, the current item, check flags, bad indexes.
#include <gtest/gtest.h>

#include "toolkit/DanishOrder.h"
#include "toolkit/Failure.h"
#include "toolkit/ListBox.h"

namespace {
// The whole list becomes one string, so a single comparison covers both content and order, and a
// failure prints both.
std::string joined(const QStringList& l)
{
    return l.join(u'|').toStdString();
}
} // namespace

// The expected value is exactly -1, 0 or 1, so a comparison that returned some other negative or
// positive number would fail here.
TEST(ToolkitListBox, DanishOrder)
{
    struct Row {
        const char* a;
        const char* b;
        int sign;
    };
    // æ, ø and å follow z in that order, and "aa" stays before "ab" instead of counting as å. Case
    // and accents decide only between otherwise equal texts: "Ann Bo" comes before "Anna" by its
    // space, while "Bo" comes before "bo" by its capital.
    const Row rows[] = {
        { "anna", "Bo", -1 },
        { "Zack", "æble", -1 },
        { "Æble", "øse", -1 },
        { "Øse", "åge", -1 },
        { "Ä", "Ø", -1 },
        { "ö", "Å", -1 },
        { "aa", "ab", -1 },
        { "Ann", "anne", -1 },
        { "Ann Bo", "Anna", -1 },
        { "10", "a", -1 },
        { "éric", "Frank", -1 },
        { "Eva", "éva", -1 },
        { "Bo", "bo", -1 },
        { "Åse", "Åse", 0 },
    };
    for (const Row& r : rows) {
        const QString a = QString::fromUtf8(r.a), b = QString::fromUtf8(r.b);
        EXPECT_EQ(tk::danishCompare(a, b), r.sign) << r.a << " vs " << r.b;
        // Swapping the operands must flip the sign; the equal row passes too, since -0 is 0.
        EXPECT_EQ(tk::danishCompare(b, a), -r.sign) << r.b << " vs " << r.a;
    }
}

TEST(ToolkitListBox, SortedListPutsEachEntryInItsPlace)
{
    tk::ListBox list(QStringLiteral("list"));
    list.setSorted(true);
    list.add(QStringLiteral("Ole"));
    // Made current before OnClick is assigned, so the count below covers only what adding,
    // inserting and renaming do.
    list.setItemIndex(0);
    int clicks = 0;
    list.OnClick = [&] { ++clicks; };
    for (const char* name : { "Åge", "bo", "Æble", "anna", "Øse", "Bo", "éric", "zak" })
        list.add(QString::fromUtf8(name));
    EXPECT_EQ(joined(list.items()), "anna|Bo|bo|éric|Ole|zak|Æble|Øse|Åge");
    // add returns the place taken: after anna, Bo and bo comes 3.
    EXPECT_EQ(list.add(QStringLiteral("Carl")), 3);
    list.insert(0, QStringLiteral("Yrsa")); // a sorted list ignores the wanted place
    EXPECT_EQ(list.indexOf(QStringLiteral("Yrsa")), 6);
    EXPECT_EQ(list.item(list.itemIndex()), QStringLiteral("Ole")); // the current item moved along
    // Entry 0 is "anna"; as "Zorro" it lands at 7, between zak and Æble, and Ole slides from 5 to
    // 4.
    list.setItem(0, QStringLiteral("Zorro")); // a renamed entry moves too
    EXPECT_EQ(joined(list.items()), "Bo|bo|Carl|éric|Ole|Yrsa|zak|Zorro|Æble|Øse|Åge");
    EXPECT_EQ(list.item(list.itemIndex()), QStringLiteral("Ole"));
    EXPECT_EQ(clicks, 0);
}

// Removing lines keeps the current item on its line, or leaves none when
// that line goes; none of this is a click.
TEST(ToolkitListBox, RemovingKeepsTheCurrentItemSensible)
{
    tk::ListBox list(QStringLiteral("list"));
    for (const char* s : { "a", "b", "c", "d" })
        list.add(QString::fromLatin1(s));
    int clicks = 0;
    list.setItemIndex(2);
    list.OnClick = [&] { ++clicks; };
    EXPECT_TRUE(list.selected(2));

    // "a" stood above the current "c", so the index drops from 2 to 1 while the line stays the
    // same.
    list.removeAt(0);
    EXPECT_EQ(list.itemIndex(), 1);
    EXPECT_EQ(list.item(1), QStringLiteral("c"));
    EXPECT_TRUE(list.selected(1));
    // This takes "d", below the current line, so the index stays.
    list.removeAt(2);
    EXPECT_EQ(list.itemIndex(), 1);
    // Now the current line itself goes; no neighbour takes over.
    list.removeAt(1);
    EXPECT_EQ(list.itemIndex(), -1);
    EXPECT_EQ(list.selectedCount(), 0);
    list.setItemIndex(0);
    list.clear();
    EXPECT_EQ(list.itemIndex(), -1);
    // The one click comes from setItemIndex(0), called after the handler was assigned.
    EXPECT_EQ(clicks, 1);
}

TEST(ToolkitListBox, CheckFlagsFollowTheirLines)
{
    tk::CheckListBox list(QStringLiteral("clb"));
    for (const char* s : { "Per", "Eva", "Ib" })
        list.add(QString::fromLatin1(s));
    list.setChecked(1, true); // Eva
    list.setItemIndex(2); // Ib
    auto checkedNames = [&] {
        QStringList out;
        for (int i = 0; i < list.count(); ++i)
            if (list.checked(i))
                out << list.item(i);
        return out;
    };

    // An index equal to the count is allowed and appends.
    list.insert(3, QStringLiteral("Ane"));
    list.setChecked(3, true);
    list.removeAt(0); // Per
    EXPECT_EQ(joined(checkedNames()), "Eva|Ane");
    list.setSorted(true);
    list.add(QStringLiteral("Bent"));
    EXPECT_EQ(joined(list.items()), "Ane|Bent|Eva|Ib");
    EXPECT_EQ(joined(checkedNames()), "Ane|Eva");
    EXPECT_EQ(list.item(list.itemIndex()), QStringLiteral("Ib"));
    list.clear();
    list.add(QStringLiteral("Ny"));
    EXPECT_FALSE(list.checked(0));
}

TEST(ToolkitListBox, BadIndexRaisesIndexErrorNamingIt)
{
    tk::CheckListBox list(QStringLiteral("clb"));
    list.add(QStringLiteral("a"));
    list.add(QStringLiteral("b"));
    // Each number must match the one inside its call, since the message is searched for it. With
    // two entries, insert accepts 2, so 3 is the first bad place.
    const std::vector<std::pair<int, std::function<void()>>> calls {
        { 2, [&] { (void)list.item(2); } },
        { -1, [&] { (void)list.item(-1); } },
        { 5, [&] { list.removeAt(5); } },
        { 9, [&] { list.setItem(9, QStringLiteral("x")); } },
        { 3, [&] { list.insert(3, QStringLiteral("x")); } },
        { 4, [&] { (void)list.checked(4); } },
        { -2, [&] { list.setChecked(-2, true); } },
        { 7, [&] { list.setSelected(7, true); } },
    };
    for (const auto& [index, call] : calls) {
        try {
            call();
            ADD_FAILURE() << "no IndexError for " << index;
        } catch (const tk::IndexError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("(%1)").arg(index))) << e.message().toStdString();
        }
    }
    // The refused calls, among them a removal, a rename and an insertion, must leave the entries
    // as they were.
    EXPECT_EQ(joined(list.items()), "a|b");
}
