#pragma once
#include <cstdint>

#include "Control.h"

namespace tk {

class Runtime;
class Timer;

// Where timers run: Qt's event loop in the program, a virtual clock in tests.
class TimerService {
public:
    virtual ~TimerService() = default;
    virtual int64_t now() const = 0; // milliseconds
    virtual void arm(Timer& timer, int64_t dueAt) = 0;
    virtual void disarm(Timer& timer) = 0;
    // The timer is being destroyed: forget everything kept for it.
    virtual void release(Timer& timer) { disarm(timer); }
};

// A timer fires OnTimer every interval while enabled. A handler that
// disables its timer makes it one-shot; one that disables and enables it
// again restarts the interval. Enabling an enabled timer changes nothing;
// a new interval restarts it.
class Timer : public Control {
public:
    Timer(Runtime& runtime, QString name, int intervalMs, bool enabled = false);
    ~Timer() override;

    int interval() const { return interval_; }
    void setInterval(int ms);
    bool enabled() const { return Control::enabled(); }
    void setEnabled(bool e);
    void start() { setEnabled(true); }
    void stop() { setEnabled(false); }
    // A coarse timer may come due a little early or late (a few percent of
    // its interval), so that the system can wake up for several at once.
    bool coarse() const { return coarse_; }
    void setCoarse(bool c) { coarse_ = c; }

    Handler OnTimer;

    // Called by the timer service when the timer comes due; the handler runs
    // inside the runtime's event boundary.
    void elapse();

private:
    friend class Runtime;
    void rearm();
    Runtime& runtime_;
    int interval_;
    bool coarse_ = false;
};

} // namespace tk
