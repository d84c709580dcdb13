#pragma once
#include <QString>
#include <functional>
#include <vector>

#include "Dialogs.h"
#include "Random.h"
#include "Timer.h"

namespace tk {

// What every screen shares: the timers, the dialogs, the one random
// generator and the event boundary where failures end.
class Runtime {
public:
    Runtime(TimerService& timers, Dialogs& dialogs)
        : timers_(timers)
        , dialogs_(dialogs)
    {
    }

    TimerService& timers() { return timers_; }
    Dialogs& dialogs() { return dialogs_; }
    Random& random() { return random_; }

    // Runs one event (a user's action, a timer): a failure raised anywhere in
    // it skips the rest of it and is shown once; what was changed stays.
    // Returns false when the event ended in a failure.
    bool deliver(const std::function<void()>& event);
    // Runs after every outermost event, failed ones too (an event that waits
    // in a dialog lets others run inside it: those are not outermost). Its
    // own failure is shown as an event's.
    std::function<void()> OnEventDone;
    // Whether an event is running now: one waiting in a dialog lets the
    // event loop run inside it.
    bool inEvent() const { return depth_ > 0; }

    // While the screens are being created, a timer that is started waits for
    // the event loop: a message shown during creation lets time pass, and a
    // timer must not reach a screen that does not exist yet. Releasing starts
    // the waiting timers' intervals from then.
    void holdTimers() { holdTimers_ = true; }
    void releaseTimers();
    bool timersHeld() const { return holdTimers_; }

    // The drag in progress: its source, asked for by Control::beginDrag. A
    // view starts it when the pointer moves far enough and ends it when the
    // button is released or the drop is done.
    Control* dragSource() const { return dragSource_; }
    void beginDrag(Control& source) { dragSource_ = &source; }
    void endDrag() { dragSource_ = nullptr; }
    // Ends the drag over `target` at (x, y): when the target accepts the
    // source there, it takes the drop. Returns whether it was dropped.
    bool dropOn(Control& target, int x, int y);

    // Ends the program (the main window closed).
    void quit();
    bool quitRequested() const { return quit_; }
    std::function<void()> OnQuit;

    QString title;

private:
    friend class Timer;
    void waitForRelease(Timer& timer);
    void forget(Timer& timer);

    TimerService& timers_;
    Dialogs& dialogs_;
    Random random_;
    bool run(const std::function<void()>& event);
    int depth_ = 0;
    bool quit_ = false;
    bool holdTimers_ = false;
    Control* dragSource_ = nullptr;
    std::vector<Timer*> waiting_;
};

} // namespace tk
