// The real settings screen "Generelle indstillinger" in its window, within a
// started program.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include "ProgramWindow.h"
#include "tests/TestProgram.h"
#include "toolkit/qt/FormView.h"

namespace {

// Drives the settings screen of a started program through its real widgets. SetUp opens the form
// from the front page and keeps its view; the tests then find controls by name, compare them with
// the expected layout, and click or type in them. A change is expected in the engine at once,
// while the files are read only after the window has closed. Closing can also fail, and then the
// window must stay open.
class SettingsWindow : public ProgramWindowTest {
protected:
    // Set in SetUp after the form is shown; it points to the view that views hands out.
    tk::qt::FormView* window = nullptr;

    void SetUp() override
    {
        // Comes first, as it makes the program and the views used below.
        ProgramWindowTest::SetUp();
        p.settings().showFrom(p.front()); // as the menu opens it
        window = &views->viewOf(p.settings());
    }

    template <class W> W* find(const char* name) { return widgetOn<W>(p.settings(), name); }

    // A file that cannot be opened gives an empty list, which the callers' size checks catch.
    // Splitting at each line end leaves one empty entry after the last line.
    QStringList settingsFileLines() const
    {
        QFile f(p.path(QStringLiteral("Kavaro.ini")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    }
};

// The tests pick buttons by index, so the order of the children must be the order of the choices.
QList<QRadioButton*> radioButtons(QGroupBox* box)
{
    return box->findChildren<QRadioButton*>();
}

} // namespace

TEST_F(SettingsWindow, ShowsItsControlsAtTheDesignLayout)
{
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Generelle indstillinger"));

    struct Spin {
        const char* name;
        QRect rect;
        int min, max, value;
    };
    // Values as pushed by the start-up without a settings file.
    const Spin spins[] = {
        { "SEantBaner", { 16, 16, 41, 22 }, 1, 11, 6 },
        { "seSejrPoint", { 16, 56, 41, 22 }, 2, 4, 3 },
        { "seBonus", { 16, 96, 41, 22 }, 0, 3, 1 },
        { "serepeatProp", { 16, 136, 41, 22 }, 0, 100, 0 },
    };
    // The geometry is x, y, width, height within the window, and the spin boxes stand 40 pixels
    // apart from top to bottom.
    for (const Spin& s : spins) {
        auto* spin = find<QSpinBox>(s.name);
        ASSERT_NE(spin, nullptr);
        EXPECT_EQ(spin->geometry(), s.rect) << s.name;
        EXPECT_EQ(spin->minimum(), s.min) << s.name;
        EXPECT_EQ(spin->maximum(), s.max) << s.name;
        EXPECT_EQ(spin->value(), s.value) << s.name;
        // The editor is read-only, so the value is changed with the arrows and not by typing.
        EXPECT_TRUE(spin->findChild<QLineEdit*>()->isReadOnly()) << s.name;
        EXPECT_TRUE(spin->font().bold()) << s.name;
    }
    EXPECT_EQ(find<QLabel>("Label1")->text(), QStringLiteral("Default antal baner: "));
    EXPECT_EQ(find<QLabel>("Label4")->text(), QStringLiteral("Procentsats for at vælge ny spiltype"));
    EXPECT_EQ(find<QLabel>("Label5")->geometry().topLeft(), QPoint(72, 152));
    EXPECT_EQ(find<QCheckBox>("cbRank")->text(), QStringLiteral("Brug ranking til at lave lige kampe"));
    EXPECT_EQ(find<QCheckBox>("cbForetrukken")->geometry(), QRect(24, 192, 225, 17));

    auto* group = find<QGroupBox>("rgRangliste");
    EXPECT_EQ(group->title(), QStringLiteral("Default Rangliste type"));
    EXPECT_EQ(group->geometry(), QRect(8, 256, 321, 105));
    const auto buttons = radioButtons(group);
    ASSERT_EQ(buttons.size(), 3);
    EXPECT_EQ(buttons[0]->text(), QStringLiteral("Kamppoint"));
    // RankType counts from 1 and the buttons from 0, so type 3 is button 2.
    EXPECT_TRUE(buttons[2]->isChecked()); // RankType 3

    auto* close = find<QPushButton>("btnClose");
    EXPECT_EQ(close->text(), QStringLiteral("Luk indstillinger"));
    EXPECT_EQ(close->font().pixelSize(), 15);
}

TEST_F(SettingsWindow, ChangesReachTheEngineAndClosingWritesTheFile)
{
    kv::TFKVmain& engine = p.engine();
    auto* courts = find<QSpinBox>("SEantBaner");
    // One step up from the start value of 6.
    QTest::keyClick(courts, Qt::Key_Up);
    EXPECT_EQ(engine.AntalBaner, 7);
    QTest::keyClicks(courts, QStringLiteral("3")); // no typing, only arrows
    EXPECT_EQ(engine.AntalBaner, 7);
    // 7 + 10 would be 17; the spin box stops at its maximum of 11, and the engine must get that
    // value and not 17.
    courts->stepBy(10);
    EXPECT_EQ(engine.AntalBaner, 11);
    EXPECT_EQ(courts->value(), 11);

    auto* partner = find<QCheckBox>("cbForetrukken");
    // A click toggles the box, so the result below holds only if it starts out checked.
    ASSERT_TRUE(partner->isChecked());
    partner->click();
    EXPECT_FALSE(engine.BrugForetrukken);

    radioButtons(find<QGroupBox>("rgRangliste"))[0]->click();
    EXPECT_EQ(engine.RankType, 1);
    // The front page's selector follows, in the model and in its window.
    EXPECT_EQ(p.front().RGRankType.itemIndex(), 0);
    auto* frontRank = views->viewOf(p.front()).findChild<QGroupBox*>(QStringLiteral("RGRankType"));
    ASSERT_NE(frontRank, nullptr);
    EXPECT_TRUE(radioButtons(frontRank)[0]->isChecked());

    // close() returns true only when the window accepts being closed.
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(p.settings().visible());
    EXPECT_FALSE(window->isVisible());
    const QStringList lines = settingsFileLines();
    // Stops the test before the indexing below could run past the end of a short file.
    ASSERT_GE(lines.size(), 16);
    // The values stand on every second line, starting with the second. The 11 is the court count
    // set above.
    const QStringList values { lines[1], lines[3], lines[5], lines[7], lines[9], lines[11], lines[13], lines[15] };
    EXPECT_EQ(values, (QStringList { "11", "100", "1", "1", "3", "0", "0", "1" }));
}

TEST_F(SettingsWindow, AFailedWriteShowsOneErrorAndTheWindowStaysOpen)
{
    // A folder where the file should be: it cannot be written.
    ASSERT_TRUE(QDir(p.dir.path()).mkdir(QStringLiteral("Kavaro.ini")));
    // Announced before the click, because the error is shown while the click is still being
    // handled.
    p.dialogs.expectError();
    QTest::mouseClick(find<QPushButton>("btnClose"), Qt::LeftButton);

    EXPECT_EQ(p.dialogs.texts(tk::ScriptedDialogs::Kind::Error).size(), 1);
    EXPECT_TRUE(p.settings().visible());
    EXPECT_TRUE(window->isVisible());
    // The settings window is still open over the front page, so that page must not take input yet.
    EXPECT_FALSE(views->viewOf(p.front()).isEnabled());

    // The window's own close fails the same way and is refused.
    p.dialogs.expectError();
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    // The dialogs keep all texts from the start of the test, so this is the first error and one
    // more.
    EXPECT_EQ(p.dialogs.texts(tk::ScriptedDialogs::Kind::Error).size(), 2);
}

TEST_F(SettingsWindow, TheFairSitOutsBoxSitsInFreeSpaceAndReachesTheEngine)
{
    auto* box = find<QCheckBox>("cbFordelOversiddere");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("Fordel oversiddere retfærdigt"));
    EXPECT_EQ(box->geometry(), QRect(24, 236, 225, 17));
    EXPECT_TRUE(box->font().bold());
    // sizeHint is the width the box needs for its caption in the current bold font.
    EXPECT_LE(box->sizeHint().width(), box->width()) << "the caption fits";
    QWidget& client = window->clientArea();
    EXPECT_TRUE(client.rect().contains(box->geometry()));
    // Only direct children, as their geometries share the client area's coordinates; those of
    // deeper widgets are relative to their own parents and could not be compared.
    for (QWidget* other : client.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (other != box && other->isVisible()) {
            EXPECT_FALSE(other->geometry().intersects(box->geometry())) << other->objectName().toStdString();
        }
    }

