/*
 * Turns the board's content into texts ready to print, keeping the board's order of courts.
 */
#include "frontpage/RoundSheet.h"

#include <QLocale>

namespace kv {

RoundSheet roundSheet(const BoardContent& round, const QDate& date)
{
    RoundSheet sheet;
    sheet.team = round.team;
    sheet.round = QStringLiteral("Runde %1").arg(round.round);
    // The program is Danish whatever the machine's language.
    sheet.date = QLocale(QLocale::Danish, QLocale::Denmark).toString(date, QStringLiteral("dddd d. MMMM yyyy"));
    // One side with names is enough to keep a court, so a half-filled one is printed too.
    for (const BoardCourt& c : round.courts)
        if (!c.a.names.isEmpty() || !c.b.names.isEmpty())
            sheet.courts.push_back({ QStringLiteral("Bane %1").arg(c.number), c.type, c.a, c.b });
    sheet.sitOuts = round.sitOuts;
    return sheet;
}

} // namespace kv
