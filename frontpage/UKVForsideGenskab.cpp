// Crash safety: after every event that changed the evening, the evening is
// written to a recovery file beside the match list; a clean close removes
// it once the match list holds the evening. Opening a team whose recovery
// file is still there means the evening before did not end: the organiser
// is offered it back.
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include "UKVForside.h"
#include "app/Kavaro.h"
#include "engine/UKVMain.h"
#include "ranking/MatchHistory.h"
#include "register/UKVSpillere.h"
#include "toolkit/Failure.h"
#include "toolkit/TextFile.h"

namespace kv {

namespace {

constexpr int HandSlots = 51;

QStringList activityList(const AktivitetListe& a)
{
    return QStringList(a.begin(), a.end());
}

void setActivities(AktivitetListe& a, const QStringList& saved)
{
    for (size_t i = 0; i < a.size(); ++i)
        a[i] = saved.value(qsizetype(i));
}

bool sameFile(const QString& a, const QString& b)
{
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

qint64 fileSize(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() ? info.size() : 0;
}

// A damaged recovery file is kept for whoever wants to look at it, under a
// name no later evening writes to.
QString setAside(const QString& path)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = path + QStringLiteral(".beskadiget-") + stamp;
    for (int n = 2; QFile::exists(aside); ++n)
        aside = path + QStringLiteral(".beskadiget-%1-%2").arg(stamp).arg(n);
    return QFile::rename(path, aside) ? aside : path;
}

} // namespace

QString TFKVForside::recoveryFile() const
{
    return app_.FKVmain->ProgramMappe + QStringLiteral("Genskab_") + Holdnavn() + QStringLiteral(".json");
}

SavedEvening TFKVForside::savedEvening() const
{
    const TFKVmain& e = *app_.FKVmain;
    SavedEvening s;
    s.teamFile = app_.FKVSpillere->HoldFil;
    s.teamLines = app_.FKVSpillere->savedTeamLines;
    s.matchListSize = matchListSizeAtStart_;
    s.courts = SEBaner.value();
    s.rounds = rounds;
    s.active = LBAktSpillere.items();
    s.sittingOut = LBOversiddere.items();
    s.strokeTraining = LBSlagTr.items();
    s.strokeTrainingOn = CBSlagTr.checked();
    s.handPlaced = QStringList(ManuelleSpillere.begin(), ManuelleSpillere.end());
    s.handPlacement = ManuelPlacering;
    s.activeToCourt = AktivTilBane;
    s.clearBeforeGeneration = NulstilFoerGenerering;
    s.activities = { activityList(e.ForrigeHAktivitet), activityList(e.AktHAktivitet),
        activityList(e.ForrigeDAktivitet), activityList(e.AktDAktivitet) };
    s.canGenerate = BtnGenerer.enabled();
    s.canClear = BtnClear.enabled();
    s.canStartRound = BtnNyRunde.enabled();
    s.canBook = BtnGetResult.enabled();
    s.bookings = bookings;
    return s;
}

void TFKVForside::restoreEvening(const SavedEvening& s)
{
    TFKVmain& e = *app_.FKVmain;
    SEBaner.setValue(s.courts);
    e.AntalBaner = uint8_t(s.courts); // the start's hand-over sets the same again
    rounds = s.rounds;
    // The grids first: the switch below must find them showing the rounds.
    showRoundWindow(true);
    QStringList runder;
    for (int i = 0; i < rounds.count(); ++i)
        runder << QStringLiteral("Runde %1").arg(i + 1);
    const int aktuel = rounds.current();
    RGAktRunde.setItems(runder);
    // The selection may stand at the saved current round already: the
    // switch runs once more directly.
    RGAktRunde.setItemIndex(aktuel);
    RGAktRundeClick();
    for (auto [liste, navne] : { std::pair { &LBAktSpillere, &s.active }, std::pair { &LBOversiddere, &s.sittingOut },
             std::pair { &LBSlagTr, &s.strokeTraining } }) {
        liste->clear();
        for (const QString& navn : *navne)
            liste->add(navn);
    }
    CBSlagTr.setChecked(s.strokeTrainingOn);
    for (int slot = 0; slot < HandSlots; ++slot)
        ManuelleSpillere[size_t(slot)] = s.handPlaced.value(slot);
    ManuelPlacering = s.handPlacement;
    AktivTilBane = s.activeToCourt;
    NulstilFoerGenerering = s.clearBeforeGeneration;
    setActivities(e.ForrigeHAktivitet, s.activities[0]);
    setActivities(e.AktHAktivitet, s.activities[1]);
    setActivities(e.ForrigeDAktivitet, s.activities[2]);
    setActivities(e.AktDAktivitet, s.activities[3]);
    BtnGenerer.setEnabled(s.canGenerate);
    BtnClear.setEnabled(s.canClear);
    BtnNyRunde.setEnabled(s.canStartRound);
    BtnGetResult.setEnabled(s.canBook);
    bookings = s.bookings;
    OpdaterSpillerListe();
}

void TFKVForside::keepRecoveryCurrent()
{
    if (app_.FKVSpillere->HoldFil.isEmpty() || !lastRecovery_)
        return; // no team open, or its evening not yet looked after
    SavedEvening now = savedEvening();
    if (lastRecovery_->sameEvening(now) && lastRecovery_->teamLines == now.teamLines)
        return;
    // A court count set with nobody taking part yet is nothing to lose.
    if (!now.worthKeeping() && !recoveryWritten_)
        return;
    now.savedAt = QDateTime::currentDateTime();
    try {
        tk::writeFileBytes(recoveryFile(), toRecoveryBytes(now));
    } catch (const tk::FileError& fejl) {
        // Said once, not at every click; it is tried again at the next one.
        if (!recoveryFailing_) {
            recoveryFailing_ = true;
            app_.runtime.dialogs().error(fejl.message() + GenskabUmulig);
        }
        return;
    }
    recoveryFailing_ = false;
    recoveryWritten_ = true;
    lastRecovery_ = std::move(now);
}

void TFKVForside::eveningInMatchList()
{
    QFile::remove(recoveryFile());
    recoveryWritten_ = false;
    matchListSizeAtStart_ = fileSize(KamplisteFil());
    lastRecovery_ = savedEvening();
}

void TFKVForside::offerRecovery()
{
    TFKVSpillere& editor = *app_.FKVSpillere;
    const QString fil = recoveryFile();
    matchListSizeAtStart_ = fileSize(KamplisteFil());
    lastRecovery_ = savedEvening(); // a fresh evening is nothing to recover
    recoveryWritten_ = false;
    if (!QFile::exists(fil))
        return;
    SavedEvening saved;
    try {
        QFile in(fil);
        if (!in.open(QIODevice::ReadOnly))
            throw tk::FileError(GenskabUlaeselig.arg(tk::shownPath(fil)));
        saved = fromRecoveryBytes(in.readAll(), fil);
    } catch (const tk::FileError& fejl) {
        const QString gemt = setAside(fil);
        app_.runtime.dialogs().error(fejl.message() + GenskabLagtTilSide.arg(tk::shownPath(gemt)));
        return;
    }
    // Another team of the same name, elsewhere: not this team's evening.
    if (!sameFile(saved.teamFile, editor.HoldFil))
        return;
    // The match list went on since: the evening reached it before the
    // program stopped, and offering it would write it twice. An evening
    // where nobody took part is not worth a question.
    if (saved.matchListSize != matchListSizeAtStart_ || !saved.worthKeeping()) {
        QFile::remove(fil);
        return;
    }
    const QString tid = QLocale(QLocale::Danish).toString(saved.savedAt, QStringLiteral("d. MMMM yyyy 'kl.' HH.mm"));
    if (app_.runtime.dialogs().confirm(GenskabAftenen.arg(tid))) {
        // The team file goes back to the evening's: a booking that reached
        // it after the evening was last saved is not on the courts.
        if (saved.teamLines != editor.savedTeamLines && !saved.teamLines.isEmpty()) {
            tk::writeTextLines(editor.HoldFil, saved.teamLines);
            editor.HentHold();
        }
        restoreEvening(saved);
        lastRecovery_ = savedEvening();
        recoveryWritten_ = true;
        return;
    }
    // Not wanted back: its matches still go to the history, as a close
    // would have written them, on the day it was played.
    const QStringList blok = history::matchListBlock(
        saved.playedEvening(), QLocale::system().toString(saved.savedAt.date(), QLocale::ShortFormat));
    if (!blok.isEmpty())
        tk::appendTextLines(KamplisteFil(), blok);
    QFile::remove(fil);
    HentKampliste();
    matchListSizeAtStart_ = fileSize(KamplisteFil());
}

} // namespace kv
