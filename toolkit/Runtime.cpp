#include "Runtime.h"

#include <exception>
#include <new>

#include "Failure.h"

namespace tk {

bool Runtime::deliver(const std::function<void()>& event)
{
    try {
        event();
        return true;
    } catch (const Failure& f) {
        dialogs_.error(f.message());
    } catch (const std::bad_alloc&) {
        dialogs_.error(QStringLiteral("Der er ikke hukommelse nok"));
    } catch (const std::exception& e) {
        // Not one of ours, but the program goes on as after any failure.
        dialogs_.error(QString::fromLocal8Bit(e.what()));
    }
    return false;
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
