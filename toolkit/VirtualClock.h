#pragma once
#include <map>
#include <utility>

#include "Timer.h"

namespace tk {

// Timer service for tests: time moves only when the test advances it, and
// timers that come due fire in the order of their due time (those due at
// the same time in the order they were armed). An advance made while a
// handler runs (a dialog that waits) fires the timers due meanwhile.
class VirtualClock : public TimerService {
public:
    int64_t now() const override { return now_; }
    void arm(Timer& timer, int64_t dueAt) override;
    void disarm(Timer& timer) override;

    // Lets ms milliseconds pass, firing every timer that comes due on the way.
    void advance(int64_t ms);
    bool isArmed(const Timer& timer) const;
    // Timers waiting to come due.
    size_t pending() const { return keys_.size(); }

private:
    using Key = std::pair<int64_t, uint64_t>; // due time, arming order
    std::map<Key, Timer*> queue_;
    std::map<const Timer*, Key> keys_;
    int64_t now_ = 0;
    uint64_t order_ = 0;
};

} // namespace tk
