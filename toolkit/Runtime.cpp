#include "Runtime.h"

#include <algorithm>
#include <exception>
#include <new>

#include "Failure.h"

namespace tk {

bool Runtime::deliver(const std::function<void()>& event)
{
    ++depth_;
    const bool ok = run(event);
    if (--depth_ == 0 && OnEventDone) {
        ++depth_; // what the hook shows is no event of its own
        run(OnEventDone);
        --depth_;
    }
    return ok;
}

bool Runtime::run(const std::function<void()>& event)
{
    try {
        event();
        return true;
    } catch (const Failure& f) {
        dialogs_.error(f.message());
    } catch (const std::bad_alloc&) {
        dialogs_.error(QStringLiteral("Der er ikke hukommelse nok"));
    } catch (const std::exception& e) {
        // Not one of ours, but the program goes on as after any failure; its
        // text is the library's English, which says nothing to an organiser.
        dialogs_.error(QStringLiteral("Der opstod en uventet fejl"));
    } catch (...) {
        dialogs_.error(QStringLiteral("Der opstod en ukendt fejl"));
    }
    return false;
}

void Runtime::waitForRelease(Timer& timer)
{
    if (std::find(waiting_.begin(), waiting_.end(), &timer) == waiting_.end())
        waiting_.push_back(&timer);
}

void Runtime::forget(Timer& timer)
{
    std::erase(waiting_, &timer);
}

void Runtime::releaseTimers()
{
    if (!holdTimers_)
        return;
    holdTimers_ = false;
    const std::vector<Timer*> waiting = std::move(waiting_);
    waiting_.clear();
    for (Timer* timer : waiting)
        timer->rearm();
}

bool Runtime::dropOn(Control& target, int x, int y)
{
    Control* source = dragSource_;
    dragSource_ = nullptr;
    if (!source || !target.dragOver(*source, x, y))
        return false;
    target.dragDrop(*source, x, y);
    return true;
}

void Runtime::quit()
{
    if (quit_)
        return;
    quit_ = true;
    if (OnQuit)
        OnQuit();
}

} // namespace tk
