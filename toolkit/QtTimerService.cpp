#include "QtTimerService.h"

#include <QTimer>

namespace tk {

QtTimerService::QtTimerService() { clock_.start(); }

QtTimerService::~QtTimerService() { qDeleteAll(timers_); }

void QtTimerService::arm(Timer& timer, int64_t dueAt)
{
    QTimer*& qt = timers_[&timer];
    if (!qt) {
        qt = new QTimer;
        qt->setSingleShot(true);
        qt->setTimerType(Qt::PreciseTimer);
        QObject::connect(qt, &QTimer::timeout, [&timer] { timer.elapse(); });
    }
    qt->start(static_cast<int>(std::max<int64_t>(0, dueAt - now())));
}

void QtTimerService::disarm(Timer& timer)
{
    if (QTimer* qt = timers_.value(&timer))
        qt->stop();
}

} // namespace tk
