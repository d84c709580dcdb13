// Help: the guide to an evening, which the view shows (F1), and "Om
// Kavaro".
#include <QDir>

#include "UKVForside.h"
#include "app/Kavaro.h"
#include "toolkit/Failure.h"

namespace kv {

namespace {

// The licence of the program's LICENSE file.
const QString Licens = QStringLiteral("GNU General Public License, version 3 eller senere (GPL-3.0-or-later)");

QString shownFolder(const QString& folder)
{
    return tk::printable(QDir::toNativeSeparators(QDir(folder).absolutePath()));
}

} // namespace

QString TFKVForside::OmKavaroTekst() const
{
    QStringList linjer { QStringLiteral("Kavaro %1").arg(Kavaro::version()),
        QStringLiteral("Runder, resultater og ranglister til klubbens træningsaften i badminton."), QString(),
        QStringLiteral("Licens: ") + Licens, QString() };
    // Settings are read from the working folder, the evening's files from
    // the program's data folder; an installed program works in the latter.
    const QString data = shownFolder(app_.programFolder);
    const QString arbejde = shownFolder(QDir::currentPath());
    if (data == arbejde) {
        linjer << QStringLiteral("Kavaro gemmer sine filer i:") << data;
    } else {
        linjer << QStringLiteral("Kamplister, lastSession.ini og genskabelsesfiler gemmes i:") << data << QString()
               << QStringLiteral("Indstillingerne (Kavaro.ini) gemmes i:") << arbejde;
    }
    return linjer.join(u'\n');
}

void TFKVForside::menuOmKavaroClick()
{
    app_.runtime.dialogs().message(OmKavaroTekst());
}

} // namespace kv
