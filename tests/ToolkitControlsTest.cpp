// Control models: the change rule, clamping, grids, forms.
#include <gtest/gtest.h>

#include <memory>

#include "toolkit/Failure.h"
#include "toolkit/Form.h"
#include "toolkit/ListBox.h"
#include "toolkit/Runtime.h"
#include "toolkit/ScriptedDialogs.h"
#include "toolkit/StringGrid.h"
#include "toolkit/ValueControls.h"
#include "toolkit/VirtualClock.h"

namespace {

// One integer value of a control, its setter and its change handler.
struct Probe {
    std::shared_ptr<tk::Control> control;
    std::function<int()> get;
    std::function<void(int)> set;
    tk::Handler* handler;
};

struct ChangeCase {
    const char* name;
    std::function<Probe()> make;
    std::vector<std::pair<int, int>> steps; // value set, value expected
};

template <class C> std::shared_ptr<C> made(std::function<void(C&)> setup = {})
{
    auto c = std::make_shared<C>(QStringLiteral("c"));
    if (setup)
        setup(*c);
    return c;
}

} // namespace

// Setting a value from code runs the handler once per real change, after the
// value is in place; clamped values count by what they end up as.
TEST(ToolkitControls, ChangeRule)
{
    const QStringList three { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") };
    const std::vector<ChangeCase> cases {
        { "spin edit 1..11",
            [] {
                auto c = made<tk::SpinEdit>([](auto& s) { s.setRange(1, 11); });
                return Probe { c, [c] { return c->value(); }, [c](int v) { c->setValue(v); }, &c->OnChange };
            },
            { { 5, 5 }, { 5, 5 }, { 20, 11 }, { 11, 11 }, { -3, 1 }, { 0, 1 } } },
        { "spin edit without range",
            [] {
                auto c = made<tk::SpinEdit>([](auto& s) { s.setRange(4, 4); });
                return Probe { c, [c] { return c->value(); }, [c](int v) { c->setValue(v); }, &c->OnChange };
            },
            { { -50, -50 }, { 1000, 1000 }, { 1000, 1000 } } },
        { "scroll bar 0..100",
            [] {
                auto c = made<tk::ScrollBar>();
                return Probe { c, [c] { return c->position(); }, [c](int v) { c->setPosition(v); }, &c->OnChange };
            },
            { { 150, 100 }, { 100, 100 }, { -1, 0 }, { 40, 40 } } },
        { "radio group of three",
            [three] {
                auto c = made<tk::RadioGroup>([three](auto& r) { r.setItems(three); });
                return Probe { c, [c] { return c->itemIndex(); }, [c](int v) { c->setItemIndex(v); }, &c->OnClick };
            },
            { { 1, 1 }, { 1, 1 }, { 7, 2 }, { 3, 2 }, { -5, -1 }, { -1, -1 }, { 0, 0 } } },
        { "check box",
            [] {
                auto c = made<tk::CheckBox>();
                return Probe { c, [c] { return int(c->checked()); }, [c](int v) { c->setChecked(v); }, &c->OnClick };
            },
            { { 1, 1 }, { 1, 1 }, { 0, 0 } } },
        { "list box item index",
            [three] {
                auto c = made<tk::ListBox>([three](auto& l) {
                    for (const auto& s : three)
                        l.add(s);
                });
                return Probe { c, [c] { return c->itemIndex(); }, [c](int v) { c->setItemIndex(v); }, &c->OnClick };
            },
            { { 1, 1 }, { 1, 1 }, { 3, -1 }, { 2, 2 }, { -2, -1 } } },
        { "check list flag",
            [three] {
                auto c = made<tk::CheckListBox>([three](auto& l) {
                    for (const auto& s : three)
                        l.add(s);
                });
                return Probe { c, [c] { return int(c->checked(1)); }, [c](int v) { c->setChecked(1, v); },
                    &c->OnClickCheck };
            },
            { { 1, 1 }, { 1, 1 }, { 0, 0 } } },
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        Probe p = tc.make();
        std::vector<int> seen;
        *p.handler = [&] { seen.push_back(p.get()); };
        std::vector<int> expected;
        int last = p.get();
        for (auto [in, out] : tc.steps) {
            p.set(in);
            EXPECT_EQ(p.get(), out) << "set " << in;
            if (out != last)
                expected.push_back(out);
            last = out;
        }
        EXPECT_EQ(seen, expected);
    }
}

// A narrower range or fewer items pull the value in, as a change.
TEST(ToolkitControls, NarrowingPullsTheValueIn)
{
    int runs = 0;
    tk::SpinEdit spin(QStringLiteral("spin"));
    spin.setRange(0, 11);
    spin.setValue(9);
    spin.OnChange = [&] { ++runs; };
    spin.setRange(1, 6);
    EXPECT_EQ(spin.value(), 6);
    spin.setRange(1, 8);
    EXPECT_EQ(spin.value(), 6);

    tk::ScrollBar bar(QStringLiteral("bar"));
    bar.setPosition(80);
    bar.OnChange = [&] { ++runs; };
    bar.setRange(0, 50);
    EXPECT_EQ(bar.position(), 50);

    tk::RadioGroup group(QStringLiteral("group"));
    group.setItems({ QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") });
    group.setItemIndex(2);
    group.OnClick = [&] { ++runs; };
    group.setItems({ QStringLiteral("x"), QStringLiteral("y") });
    EXPECT_EQ(group.itemIndex(), 1);
    group.setItems({});
    EXPECT_EQ(group.itemIndex(), -1);
    EXPECT_EQ(runs, 4);
}

// The combo's text follows the chosen item; a typed text chooses the item
// equal to it, or none. OnChange runs on every change of the text.
TEST(ToolkitControls, ComboTextFollowsTheChoice)
{
    tk::ComboBox combo(QStringLiteral("combo"));
    combo.add(QStringLiteral("Anna"));
    combo.add(QStringLiteral("Bo"));
    QStringList texts;
    int clicks = 0;
    combo.OnChange = [&] { texts << combo.text(); };
    combo.OnClick = [&] { ++clicks; };

    combo.setItemIndex(1);
    combo.setText(QStringLiteral("Anna"));
    EXPECT_EQ(combo.itemIndex(), 0);
    combo.setText(QStringLiteral("Ann"));
    EXPECT_EQ(combo.itemIndex(), -1);
    combo.setItemIndex(0);
    combo.setItemIndex(-1);
    EXPECT_EQ(texts, (QStringList { "Bo", "Anna", "Ann", "Anna", "" }));
    EXPECT_EQ(clicks, 3); // only the choices made by index

    // Clearing empties a chosen or typed text: the same item chosen after a
    // refill is a change again.
    combo.setItemIndex(1);
    combo.clear();
    combo.setText(QStringLiteral("typed"));
    combo.clear();
    combo.add(QStringLiteral("Bo"));
    combo.setItemIndex(0);
    EXPECT_EQ(texts, (QStringList { "Bo", "Anna", "Ann", "Anna", "", "Bo", "", "typed", "", "Bo" }));
}

// A user's edit of a cell may be refused; code's own writes never are.
TEST(ToolkitControls, GridEditsCanBeRefused)
{
    tk::StringGrid grid(QStringLiteral("grid"));
    grid.setCell(1, 1, QStringLiteral("Anna"));
    std::vector<QString> asked;
    grid.OnValidateEdit = [&](int, int, const QString& text) {
        asked.push_back(text);
        return text != u"nej";
    };
    EXPECT_FALSE(grid.editCell(1, 1, QStringLiteral("nej")));
    EXPECT_EQ(grid.cell(1, 1), QStringLiteral("Anna"));
    EXPECT_TRUE(grid.editCell(1, 1, QStringLiteral("Anna"))); // no change: nothing asked
    EXPECT_TRUE(grid.editCell(1, 1, QStringLiteral("Bo")));
    EXPECT_EQ(grid.cell(1, 1), QStringLiteral("Bo"));
    grid.setCell(1, 1, QStringLiteral("nej"));
    EXPECT_EQ(grid.cell(1, 1), QStringLiteral("nej"));
    EXPECT_EQ(asked, (std::vector<QString> { "nej", "Bo" }));
}

TEST(ToolkitControls, GridCellsBeyondTheShownOnesAreKept)
{
    tk::StringGrid grid(QStringLiteral("grid"));
    grid.setColCount(3);
    grid.setRowCount(4);
    std::vector<std::pair<int, int>> changes;
    grid.cellChanged.connect([&](int c, int r) { changes.emplace_back(c, r); });

    EXPECT_EQ(grid.cell(2, 3), QString());
    EXPECT_EQ(grid.cell(50, 50), QString());
    EXPECT_EQ(grid.cell(-1, 0), QString());

    grid.setCell(20, 2, QStringLiteral("spare"));
    grid.setCell(20, 2, QStringLiteral("spare"));
    grid.setCell(7, 9, QString()); // an empty text where nothing was: no change
    EXPECT_EQ(grid.cell(20, 2), QStringLiteral("spare"));
    EXPECT_EQ(grid.colCount(), 3);
    EXPECT_EQ(grid.rowCount(), 4);
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>> { { 20, 2 } }));

    // Fewer rows drop what was below them.
    grid.setCell(1, 3, QStringLiteral("low"));
    grid.setRowCount(3);
    grid.setRowCount(4);
    EXPECT_EQ(grid.cell(1, 3), QString());
    EXPECT_EQ(grid.cell(20, 2), QStringLiteral("spare"));

    EXPECT_THROW(grid.setCell(-1, 0, QStringLiteral("x")), tk::IndexError);
}

TEST(ToolkitControls, FormsAndControlsShowAndEnable)
{
    tk::VirtualClock clock;
    tk::ScriptedDialogs dialogs;
    tk::Runtime runtime(clock, dialogs);
    tk::Form form(runtime, QStringLiteral("FKVTest"));
    tk::Button button(&form, QStringLiteral("BtnOK"));
    EXPECT_FALSE(form.visible()); // a form is made hidden
    EXPECT_TRUE(button.visible());
    EXPECT_TRUE(button.enabled());
    EXPECT_EQ(form.findChild(QStringLiteral("BtnOK")), &button);

    int changes = 0;
    form.changed.connect([&] { ++changes; });
    form.setCaption(QStringLiteral("Kavaro"));
    form.show();
    form.show();
    form.setEnabled(false);
    EXPECT_EQ(form.caption(), QStringLiteral("Kavaro"));
    EXPECT_EQ(changes, 3);

    // A refused close keeps the window; the main window's close ends the program.
    bool allow = false;
    form.OnCloseQuery = [&](bool& canClose) { canClose = allow; };
    form.mainWindow = true;
    EXPECT_FALSE(form.close());
    EXPECT_TRUE(form.visible());
    EXPECT_FALSE(runtime.quitRequested());
    allow = true;
    EXPECT_TRUE(form.close());
    EXPECT_FALSE(form.visible());
    EXPECT_TRUE(runtime.quitRequested());
}

// A window opened from another keeps its opener disabled until it is hidden,
// whether it closes itself, is closed or is refused a close.
TEST(ToolkitControls, AWindowOpenedFromAnotherDisablesItUntilItCloses)
{
    tk::VirtualClock clock;
    tk::ScriptedDialogs dialogs;
    tk::Runtime runtime(clock, dialogs);
    tk::Form front(runtime, QStringLiteral("front"));
    tk::Form dialog(runtime, QStringLiteral("dialog"));
    front.show();

    dialog.showFrom(front);
    EXPECT_TRUE(dialog.visible());
    EXPECT_FALSE(front.enabled());
    dialog.hide(); // its own button
    EXPECT_TRUE(front.enabled());
    EXPECT_EQ(dialog.opener(), nullptr);

    bool allow = false;
    dialog.OnCloseQuery = [&](bool& canClose) { canClose = allow; };
    dialog.showFrom(front);
    EXPECT_FALSE(dialog.close());
    EXPECT_FALSE(front.enabled());
    allow = true;
    EXPECT_TRUE(dialog.close());
    EXPECT_TRUE(front.enabled());

    // Hidden again later without an opener: the front page is left alone.
    dialog.show();
    front.setEnabled(false);
    dialog.hide();
    EXPECT_FALSE(front.enabled());
}
