/*
 * Two maps hold the armed timers and must change together: queue_ sorts them by due time and
 * arming order, keys_ finds a timer's entry.
 */
#include "VirtualClock.h"

namespace tk {

void VirtualClock::arm(Timer& timer, int64_t dueAt)
{
    disarm(timer);
    Key key { dueAt, ++order_ };
    queue_.emplace(key, &timer);
    keys_.emplace(&timer, key);
}

void VirtualClock::disarm(Timer& timer)
{
    auto it = keys_.find(&timer);
    if (it == keys_.end())
        return;
    queue_.erase(it->second);
    keys_.erase(it);
}

bool VirtualClock::isArmed(const Timer& timer) const
{
    return keys_.count(&timer) != 0;
}

void VirtualClock::advance(int64_t ms)
{
    const int64_t target = now_ + ms;
    while (!queue_.empty() && queue_.begin()->first.first <= target) {
        auto [key, timer] = *queue_.begin();
        queue_.erase(queue_.begin());
        keys_.erase(timer);
        if (key.first > now_)
            now_ = key.first;
        timer->elapse(); // may advance the clock further (a dialog that waits)
    }
    // A handler's own advance may have passed target: with target 100 and now_ already 250, the
    // clock must not run back.
    if (target > now_)
        now_ = target;
}

} // namespace tk
