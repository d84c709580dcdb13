// The match list: every team keeps the matches of all its evenings in a text
// file beside the program. Closing the front page appends the evening;
// activating a team reads the history back, newest first.
#include <QDate>
#include <QFile>
#include <QLocale>

#include "UKVForside.h"
#include "app/Kavaro.h"
#include "engine/UKVMain.h"
#include "ranking/MatchHistory.h"
#include "toolkit/Failure.h"
#include "toolkit/TextFile.h"

namespace kv {

QString TFKVForside::KamplisteFil() const
{
    return app_.FKVmain->ProgramMappe + QStringLiteral("Kampliste_") + Holdnavn() + QStringLiteral(".txt");
}

void TFKVForside::GemKampliste()
{
    const QStringList blok
        = history::matchListBlock(evening(), QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
    if (!blok.isEmpty())
        tk::appendTextLines(KamplisteFil(), blok);
    eveningInMatchList();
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
