#include "KavaroView.h"

#include <QClipboard>
#include <QGuiApplication>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QPushButton>
#include <QWindow>
#include <stdexcept>

#include "app/Kavaro.h"
#include "engine/UKVMain.h"
#include "engine/UKVSettings.h"
#include "frontpage/CourtBoardView.h"
#include "frontpage/GuestDialog.h"
#include "frontpage/GuideView.h"
#include "frontpage/RoundPrintView.h"
#include "frontpage/RoundResults.h"
#include "frontpage/RoundResultsView.h"
#include "frontpage/UKVForside.h"
#include "frontpage/UKVForsideView.h"
#include "ranking/FairnessView.h"
#include "ranking/FairnessWindow.h"
#include "ranking/UKVRangliste.h"
#include "register/UKVAddSpiller.h"
#include "register/UKVSelSpiller.h"
#include "register/UKVSpillerRed.h"
#include "register/UKVSpillere.h"
#include "toolkit/QtTimerService.h"
#include "toolkit/qt/Danish.h"
#include "toolkit/qt/FormView.h"
#include "toolkit/qt/QtDialogs.h"
#include "toolkit/qt/WindowOwner.h"

namespace kv {

KavaroView::KavaroView(Kavaro& app)
    : app_(app)
{
    for (tk::Form* form :
        std::initializer_list<tk::Form*> { app.FKVmain.get(), app.FKVSpillere.get(), app.FKVForside.get(),
            app.FKVSpillerRed.get(), app.FKVSelSpiller.get(), app.FKVAddSpiller.get(), app.FKVRangliste.get(),
            app.FKVSettings.get(), app.fairness.get(), app.roundResults.get(), app.guestDialog.get() })
        screens_.push_back({ form, nullptr, 0 });
    for (Screen& screen : screens_) {
        if (screen.form->visible() || screen.form == app.FKVForside.get()) {
            make(screen);
            continue;
        }
        const size_t i = size_t(&screen - screens_.data());
        screen.watch = screen.form->changed.connect([this, i] {
            if (screens_[i].form->visible() && !screens_[i].view)
                make(screens_[i]);
        });
    }
    // The board is a window of its own, for a screen of its own.
    board_ = std::make_unique<CourtBoardWindow>(*app.Banetavle);
    TFKVForside& front = *app.FKVForside;
    guideRequest_ = front.guideRequested.connect([this] { openGuide(); });
    copyRequest_
        = front.copyRequested.connect([](const QString& text) { QGuiApplication::clipboard()->setText(text); });
    printRequest_ = front.printRequested.connect(
        [this](const RoundSheet& sheet) { printRoundFromDialog(&viewOf(*app_.FKVForside), sheet); });
}

KavaroView::~KavaroView()
{
    app_.FKVForside->guideRequested.disconnect(guideRequest_);
    app_.FKVForside->printRequested.disconnect(printRequest_);
    app_.FKVForside->copyRequested.disconnect(copyRequest_);
    for (Screen& screen : screens_)
        if (screen.watch)
            screen.form->changed.disconnect(screen.watch);
}

tk::qt::FormView& KavaroView::make(Screen& screen)
{
    tk::Form* form = screen.form;
    // Every other screen is a dialog of the window it is opened from, which
    // is disabled while it is open and must not hide it when clicked; the
    // front page when no window is active. The front page and the engine
    // screen belong to nobody.
    const bool dialog = form != app_.FKVForside.get() && form != app_.FKVmain.get();
    QWidget* owner = dialog ? &viewOf(*app_.FKVForside) : nullptr;
    // The front page has a view of its own; the other screens show their
    // controls as the form view makes them.
    if (form == app_.FKVForside.get())
        screen.view = makeForsideView(*app_.FKVForside);
    else if (form == app_.fairness.get())
        screen.view = makeFairnessView(*app_.fairness, owner);
    else if (form == app_.roundResults.get())
        screen.view = makeRoundResultsView(*app_.roundResults, owner);
    else
        screen.view = std::make_unique<tk::qt::FormView>(*form, owner);
    tk::qt::FormView& view = *screen.view;
    // The guest's dialog is done by keys: Enter on its button adds him.
    if (form == app_.guestDialog.get())
        for (QPushButton* button : view.findChildren<QPushButton*>())
            button->setAutoDefault(true);
    // The engine screen shows for a moment at start and is seldom opened
    // again: its window pixels are not kept all evening.
    view.setReleaseWhenHidden(form == app_.FKVmain.get());
    return view;
}

void KavaroView::openGuide()
{
    // Made when first asked for: most evenings never open it.
    if (!guide_) {
        guide_ = std::make_unique<GuideWindow>();
        tk::qt::setOwner(*guide_, &viewOf(*app_.FKVForside));
    }
    guide_->open();
}

tk::qt::FormView& KavaroView::viewOf(const tk::Form& form)
{
    for (Screen& screen : screens_)
        if (screen.form == &form)
            return screen.view ? *screen.view : make(screen);
    throw std::logic_error("no view of this screen");
}

int runKavaro(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kavaro"));
    QApplication::setApplicationVersion(Kavaro::version());
    tk::qt::installDanishTranslation();
    // The program ends when its main window (the engine screen) closes; all
    // windows are hidden for a moment while it shuts down.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/kavaro/icons/kavaro.png")));

    // An installed program keeps all its files, settings included, in the
    // user's data folder: it works there.
    const QString programFile = QCoreApplication::applicationFilePath();
    const QString folder = Kavaro::dataFolder(programFile);
    if (QFileInfo(programFile).absolutePath() + u'/' != folder)
        QDir::setCurrent(folder);

    tk::QtTimerService timers;
    tk::qt::QtDialogs dialogs;
    Kavaro app(timers, dialogs, programFile);
    KavaroView views(app);
    app.runtime.OnQuit = [] { QCoreApplication::quit(); };
    app.start();
    return qapp.exec();
}

} // namespace kv
