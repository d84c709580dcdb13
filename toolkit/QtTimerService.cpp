/*
 * Maps each Timer to a single-shot QTimer, created on first arming and reused afterwards. A
 * timeout runs the timer's elapse; firing_ records which QTimers are inside that call, so release
 * knows whether one can be deleted at once.
 */
#include "QtTimerService.h"

#include <QTimer>
#include <algorithm>
#include <limits>

namespace tk {

QtTimerService::QtTimerService()
{
    clock_.start();
}

QtTimerService::~QtTimerService()
{
    qDeleteAll(timers_);
}

void QtTimerService::arm(Timer& timer, int64_t dueAt)
{
    QTimer*& qt = timers_[&timer];
    if (!qt) {
        QTimer* made = new QTimer;
        made->setSingleShot(true);
        Timer* t = &timer;
        QObject::connect(made, &QTimer::timeout, made, [this, t, made] {
            firing_.append(made);
            t->elapse();
            // The handler may have destroyed the Timer, so t is not touched after elapse. A
            // handler that arms its timer again and runs a nested event loop can add the same
            // QTimer twice; one entry is removed per call.
            firing_.removeOne(made);
        });
        qt = made;
    }
    qt->setTimerType(timer.coarse() ? Qt::CoarseTimer : Qt::PreciseTimer);
    // A due time already past gives 0: due at 500 with the clock at 620 fires as soon as events
    // are processed.
    const int64_t wait = std::clamp<int64_t>(dueAt - now(), 0, std::numeric_limits<int>::max());
    qt->start(static_cast<int>(wait));
}

void QtTimerService::disarm(Timer& timer)
{
    if (QTimer* qt = timers_.value(&timer))
        qt->stop();
}

void QtTimerService::release(Timer& timer)
{
    QTimer* qt = timers_.take(&timer);
    if (!qt)
        return;
    qt->stop();
    qt->disconnect();
    // A timer destroyed by its own handler: its QTimer is still emitting.
    if (firing_.contains(qt))
        qt->deleteLater();
    else
        delete qt;
}

bool QtTimerService::isArmed(const Timer& timer) const
{
    const QTimer* qt = timers_.value(&timer);
    return qt && qt->isActive();
}

} // namespace tk
