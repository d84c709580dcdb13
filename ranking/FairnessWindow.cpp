/*
 * Collects the input of the fairness report, has it computed and presents the result. openFrom
 * turns the player table into fairness::Player entries, reads the season from the match list file
 * and passes both, with the evening's rounds, to fairness::computeReport. The result is kept in
 * report_, which the summary label, the listeners of reportChanged and exportCsv all draw on. An
 * export therefore holds the figures of the last successful opening, not those the tables have
 * reached since.
 */
#include "ranking/FairnessWindow.h"

#include "app/Kavaro.h"
#include "engine/UKVMain.h"
#include "frontpage/UKVForside.h"
#include "register/UKVSpillere.h"
#include "toolkit/Convert.h"
#include "toolkit/Runtime.h"
#include "toolkit/TextFile.h"

namespace kv {

namespace {

// Row numbers run from 1 to count() inclusive. Rows without a name are left out, so an index in
// the result is no row number: with row 2 unnamed, row 3 lands at index 1.
std::vector<fairness::Player> spillere(const PlayerTable& tabel)
{
    std::vector<fairness::Player> out;
    for (int nr = 1; nr <= tabel.count(); ++nr) {
        const PlayerRow row = tabel.row(nr);
        if (row.name().isEmpty())
            continue;
        out.push_back({ row.name(), row.gender(), row.shares() });
    }
    return out;
}

// QString::number writes a decimal point in every locale, so the replacement gives the Danish
// comma: 12.34 becomes "12,3 %-point". A missing value shows as a dash, which keeps "no figure"
// apart from a true 0,0.
QString procentpoint(const std::optional<double>& v)
{
    if (!v)
        return QStringLiteral("–");
    return QString::number(*v, 'f', 1).replace(u'.', u',') + QStringLiteral(" %-point");
}

} // namespace

// The text states the counting rules behind the figures, so a change to those rules has to be
// followed here.
const QString FairnessWindow::Forklaring = QStringLiteral(
    "Forskel i oversiddere: flest minus færrest gange siddet over blandt spillere, der var til stede lige mange "
    "runder; den største forskel vises.\n"
    "Afvigelse: den gennemsnitlige forskel i procentpoint mellem spillet og ønsket andel af single, double og "
    "mix. Ønskerne regnes i forhold til deres sum.\n"
    "Aftenen: en spiller er til stede i en runde, når han står på en bane eller på rundens liste over "
    "oversiddere. En runde uden spillere på banerne tæller ikke.\n"
    "Sæsonen: holdets kampliste. Den fører ikke oversiddere, så en spiller, der spillede mindst én runde en aften, "
    "regnes som til stede i alle aftenens runder. Aftenens runder kommer i kamplisten, når programmet lukkes.\n"
    "En bane med to spillere er en single, også en herre mod en dame; med fire spillere mix, når to er herrer og "
    "to damer, ellers double.\n"
    "Makkere igen, modstandere igen: hver gang et par spillede sammen eller mod hinanden igen samme aften, ud over "
    "første gang; i oversigten par, i tabellen for hver spiller i parret. Sæsonen lægger aftenerne sammen.");

FairnessWindow::FairnessWindow(Kavaro& app)
    : tk::Form(app.runtime, QStringLiteral("FKVRetfaerdighed"))
    , app_(app)
{
    setCaption(QStringLiteral("Retfærdighed"));
    setRect({ 0, 0, 1000, 720 });
    setCentred(true);
    BtnEksport.setCaption(QStringLiteral("Eksportér CSV"));
    BtnLuk.setCaption(QStringLiteral("Luk"));
    BtnEksport.OnClick = [this] { exportCsv(); };
    BtnLuk.OnClick = [this] { close(); };
}

void FairnessWindow::openFrom(tk::Form& opener)
{
    TFKVForside& forside = *app_.FKVForside;
    // Everything is read before anything changes: a failure leaves the
    // last report and the window as they were.
    const std::vector<fairness::Player> players = spillere(app_.FKVSpillere->spillere());
    const std::vector<history::Evening> season = history::readMatchList(forside.KamplisteFil());
    report_ = fairness::computeReport(players, forside.evening().rounds, season);
    setCaption(QStringLiteral("Retfærdighed: ") + forside.Holdnavn());
    LblOversigt.setCaption(oversigt(report_.summary));
    // Sent when report_ and the summary are both new but before the window shows, so that
    // listeners can refill from report() first.
    reportChanged();
    showFrom(opener);
}

QString FairnessWindow::oversigt(const fairness::Summary& s)
{
    const QString aftener
        = s.seasonEvenings == 1 ? QStringLiteral("1 aften") : QStringLiteral("%1 aftener").arg(s.seasonEvenings);
    // One arg call fills all nine places in a single pass, so inserted text is not searched for
    // place markers. The arguments follow the numbers; the count of evenings is the fifth, between
    // the two groups of four.
    return QStringLiteral("Aftenen: forskel i oversiddere %1, afvigelse fra ønsker %2, makkere igen %3, "
                          "modstandere igen %4.    "
                          "Sæsonen (%5): forskel i oversiddere %6, afvigelse fra ønsker %7, makkere igen %8, "
                          "modstandere igen %9.")
        .arg(QString::number(s.eveningSpread), procentpoint(s.eveningDeviation),
            QString::number(s.eveningPartnersAgain), QString::number(s.eveningOpponentsAgain), aftener,
            QString::number(s.seasonSpread), procentpoint(s.seasonDeviation), QString::number(s.seasonPartnersAgain),
            QString::number(s.seasonOpponentsAgain));
}

void FairnessWindow::exportCsv()
{
    tk::FileDialogOptions o;
    o.title = QStringLiteral("Eksportér CSV");
    o.filter = QStringLiteral("CSV-fil|*.csv");
    o.defaultExtension = QStringLiteral("csv");
    o.fileName = QStringLiteral("Retfærdighed_%1.csv").arg(app_.FKVForside->Holdnavn());
    o.initialDir = app_.FKVmain->ProgramMappe;
    const auto fil = runtime().dialogs().saveFile(o);
    // No file name means the dialog was cancelled, and nothing is written.
    if (!fil)
        return;
    tk::writeFileBytes(*fil, fairness::toCsv(report_));
}

} // namespace kv
