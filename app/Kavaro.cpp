#include "Kavaro.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include "checkin/CheckInServer.h"
#include "engine/UKVMain.h"
#include "engine/UKVSettings.h"
#include "frontpage/CourtBoard.h"
#include "frontpage/GuestDialog.h"
#include "frontpage/RoundResults.h"
#include "frontpage/UKVForside.h"
#include "ranking/FairnessWindow.h"
#include "ranking/UKVRangliste.h"
#include "register/UKVAddSpiller.h"
#include "register/UKVSelSpiller.h"
#include "register/UKVSpillerRed.h"
#include "register/UKVSpillere.h"

namespace kv {

QString Kavaro::dataFolder(const QString& programFile)
{
    const QString own = QFileInfo(programFile).absolutePath() + u'/';
    // Permissions alone do not tell (a read-only mount, an administrator):
    // a file made and removed again does.
    QTemporaryFile probe(own + QStringLiteral(".kavaro-XXXXXX"));
    if (probe.open())
        return own;
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (data.isEmpty() || !QDir().mkpath(data))
        return own;
    return QDir(data).absolutePath() + u'/';
}

QString Kavaro::version()
{
    return QStringLiteral(KAVARO_VERSION);
}

Kavaro::Kavaro(tk::TimerService& timers, tk::Dialogs& dialogs, const QString& programFile_)
    : runtime(timers, dialogs)
    , programFile(programFile_)
    , programFolder(dataFolder(programFile_))
{
    runtime.title = QStringLiteral("Kavaro");
    // The start timer is enabled as the engine screen is made; it counts
    // from the start of the event loop, when every screen exists.
    runtime.holdTimers();
    // Each screen's creation step runs as soon as it is made, before the
    // next screen exists, inside the event boundary: a failure there is
    // shown and the start goes on.
    auto create = [this](auto& slot) {
        slot = std::make_unique<typename std::remove_reference_t<decltype(slot)>::element_type>(*this);
        auto* form = slot.get();
        runtime.deliver([form] { tk::fire(form->OnCreate); });
    };
    create(FKVmain);
    FKVmain->mainWindow = true;
    create(FKVSpillere);
    create(FKVForside);
    create(FKVSpillerRed);
    create(FKVSelSpiller);
    create(FKVAddSpiller);
    create(FKVRangliste);
    create(FKVSettings);
    create(fairness);
    create(roundResults);
    create(guestDialog);
    Banetavle = std::make_unique<CourtBoard>(
        *FKVForside, FKVSpillere->SGSpillere, QDir::current().absoluteFilePath(BoardPlacementFileName));
    mobil = std::make_unique<CheckInServer>(*this);
    // Every event that changed the evening reaches the recovery file before
    // the next one starts.
    runtime.OnEventDone = [this] { FKVForside->keepRecoveryCurrent(); };
}

Kavaro::~Kavaro() = default;

void Kavaro::start()
{
    FKVmain->show();
    runtime.releaseTimers();
}

} // namespace kv
