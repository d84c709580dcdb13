// The team and player menus of the front page, and team activation: every team read into
// the player table starts a fresh club evening.
#include <QFile>
#include <QFileInfo>
#include <optional>

#include "UKVForside.h"
#include "app/Kavaro.h"
#include "engine/UKVMain.h"
#include "register/TeamFile.h"
#include "register/UKVAddSpiller.h"
#include "register/UKVSelSpiller.h"
#include "register/UKVSpillere.h"
#include "toolkit/Failure.h"
#include "toolkit/TextFile.h"

namespace kv {

namespace {

tk::FileDialogOptions holdFilDialog(const QString& startMappe = {})
{
    tk::FileDialogOptions o;
    o.filter = QStringLiteral("SMF Spiller Fil|*.lsf");
    o.defaultExtension = QStringLiteral("lsf");
    o.initialDir = startMappe;
    return o;
}

// The team's path is kept in lastSession.ini and in game plans, both
// Windows-1252: a path they cannot hold is refused before anything is
// written. False when refused.
bool stiKanGemmes(Kavaro& app, const QString& fil)
{
    const QString tegn = tk::firstCharacterNot1252(fil);
    if (tegn.isEmpty())
        return true;
    app.runtime.dialogs().message(TFKVForside::StiTegnFejl.arg(tegn, tk::shownPath(fil)));
    return false;
}

} // namespace

QString TFKVForside::Holdnavn() const
{
    return QFileInfo(app_.FKVSpillere->HoldFil).completeBaseName();
}

void TFKVForside::AktiverHold()
{
    // Phones checked in to the team before; the switch waits for this one.
    stopTjekIndMobil();
    LBAktSpillere.setHint({});
    LBSlagTr.clear();
    CBSlagTr.setChecked(false);
    NulstilRunder();
    // The lists of the evening before go first: nobody of it takes part now.
    LBAktSpillere.clear();
    LBOversiddere.clear();
    OpdaterSpillerListe();
    for (tk::MenuItem* m : { &menuRedSpiller, &menuNySpiller, &menuSletSpiller, &menuRedHold, &MenuResPts,
             &menuRetfaerdighed, &menuTjekIndMobil })
        m->setEnabled(true);
    BtnClearClick();
    LBAktSpillere.clear();
    FornyRangliste();
    app_.FKVSpillere->TiOpdaterRank.start();
    for (tk::Button* b : { &BtnGenerer, &BtnClear, &BtnNyRunde, &BtnGetResult })
        b->setEnabled(false);
    setCaption(QStringLiteral("Kavaro.    Aktuelt holdnavn: ") + Holdnavn());
    LBKampe.clear();
    lbKampeTemp.clear();
    HentKampliste();
    offerRecovery();
}

bool TFKVForside::keepEveningBeforeAnotherTeam(const QString& nytHold)
{
    // The new team is read first: a file that cannot be read stops here,
    // before the evening on the page has gone anywhere.
    readTeamFile(nytHold);
    if (app_.FKVSpillere->HoldFil.isEmpty())
        return true;
    try {
        GemKampliste();
    } catch (const tk::FileError& fejl) {
        if (!app_.runtime.dialogs().confirm(fejl.message() + SkiftUdenKampliste))
            return false;
    }
    // In the match list now: a close must not write it again.
    NulstilRunder();
    return true;
}

void TFKVForside::menuHentHoldClick()
{
    const auto fil = app_.runtime.dialogs().openFile(holdFilDialog(app_.FKVmain->ProgramMappe));
    if (!fil || !stiKanGemmes(app_, *fil) || !keepEveningBeforeAnotherTeam(*fil))
        return;
    TFKVSpillere& editor = *app_.FKVSpillere;
    editor.HoldFil = *fil;
    editor.HentHold();
    AktiverHold();
}

void TFKVForside::NytHold1Click()
{
    const auto fil = app_.runtime.dialogs().saveFile(holdFilDialog());
    if (!fil || !stiKanGemmes(app_, *fil))
        return;
    // A folder of that name is no team: writing the template says why.
    const bool findes = isExistingRegularFile(*fil);
    // An existing team is opened as it is, once the organiser says so.
    if (findes && !app_.runtime.dialogs().confirm(HoldetFindes.arg(tk::excerpt(QFileInfo(*fil).completeBaseName()))))
        return;
    if (!findes)
        tk::writeTextLines(*fil, app_.FKVmain->meNytHold.lines());
    if (!keepEveningBeforeAnotherTeam(*fil))
        return;
    // A read-only team could never take the evening's results.
    const QFile::Permissions rettigheder = QFile::permissions(*fil);
    if (!(rettigheder & QFile::WriteOwner))
        QFile::setPermissions(*fil, rettigheder | QFile::WriteOwner);
    TFKVSpillere& editor = *app_.FKVSpillere;
    editor.HoldFil = *fil;
    editor.HentHold();
    AktiverHold();
}

void TFKVForside::menuSletHoldClick()
{
    const auto fil = app_.runtime.dialogs().openFile(holdFilDialog());
    if (!fil)
        return;
    if (app_.runtime.dialogs().confirm(
            QStringLiteral("Sikker på at du vil fjerne \"%1\" fra listen - alle data forsvinder!?")
                .arg(tk::shownPath(*fil))))
        QFile::remove(*fil);
}

void TFKVForside::menuRedHoldClick()
{
    if (app_.runtime.dialogs().confirm(QStringLiteral("Gå til Holdredigering?")))
        app_.FKVSpillere->showFrom(*this);
}

QString TFKVForside::LastSessionFil() const
{
    return app_.FKVmain->ProgramMappe + QStringLiteral("lastSession.ini");
}

void TFKVForside::tiFirstStartTimer()
{
    tiFirstStart.stop();
    const QString sessionFil = LastSessionFil();
    if (!isExistingRegularFile(sessionFil))
        return;
    tk::TextReader laeser(sessionFil);
    laeser.readLine(); // "Sidste holdfil:"
    TFKVSpillere& editor = *app_.FKVSpillere;
    editor.HoldFil = tk::diskPath(laeser.readLine());
    // A team that has gone since is no error: the page waits for one, and
    // says which.
    if (editor.HoldFil.isEmpty())
        return;
    if (!isExistingRegularFile(editor.HoldFil)) {
        LBAktSpillere.setHint(SidsteHoldVaekHint.arg(tk::shownPath(editor.HoldFil)) + IngenHoldHint);
        return;
    }
    editor.HentHold();
    AktiverHold();
}

void TFKVForside::FormClose()
{
    const QString holdFil = app_.FKVSpillere->HoldFil;
    std::optional<QString> fejl;
    if (!holdFil.isEmpty()) {
        try {
            tk::writeTextLines(LastSessionFil(), { QStringLiteral("Sidste holdfil:"), holdFil });
        } catch (const tk::FileError& e) {
            fejl = e.message();
        }
    }
    // The report is read before the program ends: the close timer starts
    // once it is answered.
    if (fejl)
        app_.runtime.dialogs().error(*fejl);
    app_.FKVmain->TiClose.start();
}

void TFKVForside::Label1DblClick()
{
    if (app_.runtime.dialogs().confirm(QStringLiteral("Gå til hovedside?")))
        app_.FKVmain->show();
}

void TFKVForside::menuNySpillerClick()
{
    if (!app_.FKVSpillere->kanTilfoeje())
        return;
    TFKVAddSpiller& dialog = *app_.FKVAddSpiller;
    dialog.FraForside = true;
    dialog.showFrom(*this);
}

namespace {
// The select dialog enables the front page itself: in edit mode the page
// stays disabled until the edit dialog after it has closed.
void vaelgSpiller(Kavaro& app, TFKVForside& forside, bool slet)
{
    const TFKVmain& e = *app.FKVmain;
    if (e.AntalHerrer + e.AntalDamer <= 0)
        return;
    TFKVSelSpiller& dialog = *app.FKVSelSpiller;
    dialog.SletMode = slet;
    forside.setEnabled(false);
    dialog.show();
}
} // namespace

void TFKVForside::menuRedSpillerClick()
{
    vaelgSpiller(app_, *this, false);
}

void TFKVForside::menuSletSpillerClick()
{
    vaelgSpiller(app_, *this, true);
}

void TFKVForside::MenuResPtsClick()
{
    app_.FKVSpillere->BtnResetKampeClick();
}

} // namespace kv
