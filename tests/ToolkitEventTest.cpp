// The event loop: timers on the virtual clock and on Qt, dialogs that wait,
// failures that end at the event boundary.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <memory>
#include <optional>
#include <stdexcept>

#include "toolkit/Control.h"
#include "toolkit/Convert.h"
#include "toolkit/Failure.h"
#include "toolkit/ListBox.h"
#include "toolkit/QtTimerService.h"
#include "toolkit/Runtime.h"
#include "toolkit/ScriptedDialogs.h"
#include "toolkit/TextFile.h"
#include "toolkit/ValueControls.h"
#include "toolkit/VirtualClock.h"

namespace {

struct Loop {
    tk::VirtualClock clock;
    tk::ScriptedDialogs dialogs;
    tk::Runtime runtime { clock, dialogs };
    QStringList log;
    void note(const QString& what) { log << QStringLiteral("%1@%2").arg(what).arg(clock.now()); }
    ~Loop() { EXPECT_TRUE(dialogs.unexpected().isEmpty()) << dialogs.unexpected().join(u'\n').toStdString(); }
};

std::string joined(const QStringList& l)
{
    return l.join(u' ').toStdString();
}

} // namespace

TEST(ToolkitEvents, TimerFiringRules)
{
    struct Case {
        const char* name;
        // What the handler does after noting the tick (may wait in a dialog).
        std::function<void(Loop&, tk::Timer&)> handler;
        int dialogs; // messages the handler shows in the run
        const char* fired;
    };
    const Case cases[] = {
        { "periodic", [](Loop&, tk::Timer&) {}, 0, "T@100 T@200 T@300 T@400" },
        { "stopped by its handler: one-shot", [](Loop&, tk::Timer& t) { t.stop(); }, 0, "T@100" },
        { "enabled again while enabled: no restart", [](Loop&, tk::Timer& t) { t.start(); }, 0,
            "T@100 T@200 T@300 T@400" },
        { "stopped and started after a wait: restarted",
            [](Loop& l, tk::Timer& t) {
                l.dialogs.message(QStringLiteral("vent"));
                t.stop();
                t.start();
            },
            3, "T@100 T@230 T@360" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loop l;
        for (int i = 0; i < c.dialogs; ++i)
            l.dialogs.expectMessage([&l] { l.clock.advance(30); });
        tk::Timer timer(l.runtime, QStringLiteral("T"), 100, true);
        timer.OnTimer = [&] {
            l.note(QStringLiteral("T"));
            c.handler(l, timer);
        };
        l.clock.advance(400);
        EXPECT_EQ(joined(l.log), c.fired);
        EXPECT_TRUE(l.dialogs.allAnswered());
    }
}

// Enabling an enabled timer keeps its due time; a stop and start from
// outside, or a new interval, count from that moment.
TEST(ToolkitEvents, RestartsFromOutsideAHandler)
{
    Loop l;
    tk::Timer timer(l.runtime, QStringLiteral("T"), 100, true);
    timer.OnTimer = [&] { l.note(QStringLiteral("T")); };
    l.clock.advance(60);
    timer.setEnabled(true);
    l.clock.advance(60); // 120
    timer.stop();
    timer.start();
    l.clock.advance(150); // 270
    timer.setInterval(50);
    l.clock.advance(60); // 330
    EXPECT_EQ(joined(l.log), "T@100 T@220 T@320");
    EXPECT_TRUE(l.dialogs.allAnswered());
}

// While a handler waits in a dialog, timers due meanwhile fire in order,
// and the clock never runs back after a wait that outlasts the advance.
TEST(ToolkitEvents, TimersFireWhileADialogWaits)
{
    Loop l;
    tk::Timer a(l.runtime, QStringLiteral("A"), 50, true);
    tk::Timer b(l.runtime, QStringLiteral("B"), 30, true);
    tk::Timer c(l.runtime, QStringLiteral("C"), 70, true);
    a.OnTimer = [&] {
        a.stop();
        l.note(QStringLiteral("A<"));
        const bool ok = l.dialogs.confirm(QStringLiteral("Videre?"));
        l.note(ok ? QStringLiteral("A>") : QStringLiteral("A!"));
    };
    b.OnTimer = [&] { l.note(QStringLiteral("B")); };
    c.OnTimer = [&] {
        c.stop();
        l.note(QStringLiteral("C"));
    };
    l.dialogs.expectConfirm(true, [&] { l.clock.advance(100); });
    l.clock.advance(120);
    EXPECT_EQ(joined(l.log), "B@30 A<@50 B@60 C@70 B@90 B@120 B@150 A>@150");
    EXPECT_EQ(l.clock.now(), 150);
    l.clock.advance(30);
    EXPECT_EQ(joined(l.log.mid(8)), "B@180");
}

// A failure unwinds the handler and every handler that called it; the
// boundary shows one message naming the bad value; earlier changes stay.
TEST(ToolkitEvents, FailureEndsTheWholeEvent)
{
    struct Case {
        const char* name;
        std::function<void(Loop&)> fail;
        QString named;
    };
    const Case cases[] = {
        { "convert", [](Loop&) { tk::StrToInt(QStringLiteral("12a")); }, QStringLiteral("\"12a\"") },
        { "file", [](Loop&) { tk::readTextLines(QStringLiteral("/no/such/folder/hold.lsf")); },
            QStringLiteral("/no/such/folder/hold.lsf") },
        { "index",
            [](Loop&) {
                tk::ListBox list(QStringLiteral("list"));
                (void)list.item(7);
            },
            QStringLiteral("(7)") },
        // The library's English text says nothing to an organiser.
        { "other exception", [](Loop&) { throw std::out_of_range("vector index"); },
            QStringLiteral("Der opstod en uventet fejl") },
        { "not an exception", [](Loop&) { throw 42; }, QStringLiteral("ukendt fejl") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loop l;
        tk::Button button(QStringLiteral("BtnGo"));
        tk::SpinEdit spin(QStringLiteral("SEAntal"));
        tk::Label label(QStringLiteral("LblStatus"));
        spin.setRange(0, 10);
        spin.OnChange = [&] {
            label.setCaption(QStringLiteral("before"));
            c.fail(l);
            label.setCaption(QStringLiteral("after"));
        };
        bool clickEnded = false;
        button.OnClick = [&] {
            spin.setValue(4);
            clickEnded = true;
        };
        l.dialogs.expectError();
        EXPECT_FALSE(l.runtime.deliver([&] { button.click(); }));
        EXPECT_FALSE(clickEnded);
        EXPECT_EQ(spin.value(), 4);
        EXPECT_EQ(label.caption(), QStringLiteral("before"));
        const QStringList errors = l.dialogs.texts(tk::ScriptedDialogs::Kind::Error);
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors[0].contains(c.named)) << errors[0].toStdString();
    }
}

// A failing timer handler is one event: the next tick still comes.
TEST(ToolkitEvents, FailureInATimerEndsOnlyThatTick)
{
    Loop l;
    tk::Timer timer(l.runtime, QStringLiteral("T"), 100, true);
    timer.OnTimer = [&] {
        l.note(QStringLiteral("T"));
        tk::StrToInt(QString());
    };
    l.dialogs.expectError().expectError();
    l.clock.advance(200);
    EXPECT_EQ(joined(l.log), "T@100 T@200");
}

TEST(ToolkitEvents, ScriptedDialogsRecordTheUnexpected)
{
    tk::ScriptedDialogs d;
    d.expectInput(QStringLiteral("Ole")).expectConfirm(true);
    EXPECT_EQ(d.input(QStringLiteral("Ny"), QStringLiteral("Navn"), QString()), QStringLiteral("Ole"));
    d.message(QStringLiteral("Hej")); // nobody expected it
    EXPECT_EQ(d.input(QStringLiteral("X"), QStringLiteral("Y"), QString()), std::nullopt); // confirm expected
    EXPECT_TRUE(d.confirm(QStringLiteral("Sikker?")));
    EXPECT_FALSE(d.confirm(QStringLiteral("Igen?"))); // answered Cancel
    EXPECT_EQ(joined(d.unexpected()), "message: Hej input: X | Y confirm: Igen?");
    EXPECT_TRUE(d.allAnswered());
}

// A timer destroyed while armed leaves nothing behind in its service, also
// when its own handler destroys it.
TEST(ToolkitEvents, DestroyedTimerIsForgottenOnTheVirtualClock)
{
    Loop l;
    auto gone = std::make_unique<tk::Timer>(l.runtime, QStringLiteral("gone"), 50, true);
    auto self = std::make_unique<tk::Timer>(l.runtime, QStringLiteral("self"), 100, true);
    self->OnTimer = [&] {
        l.note(QStringLiteral("self"));
        self.reset(); // last, as it ends this closure
    };
    EXPECT_EQ(l.clock.pending(), 2u);
    gone.reset();
    EXPECT_EQ(l.clock.pending(), 1u);
    l.clock.advance(300);
    EXPECT_EQ(joined(l.log), "self@100");
    EXPECT_EQ(l.clock.pending(), 0u);
}

TEST(ToolkitEvents, DestroyedTimerIsForgottenByQt)
{
    std::optional<QCoreApplication> app;
    int argc = 1;
    char name[] = "kavaro_tests";
    char* argv[] = { name, nullptr };
    if (!QCoreApplication::instance())
        app.emplace(argc, argv);

    tk::QtTimerService service;
    tk::ScriptedDialogs dialogs;
    tk::Runtime runtime(service, dialogs);
    auto idle = std::make_unique<tk::Timer>(runtime, QStringLiteral("idle"), 60000, true);
    auto self = std::make_unique<tk::Timer>(runtime, QStringLiteral("self"), 1, true);
    EXPECT_EQ(service.size(), 2);
    EXPECT_TRUE(service.isArmed(*idle));
    idle.reset();
    EXPECT_EQ(service.size(), 1);

    QEventLoop loop;
    int fired = 0;
    self->OnTimer = [&] {
        ++fired;
        loop.quit();
        self.reset(); // from inside its own QTimer's timeout; last, as it ends this closure
    };
    QTimer::singleShot(10000, &loop, &QEventLoop::quit); // never hang the suite
    loop.exec();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(service.size(), 0);
    EXPECT_TRUE(dialogs.unexpected().isEmpty());
}
