// The player register in its real windows: the add-player dialog worked by
// keyboard and mouse, and the team table edited cell by cell.
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "ProgramWindow.h"
#include "register/UKVAddSpiller.h"

namespace {

using namespace kv;

class PlayerRegisterWindows : public ProgramWindowTest {
protected:
    void SetUp() override
    {
        ProgramWindowTest::SetUp();
        p.newTemplateTeam();
    }
    TFKVSpillere& ed() { return p.editor(); }
    // Types over the current cell as a user does: the first key opens the
    // cell's editor, Enter ends it.
    // A character no key sends here (Ł) is put in by the editor's text.
    static void typeIntoCell(QTableWidget* table, const QString& text)
    {
        QTest::keyClick(table, Qt::Key_A);
        QWidget* editor = QApplication::focusWidget();
        ASSERT_TRUE(qobject_cast<QLineEdit*>(editor));
        static_cast<QLineEdit*>(editor)->setText(text);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the delegate commits the text queued
    }
};

TEST_F(PlayerRegisterWindows, AddPlayerDialogStepByStep)
{
    TFKVAddSpiller& add = *p.app->FKVAddSpiller;
    p.front().menuNySpiller.click();
    tk::qt::FormView& dialog = window(add);
    ASSERT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(window(p.front()).isEnabled());
    auto* gender = widgetOn<QGroupBox>(add, "RGKoen");
    EXPECT_FALSE(gender->isVisible());

    auto* name = widgetOn<QLineEdit>(add, "EdNavn");
    QTest::keyClicks(name, QStringLiteral("Herre3"));
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_TRUE(gender->isVisible());
    EXPECT_FALSE(name->isEnabled());

    QRadioButton* man = gender->findChildren<QRadioButton*>().value(0);
    ASSERT_NE(man, nullptr);
    EXPECT_EQ(man->text(), QStringLiteral("Mand"));
    // On its round indicator: the rest of the wide button takes no click.
    QTest::mouseClick(man, Qt::LeftButton, {}, QPoint(6, man->height() / 2));
    EXPECT_FALSE(gender->isEnabled());
    p.clock.advance(10);

    auto* doublePartner = widgetOn<QComboBox>(add, "CBDouble");
    auto* mixPartner = widgetOn<QComboBox>(add, "CBMix");
    ASSERT_TRUE(doublePartner->isVisible());
    EXPECT_FALSE(mixPartner->isVisible());
    EXPECT_EQ(doublePartner->count(), 2);
    QTest::keyClick(doublePartner, Qt::Key_Down);
    EXPECT_EQ(add.CBDouble.text(), QStringLiteral("Herre1"));
    EXPECT_FALSE(doublePartner->isEnabled());
    ASSERT_TRUE(mixPartner->isVisible());
    // A partner typed by hand.
    QTest::keyClicks(mixPartner, QStringLiteral("Dame2"));
    EXPECT_FALSE(mixPartner->isEnabled());

    auto* ok = widgetOn<QPushButton>(add, "BtnOK");
    ASSERT_TRUE(ok->isVisible());
    EXPECT_TRUE(ok->isEnabled());
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(window(p.front()).isEnabled());
    EXPECT_EQ(ed().SGSpillere.cell(Kol::Navn, 5), QStringLiteral("Herre3"));
    EXPECT_EQ(ed().SGSpillere.cell(Kol::DMakker, 5), QStringLiteral("3"));
    // "D" alone moved the box on; the rest of the name was typed in a locked box.
    EXPECT_EQ(ed().SGSpillere.cell(Kol::MMakker, 5), QStringLiteral("0"));
}

TEST_F(PlayerRegisterWindows, TeamTableCellsAreTypedOverAndNamesMustFitTheFile)
{
    p.dialogs.expectConfirm(true);
    p.front().menuRedHold.click();
    ASSERT_TRUE(window(ed()).isVisible());
    EXPECT_FALSE(window(ed()).windowFlags() & Qt::WindowCloseButtonHint);
    auto* table = widgetOn<QTableWidget>(ed(), "SGSpillere");
    QApplication::setActiveWindow(&window(ed()));
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window(ed())));
    EXPECT_EQ(table->item(0, Kol::Navn)->text(), QStringLiteral("Navn"));

    table->setFocus();
    table->setCurrentCell(1, Kol::ProcS);
    EXPECT_EQ(ed().SGSpillere.col(), Kol::ProcS);
    typeIntoCell(table, QStringLiteral("35"));
    EXPECT_EQ(ed().SGSpillere.cell(Kol::ProcS, 1), QStringLiteral("35"));

    // Tab moves on to the next cell.
    QTest::keyClick(table, Qt::Key_Tab);
    EXPECT_EQ(ed().SGSpillere.col(), Kol::ProcD);

    table->setCurrentCell(2, Kol::Navn);
    p.dialogs.expectMessage();
    typeIntoCell(table, QStringLiteral("Łucja"));
    EXPECT_EQ(ed().SGSpillere.cell(Kol::Navn, 2), QStringLiteral("Dame2"));
    EXPECT_EQ(table->item(2, Kol::Navn)->text(), QStringLiteral("Dame2"));
    EXPECT_TRUE(p.dialogs.texts(tk::ScriptedDialogs::Kind::Message).value(0).contains(QStringLiteral("\"Ł\"")));

    QTest::mouseClick(widgetOn<QPushButton>(ed(), "BtnClose"), Qt::LeftButton);
    EXPECT_FALSE(window(ed()).isVisible());
    EXPECT_TRUE(window(p.front()).isEnabled());
}

} // namespace
