// Which window a window or dialog of the program belongs to (its transient
// parent, which the window manager keeps it above): the one it is opened
// from, chosen at each show, and never nobody while a window is shown.
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

#include "ProgramWindow.h"
#include "frontpage/CourtBoard.h"
#include "frontpage/CourtBoardView.h"
#include "toolkit/ScriptedDialogs.h"
#include "toolkit/VirtualClock.h"
#include "toolkit/qt/QtDialogs.h"

namespace {

QWidget* ownerOf(const QWidget& window)
{
    const QWindow* parent = window.windowHandle() ? window.windowHandle()->transientParent() : nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (parent && w->windowHandle() == parent)
            return w;
    return nullptr;
}

void activate(QWidget& window)
{
    window.activateWindow();
    // Not qWaitForWindowActive: a window counts as active with its owner.
    EXPECT_TRUE(QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; }))
        << window.objectName().toStdString();
}

std::string nameOf(const QWidget* window)
{
    return window ? window->objectName().toStdString() : "nobody";
}

// The owner of a message shown now, which it answers.
QWidget* ownerOfAMessage(tk::qt::QtDialogs& dialogs)
{
    QWidget* owner = nullptr;
    QTimer::singleShot(0, [&owner] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            owner = box->parentWidget();
            box->accept();
        }
    });
    dialogs.message(QStringLiteral("Runde 2 er gemt"));
    return owner;
}

// A front page, a window of its own (as the court board is) and two screens
// that are dialogs of the window they are shown from, else of the front page.
struct Screens {
    tk::VirtualClock clock;
    tk::ScriptedDialogs dialogs;
    tk::Runtime runtime { clock, dialogs };
    tk::Form frontForm { runtime, QStringLiteral("front") };
    tk::Form boardForm { runtime, QStringLiteral("board") };
    tk::Form editorForm { runtime, QStringLiteral("editor") };
    tk::Form dialogForm { runtime, QStringLiteral("dialog") };
    tk::qt::FormView front { frontForm };
    tk::qt::FormView board { boardForm };
    tk::qt::FormView editor { editorForm, &front };
    tk::qt::FormView dialog { dialogForm, &front };

    Screens()
    {
        int left = 0;
        for (tk::Form* f : { &frontForm, &boardForm, &editorForm, &dialogForm }) {
            f->setRect({ left, 0, 200, 100 });
            left += 210;
        }
        frontForm.show();
        activate(front);
    }
};

} // namespace

