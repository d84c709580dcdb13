#pragma once
#include <QElapsedTimer>
#include <QHash>
#include <QList>

#include "Timer.h"

class QTimer;

namespace tk {

// Timer service of the program: one single-shot QTimer per timer, so timers
// also fire while a modal dialog runs its own event loop. A timer's QTimer
// goes with it when the timer is destroyed.
class QtTimerService : public TimerService {
public:
    QtTimerService();
    ~QtTimerService() override;
    int64_t now() const override { return clock_.elapsed(); }
    void arm(Timer& timer, int64_t dueAt) override;
    void disarm(Timer& timer) override;
    void release(Timer& timer) override;

    bool isArmed(const Timer& timer) const;
    // QTimers kept (one per timer armed at least once and not destroyed).
    qsizetype size() const { return timers_.size(); }

private:
    QElapsedTimer clock_;
    QHash<const Timer*, QTimer*> timers_;
    QList<QTimer*> firing_; // QTimers whose timeout is being delivered
};

} // namespace tk
