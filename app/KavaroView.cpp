#include "KavaroView.h"

#include <QApplication>
#include <QWindow>
#include <stdexcept>

#include "app/Kavaro.h"
#include "engine/UKVMain.h"
#include "engine/UKVSettings.h"
#include "frontpage/CourtBoardView.h"
#include "frontpage/UKVForside.h"
#include "frontpage/UKVForsideView.h"
#include "ranking/UKVRangliste.h"
#include "register/UKVAddSpiller.h"
#include "register/UKVSelSpiller.h"
#include "register/UKVSpillerRed.h"
#include "register/UKVSpillere.h"
#include "toolkit/QtTimerService.h"
#include "toolkit/qt/FormView.h"
#include "toolkit/qt/QtDialogs.h"

namespace kv {

KavaroView::KavaroView(Kavaro& app)
{
    // The front page has a view of its own; the other screens show their
    // controls as the form view makes them.
    views_.push_back(std::make_unique<tk::qt::FormView>(*app.FKVmain));
    views_.push_back(std::make_unique<tk::qt::FormView>(*app.FKVSpillere));
    views_.push_back(makeForsideView(*app.FKVForside));
    views_.push_back(std::make_unique<tk::qt::FormView>(*app.FKVSpillerRed));
    views_.push_back(std::make_unique<tk::qt::FormView>(*app.FKVSelSpiller));
    views_.push_back(std::make_unique<tk::qt::FormView>(*app.FKVAddSpiller));
    views_.push_back(std::make_unique<tk::qt::FormView>(*app.FKVRangliste));
    views_.push_back(std::make_unique<tk::qt::FormView>(*app.FKVSettings));

    // The screens opened from the front page stay above it: it is disabled
    // while they are open, and must not hide them when it is clicked.
    tk::qt::FormView& front = viewOf(*app.FKVForside);
    front.winId(); // makes the native windows
    for (const auto& view : views_)
        if (view.get() != &front && &view->form() != app.FKVmain.get()) {
            view->winId();
            view->windowHandle()->setTransientParent(front.windowHandle());
        }
    // The board is a window of its own, for a screen of its own.
    board_ = std::make_unique<CourtBoardWindow>(*app.Banetavle);
}

KavaroView::~KavaroView() = default;

tk::qt::FormView& KavaroView::viewOf(const tk::Form& screen) const
{
    for (const auto& view : views_)
        if (&view->form() == &screen)
            return *view;
    throw std::logic_error("no view of this screen");
}

int runKavaro(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kavaro"));
    // The program ends when its main window (the engine screen) closes; all
    // windows are hidden for a moment while it shuts down.
    QApplication::setQuitOnLastWindowClosed(false);

    tk::QtTimerService timers;
    tk::qt::QtDialogs dialogs;
    Kavaro app(timers, dialogs, QCoreApplication::applicationFilePath());
    KavaroView views(app);
    app.runtime.OnQuit = [] { QCoreApplication::quit(); };
    app.start();
    return qapp.exec();
}

} // namespace kv