    EXPECT_FALSE(box->isChecked());
    box->click();
    EXPECT_TRUE(p.engine().FordelOversiddere);
    EXPECT_TRUE(window->close());
    // The length shows that the new setting adds nothing to Kavaro.ini; it is read from its own
    // file below.
    EXPECT_EQ(settingsFileLines().size(), 17); // 16 lines and the end
    QFile extra(p.path(QStringLiteral("KavaroEkstra.ini")));
    ASSERT_TRUE(extra.open(QIODevice::ReadOnly));
    // Both settings are written even though only one was changed, the unchecked one as 0.
    EXPECT_EQ(extra.readAll(), QByteArray("FordelOversiddereRetfaerdigt=1\r\nVarierMakkereOgModstandere=0\r\n"));
}

TEST_F(SettingsWindow, TheVarietyBoxSitsBesideTheCloseButtonAndReachesTheEngine)
{
    auto* box = find<QCheckBox>("cbVarierMakkere");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("Varier makkere og modstandere"));
    EXPECT_TRUE(box->font().bold());
    EXPECT_LE(box->sizeHint().width(), box->width()) << "the caption fits";
    QWidget& client = window->clientArea();
    EXPECT_TRUE(client.rect().contains(box->geometry()));
    // Hidden siblings may overlap, since they take no visible space; each visible one must keep
    // clear of the box.
    for (QWidget* other : client.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (other != box && other->isVisible()) {
            EXPECT_FALSE(other->geometry().intersects(box->geometry())) << other->objectName().toStdString();
        }
    }

    EXPECT_FALSE(box->isChecked());
    box->click();
    EXPECT_TRUE(p.engine().VarierMakkere);
    EXPECT_TRUE(window->close());
    QFile extra(p.path(QStringLiteral("KavaroEkstra.ini")));
    ASSERT_TRUE(extra.open(QIODevice::ReadOnly));
    // The reverse of the values in the test above, so together the two tests show that the boxes
    // are not mixed up when saved.
    EXPECT_EQ(extra.readAll(), QByteArray("FordelOversiddereRetfaerdigt=0\r\nVarierMakkereOgModstandere=1\r\n"));
}
