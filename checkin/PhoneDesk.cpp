#include "PhoneDesk.h"

#include <QJsonArray>
#include <algorithm>

#include "app/Kavaro.h"
#include "frontpage/CourtBoard.h"
#include "frontpage/UKVForside.h"
#include "toolkit/DanishOrder.h"
#include "toolkit/Runtime.h"

namespace kv {

namespace {

// "A", "A og B", "A, B og C".
QString andList(const QStringList& names)
{
    if (names.size() <= 1)
        return names.value(0);
    return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" og ") + names.last();
}

// "Bane 3, Double, med A mod B og C" for the player `name` on `court`.
QString courtText(const BoardCourt& court, const QString& name)
{
    const bool onA = court.a.names.contains(name);
    QStringList partners = (onA ? court.a : court.b).names;
    partners.removeAll(name);
    const QStringList opponents = (onA ? court.b : court.a).names;
    QString text = QStringLiteral("Bane %1").arg(court.number);
    if (!court.type.isEmpty())
        text += QStringLiteral(", ") + court.type;
    if (!partners.isEmpty())
        text += QStringLiteral(", med ") + andList(partners);
    if (!opponents.isEmpty())
        text += (partners.isEmpty() ? QStringLiteral(", mod ") : QStringLiteral(" mod ")) + andList(opponents);
    return text;
}

} // namespace

PhoneDesk::PhoneDesk(Kavaro& app)
    : app_(app)
{
}

QJsonObject PhoneDesk::players() const
{
    const TFKVForside& f = *app_.FKVForside;
    QStringList names;
    for (const tk::ListBox* list : { &f.LBHerrer, &f.LBDamer, &f.LBAktSpillere, &f.LBOversiddere })
        names += list->items();
    const BoardContent& board = app_.Banetavle->content();
    for (const BoardCourt& court : board.courts)
        names += court.a.names + court.b.names;
    names.removeDuplicates();
    std::sort(names.begin(), names.end(), tk::danishLess);
    QJsonArray list;
    for (const QString& name : names) {
        QString status = QStringLiteral("fri");
        if (f.baneMed(name) > 0)
            status = QStringLiteral("bane");
        else if (board.sitOuts.contains(name)) // of the round shown, as "Min bane" says
            status = QStringLiteral("oversidder");
        else if (f.LBAktSpillere.indexOf(name) >= 0)
            status = QStringLiteral("aktiv");
        list.append(QJsonObject { { QStringLiteral("navn"), name }, { QStringLiteral("status"), status } });
    }
    return { { QStringLiteral("hold"), board.team }, { QStringLiteral("runde"), board.round },
        { QStringLiteral("spillere"), list } };
}

PhoneDesk::Answer PhoneDesk::checkIn(const QString& name)
{
    return change(
        name, [](Kavaro& app, const QString& n) { return app.FKVForside->tjekIndFraMobil(n); },
        QStringLiteral("%1 er tjekket ind."));
}

PhoneDesk::Answer PhoneDesk::pause(const QString& name)
{
    // A player on a court plays it: the pause begins with the next round.
    const bool playing = app_.FKVForside->baneMed(name) > 0;
    return change(
        name, [](Kavaro& app, const QString& n) { return app.FKVForside->pauseFraMobil(n); },
        playing ? QStringLiteral("%1 holder pause fra næste runde.") : QStringLiteral("%1 holder pause."));
}

PhoneDesk::Answer PhoneDesk::change(const QString& name, QString (*move)(Kavaro&, const QString&), const QString& done)
{
    auto answer = [](int status, bool ok, const QString& text) {
        return Answer { status, { { QStringLiteral("ok"), ok }, { QStringLiteral("besked"), text } } };
    };
    // While a handler of the organiser's waits in a dialog, or a drag is on
    // its way, the lists are theirs: a phone's change would land in the
    // middle of it.
    tk::Runtime& runtime = app_.runtime;
    if (runtime.inEvent() || runtime.dragSource())
        return answer(503, false, Travl);
    QString refused;
    // An event of its own: a failure ends at the boundary, and the recovery
    // file learns of the change before the next event.
    if (!runtime.deliver([&] { refused = move(app_, name); }))
        return answer(500, false, QStringLiteral("Det lykkedes ikke. Spørg arrangøren."));
    if (!refused.isEmpty())
        return answer(409, false, refused);
    return answer(200, true, done.arg(name));
}

QJsonObject PhoneDesk::court(const QString& name)
{
    const TFKVForside& f = *app_.FKVForside;
    const BoardContent& board = app_.Banetavle->content();
    int number = 0;
    QString text;
    for (const BoardCourt& c : board.courts)
        if (c.a.names.contains(name) || c.b.names.contains(name)) {
            number = c.number;
            text = courtText(c, name);
            break;
        }
    if (number == 0) {
        if (board.sitOuts.contains(name))
            text = QStringLiteral("Du sidder over");
        else if (f.LBAktSpillere.indexOf(name) >= 0)
            text = QStringLiteral("Du er tjekket ind og kommer med i næste runde");
        else if (f.LBHerrer.indexOf(name) >= 0 || f.LBDamer.indexOf(name) >= 0)
            text = QStringLiteral("Du er ikke tjekket ind");
        else
            text = QStringLiteral("Navnet er ikke med i aftenen");
    }
    return { { QStringLiteral("runde"), board.round }, { QStringLiteral("bane"), number },
        { QStringLiteral("tekst"), text } };
}

} // namespace kv
