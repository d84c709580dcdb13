#include "Timer.h"

#include "Runtime.h"

namespace tk {

Timer::Timer(Runtime& runtime, QString name, int intervalMs, bool enabled)
    : Control(std::move(name))
    , runtime_(runtime)
    , interval_(intervalMs)
{
    Control::setEnabled(false);
    setEnabled(enabled);
}

Timer::~Timer()
{
    runtime_.forget(*this);
    runtime_.timers().release(*this);
}

void Timer::rearm()
{
    runtime_.timers().disarm(*this);
    if (!enabled() || interval_ <= 0)
        return;
    if (runtime_.timersHeld())
        runtime_.waitForRelease(*this);
    else
        runtime_.timers().arm(*this, runtime_.timers().now() + interval_);
}

void Timer::setInterval(int ms)
{
    if (ms == interval_)
        return;
    interval_ = ms;
    rearm();
}

void Timer::setEnabled(bool e)
{
    if (e == enabled())
        return;
    Control::setEnabled(e);
    rearm();
}

void Timer::elapse()
{
    if (!enabled() || interval_ <= 0)
        return; // stopped after the service let it come due
    // Periodic: the next tick is due an interval after this one, unless the
    // handler stops or restarts the timer.
    runtime_.timers().arm(*this, runtime_.timers().now() + interval_);
    runtime_.deliver([this] { fire(OnTimer); });
}

} // namespace tk