TEST(OwnedWindows, AScreenBelongsToTheWindowItIsShownFromAtEachShow)
{
    struct Case {
        const char* when;
        std::function<QWidget*(Screens&)> arrange; // the window the dialog is to belong to
    };
    const Case cases[] = {
        { "the front page is active", [](Screens& s) { return &s.front; } },
        { "another screen is active",
            [](Screens& s) {
                s.editorForm.show();
                activate(s.editor);
                return &s.editor;
            } },
        { "no window is active (the program in the background): the fallback",
            [](Screens& s) {
                s.boardForm.show();
                activate(s.board);
                QApplication::setActiveWindow(nullptr);
                return &s.front;
            } },
        { "the active window has just hidden: the one it belonged to",
            [](Screens& s) {
                s.boardForm.show();
                activate(s.board);
                s.editorForm.show(); // shown from the board
                s.editorForm.hide();
                // As on X11, until the window manager has moved the focus.
                QApplication::setActiveWindow(&s.editor);
                return &s.board;
            } },
        { "the active window is one of its own: the fallback",
            [](Screens& s) {
                s.dialogForm.show();
                activate(s.dialog);
                s.editorForm.show(); // shown from the dialog
                activate(s.editor);
                s.dialogForm.hide();
                return &s.front;
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        Screens s;
        QWidget* expected = c.arrange(s);
        s.dialogForm.show();
        EXPECT_EQ(ownerOf(s.dialog), expected) << nameOf(ownerOf(s.dialog));
        EXPECT_EQ(s.dialog.windowType(), Qt::Dialog);
    }
    // A window without a fallback belongs to nobody, however it is shown.
    Screens s;
    s.editorForm.show();
    activate(s.editor);
    s.boardForm.show();
    EXPECT_EQ(ownerOf(s.board), nullptr);
    EXPECT_EQ(s.board.windowType(), Qt::Window);
}

TEST(OwnedWindows, ADialogWithoutTitleButtonsIsADialogStill)
{
    Screens s;
    s.dialogForm.setTitleButtons(false);
    s.dialogForm.show();
    EXPECT_EQ(s.dialog.windowType(), Qt::Dialog);
    EXPECT_FALSE(s.dialog.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(ownerOf(s.dialog), &s.front);
    s.dialogForm.setTitleButtons(true);
    EXPECT_TRUE(s.dialog.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(s.dialog.isVisible());
    EXPECT_EQ(ownerOf(s.dialog), &s.front);
}

// The front page, the engine screen and the court board (for a screen of its
// own) belong to nobody; the other screens are dialogs of the window they
// are opened from.
TEST_F(ProgramWindowTest, OnlyTheScreensOpenedFromAnotherBelongToIt)
{
    activate(window(p.front()));
    p.app->Banetavle->open();
    p.dialogs.expectConfirm(true);
    p.front().Label1DblClick(); // back to the engine screen
    for (QWidget* w :
        std::initializer_list<QWidget*> { &window(p.front()), &window(p.engine()), &views->boardWindow() }) {
        EXPECT_TRUE(w->isVisible()) << w->windowTitle().toStdString();
        EXPECT_EQ(ownerOf(*w), nullptr) << w->windowTitle().toStdString();
    }

    p.engine().hide();
    activate(window(p.front()));
    p.settings().showFrom(p.front());
    EXPECT_EQ(ownerOf(window(p.settings())), &window(p.front()));
}

TEST(DialogOwner, IsTheWindowTheUserWorksInElseTheTopmostElseAnyShown)
{
    struct Case {
        const char* when;
        std::function<QWidget*(QWidget& first, QWidget& second)> arrange; // the owner to be
    };
    const Case cases[] = {
        { "the active window",
            [](QWidget& first, QWidget& second) {
                activate(first);
                activate(second);
                return &second;
            } },
        { "a modal dialog open",
            [](QWidget& first, QWidget&) {
                auto* modal = new QDialog(&first);
                modal->setModal(true);
                modal->show();
                return modal;
            } },
        { "the active window disabled: it waits for one above it",
            [](QWidget& first, QWidget& second) {
                activate(first);
                activate(second);
                second.setEnabled(false);
                return &first;
            } },
        { "the program in the background: the last active",
            [](QWidget& first, QWidget& second) {
                activate(second);
                activate(first);
                QApplication::setActiveWindow(nullptr);
                return &first;
            } },
        { "the last active hidden since: the one active before",
            [](QWidget& first, QWidget& second) {
                activate(first);
                activate(second);
                QApplication::setActiveWindow(nullptr);
                second.hide();
                return &first;
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        tk::qt::QtDialogs dialogs;
        QWidget first, second;
        first.setObjectName(QStringLiteral("first"));
        second.setObjectName(QStringLiteral("second"));
        first.show();
        second.show();
        QWidget* expected = c.arrange(first, second);
        QWidget* owner = ownerOfAMessage(dialogs);
        EXPECT_EQ(owner, expected) << nameOf(owner);
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    }
}

TEST(DialogOwner, WithNoWindowActiveSinceTheStartIsAShownOneThatTakesInput)
{
    QWidget waiting, working;
    working.setObjectName(QStringLiteral("working"));
    waiting.show();
    working.show();
    QCoreApplication::processEvents(); // their activations, before the dialogs are made
    waiting.setEnabled(false);
    QApplication::setActiveWindow(nullptr);
    tk::qt::QtDialogs dialogs;
    EXPECT_EQ(ownerOfAMessage(dialogs), &working);
}
