#pragma once
#include <QElapsedTimer>
#include <QHash>

#include "Timer.h"

class QTimer;

namespace tk {

// Timer service of the program: one single-shot QTimer per armed timer, so
// timers also fire while a modal dialog runs its own event loop.
class QtTimerService : public TimerService {
public:
    QtTimerService();
    ~QtTimerService() override;
    int64_t now() const override { return clock_.elapsed(); }
    void arm(Timer& timer, int64_t dueAt) override;
    void disarm(Timer& timer) override;

private:
    QElapsedTimer clock_;
    QHash<Timer*, QTimer*> timers_;
};

} // namespace tk
