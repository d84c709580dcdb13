// The match list: every team keeps the matches of all its evenings in a text
// file beside the program. Closing the front page appends the evening;
// activating a team reads the history back, newest first.
#include <QDate>
#include <QFile>
#include <QLocale>

#include "app/Kavaro.h"
#include "engine/UKVMain.h"
#include "evening/Place.h"
#include "frontpage/UKVForside.h"
#include "toolkit/Failure.h"
#include "toolkit/TextFile.h"

namespace kv {

namespace {

const QString Skillelinje = QStringLiteral("---------------------------------");

QString pladsNavn(const QString& plads)
{
    return Place::read(plads).name();
}

QString pladsResultat(const QString& plads)
{
    return Place::read(plads).result();
}

QString side(const QString& forrest, const QString& bagerst)
{
    if (!forrest.isEmpty() && !bagerst.isEmpty())
        return forrest + u'/' + bagerst;
    return forrest + bagerst;
}

QString resultat(const QString& forrest, const QString& bagerst)
{
    const QString r = pladsResultat(forrest);
    return r.isEmpty() ? pladsResultat(bagerst) : r;
}

// "A1/A2 - B1/B2 : 2 - 1" for every shown court whose side A has a name.
QStringList kamplinjer(const tk::StringGrid& grid)
{
    QStringList linjer;
    for (int c = 0; c < synligeBaner(grid); ++c) {
        const QString sideA = side(pladsNavn(grid.cell(c, 0)), pladsNavn(grid.cell(c, 1)));
        if (sideA.isEmpty())
            continue;
        const QString sideB = side(pladsNavn(grid.cell(c, 2)), pladsNavn(grid.cell(c, 3)));
        linjer << sideA + QStringLiteral(" - ") + sideB + QStringLiteral(" : ")
                + resultat(grid.cell(c, 0), grid.cell(c, 1)) + QStringLiteral(" - ")
                + resultat(grid.cell(c, 2), grid.cell(c, 3));
    }
    return linjer;
}

} // namespace

QString TFKVForside::KamplisteFil() const
{
    return app_.FKVmain->ProgramMappe + QStringLiteral("Kampliste_") + Holdnavn() + QStringLiteral(".txt");
}

void TFKVForside::GemKampliste()
{
    // Every round that holds a match is written, last round first, whichever
    // round is current: after "Ny Runde" the evening's played rounds are
    // still there.
    QStringList blok;
    for (int runde = AntalRunder; runde >= 1; --runde) {
        const QStringList linjer = kamplinjer(*grids()[runde - 1]);
        if (linjer.isEmpty())
            continue;
        blok << linjer << QStringLiteral("RUNDE %1").arg(runde);
    }
    if (blok.isEmpty())
        return;
    blok << Skillelinje << QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat) << Skillelinje
         << QString();
    tk::appendTextLines(KamplisteFil(), blok);
}

void TFKVForside::HentKampliste()
{
    lbKampeTemp.clear();
    LBKampe.clear();
    const QString fil = KamplisteFil();
    if (!QFile::exists(fil))
        return;
    lbKampeTemp.setLines(tk::readTextLines(fil));
    const QStringList& linjer = lbKampeTemp.lines();
    for (auto it = linjer.crbegin(); it != linjer.crend(); ++it)
        LBKampe.add(*it);
}

void TFKVForside::FormCloseQuery(bool& kanLukke)
{
    try {
        GemKampliste();
    } catch (const tk::FileError& fejl) {
        // The evening's matches are not to vanish without the organiser
        // knowing: closing without them is a choice.
        kanLukke = app_.runtime.dialogs().confirm(fejl.message()
            + QStringLiteral("\n\nKamplisten kunne ikke gemmes. Vil du lukke programmet uden at gemme den?"));
    }
}

} // namespace kv
