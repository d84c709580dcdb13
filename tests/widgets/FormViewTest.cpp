/*
 * Checks that a form model and its Qt widgets stay in step in both directions. Setters on the form
 * must show in the widgets at once, so those checks read the widget straight after the call with
 * no event processing between. Resizing, closing and activating the window must in turn reach the
 * form through its handlers, which the tests count. Only the activation test processes events, as
 * it switches between two windows.
 */
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QTest>

#include "BoundForm.h"

TEST_F(BoundForm, ControlsSitAtTheirDesignRectanglesAndFollowTheModel)
{
    auto* panel = view->widgetOf(form.panel);
    auto* label = find<QLabel>("label");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(label->parentWidget(), panel);
    // The rectangle is relative to the panel, the label's parent, not to the window.
    EXPECT_EQ(label->geometry(), QRect(8, 8, 150, 16));
    EXPECT_EQ(panel->parentWidget(), &view->clientArea());

    auto* button = find<QPushButton>("button");
    form.button.setRect({ 220, 5, 90, 30 });
    EXPECT_EQ(button->geometry(), QRect(220, 5, 90, 30));
    form.button.setEnabled(false);
    EXPECT_FALSE(button->isEnabled());
    form.panel.hide();
    // The label itself is never hidden: isVisible is false because its parent is, and it returns
    // with the panel.
    EXPECT_FALSE(label->isVisible());
    form.panel.show();
    EXPECT_TRUE(label->isVisible());

    // Appearance: colour, font colour, bold and height.
    form.button.setBold(true);
    form.button.setFontHeight(15);
    // The colour is read as red, green, blue: FF, FF, 00 is yellow. Read the other way round it
    // would be cyan, so the check below also fixes the order of the bytes.
    form.label.setFontColor(0xFFFF00);
    form.button.setCaption(QStringLiteral("Luk"));
    form.label.setCaption(QStringLiteral("Gul"));
    EXPECT_TRUE(button->font().bold());
    EXPECT_EQ(button->font().pixelSize(), 15);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(255, 255, 0));
    // Only the button was given a height, so the label must still have the design size.
    EXPECT_EQ(label->font().pixelSize(), tk::Form::DesignFontPixels);

    // No widget for a timer or a kind the binding does not know.
    EXPECT_EQ(view->findChild<QWidget*>("timer"), nullptr);
    EXPECT_EQ(view->findChild<QWidget*>("unknown"), nullptr);
    // Menu items make up the menu bar.
    ASSERT_NE(view->menu(), nullptr);
    // Only the top-level entry counts here. "menuOpen" is not on the bar itself and is looked up
    // by its object name.
    EXPECT_EQ(view->menu()->actions().size(), 1);
    EXPECT_EQ(view->menu()->actions()[0]->text(), QStringLiteral("Filer"));
    EXPECT_EQ(view->findChild<QAction*>("menuOpen")->text(), QStringLiteral("Åbn"));
    form.menuOpen.setEnabled(false);
    EXPECT_FALSE(view->findChild<QAction*>("menuOpen")->isEnabled());
    // The menus' own font height.
    form.setMenuFontHeight(17);
    EXPECT_EQ(view->menu()->font().pixelSize(), 17);
    // A popup is a window of its own and does not by default take its font from the bar, so each
    // one is checked.
    for (QMenu* popup : view->menu()->findChildren<QMenu*>())
        EXPECT_EQ(popup->font().pixelSize(), 17);
}

TEST_F(BoundForm, WindowFollowsCaptionVisibilityEnabledAndSize)
{
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->windowTitle(), QStringLiteral("Alle slags"));
    // The form's size is the outer one, frame included, hence frameGeometry and not size.
    EXPECT_EQ(view->frameGeometry().size(), QSize(640, 480));
    form.setCaption(QStringLiteral("Nyt navn"));
    EXPECT_EQ(view->windowTitle(), QStringLiteral("Nyt navn"));
    form.setEnabled(false);
    EXPECT_FALSE(view->isEnabled());
    form.setEnabled(true);
    form.hide();
    EXPECT_FALSE(view->isVisible());
    form.show();
    EXPECT_TRUE(view->isVisible());
}

TEST_F(BoundForm, AResizedWindowTellsTheFormItsOuterSize)
{
    int resized = 0;
    form.OnResize = [&] { ++resized; };
    // QWidget::resize sets the size without the frame, while the form is to be told the size with
    // it.
    view->resize(700, 500);
    EXPECT_EQ(resized, 1);
    EXPECT_EQ(form.rect().width, view->frameGeometry().width());
    EXPECT_EQ(form.rect().height, view->frameGeometry().height());
    // The model's own resize reaches the window without a second OnResize.
    form.resize(600, 400);
    // From 1 to 2: the form's resize gives one call in all, although both the form and the window
    // change size.
    EXPECT_EQ(resized, 2);
    EXPECT_EQ(view->frameGeometry().size(), QSize(600, 400));
}

TEST_F(BoundForm, ACloseRequestIsTheFormsToRefuse)
{
    bool allow = false;
    int closed = 0;
    // The handler reads allow through a reference, so setting it later changes the answer without
    // a new handler.
    form.OnCloseQuery = [&](bool& canClose) { canClose = allow; };
    form.OnClose = [&] { ++closed; };

    EXPECT_FALSE(view->close());
    EXPECT_TRUE(view->isVisible());
    EXPECT_TRUE(form.visible());

    // A disabled window takes no close request at all.
    allow = true;
    // The handler would now agree to close, so the refusal can only come from the disabled state.
    form.setEnabled(false);
    EXPECT_FALSE(view->close());
    EXPECT_TRUE(form.visible());
    EXPECT_EQ(closed, 0);

    form.setEnabled(true);
    view->close();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(form.visible());
    EXPECT_FALSE(view->isVisible());
}

TEST_F(BoundForm, ActivationComesFromAnotherOfTheProgramsWindowsOrAShow)
{
    int activated = 0;
    form.OnActivate = [&] { ++activated; };
    tk::Form other(runtime, QStringLiteral("Other"));
    other.setRect({ 700, 20, 200, 100 });
    tk::qt::FormView otherView(other);

    // Makes the window active and lets the pending events run, so that the count is settled when
    // it is read.
    auto activate = [](QWidget& w) {
        QApplication::setActiveWindow(&w);
        QCoreApplication::processEvents();
    };
    activate(*view);
    EXPECT_EQ(activated, 1);
    // Away from the program and back: no new activation.
    QApplication::setActiveWindow(nullptr);
    activate(*view);
    EXPECT_EQ(activated, 1);
    other.show();
    activate(otherView);
    activate(*view);
    EXPECT_EQ(activated, 2);
    // No other window is activated in between, so the third activation is owed to the show alone.
    form.hide();
    form.show();
    activate(*view);
    EXPECT_EQ(activated, 3);
}
