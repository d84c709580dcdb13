/*
 * Answers what phones ask about the evening and carries out what they may change, as JSON objects
 * with Danish text for the player. Reads take the front page lists, the court board and the
 * current round's grid as they stand at the call; nothing is cached between calls. Changes from
 * checkIn, pause and result all go through asEvent, which turns them away while the organiser is
 * busy and otherwise runs them as one runtime event. A player is known by name alone throughout.
 */
#include "PhoneDesk.h"

#include <QJsonArray>
#include <algorithm>
#include <optional>

#include "app/Kavaro.h"
#include "frontpage/CourtBoard.h"
#include "frontpage/UKVForside.h"
#include "toolkit/DanishOrder.h"
#include "toolkit/Runtime.h"

namespace kv {

namespace {

// "A", "A og B", "A, B og C"; with "eller" for "A eller B".
QString andList(const QStringList& names, const QString& last = QStringLiteral(" og "))
{
    // value(0) gives an empty text for an empty list, where last() below needs at least one name.
    if (names.size() <= 1)
        return names.value(0);
    return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + last + names.last();
}

PhoneDesk::Answer reply(int status, bool ok, const QString& text)
{
    return { status, { { QStringLiteral("ok"), ok }, { QStringLiteral("besked"), text } } };
}

// The figures belong to the court's sides A and B, not to "mine" and "theirs", so players on both
// sides get the same pair.
QJsonObject setsObject(const SetsResult& sets)
{
    return { { QStringLiteral("a"), sets.a }, { QStringLiteral("b"), sets.b } };
}

// "Bane 3, Double, med A mod B og C" for the player `name` on `court`.
QString courtText(const BoardCourt& court, const QString& name)
{
    // A name on neither side would be treated as one on B, so callers pick a court that holds the
    // name first.
    const bool onA = court.a.names.contains(name);
    QStringList partners = (onA ? court.a : court.b).names;
    partners.removeAll(name);
    const QStringList opponents = (onA ? court.b : court.a).names;
    QString text = QStringLiteral("Bane %1").arg(court.number);
    if (!court.type.isEmpty())
        text += QStringLiteral(", ") + court.type;
    if (!partners.isEmpty())
        text += QStringLiteral(", med ") + andList(partners);
    // The comma depends on whether partners were written: "Bane 2, Single, mod B" without, "med A
    // mod B og C" with.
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
    // The same name can come from several lists and from the board; it must be one entry before
    // sorting.
    names.removeDuplicates();
    std::sort(names.begin(), names.end(), tk::danishLess);
    QJsonArray list;
    for (const QString& name : names) {
        QString status = QStringLiteral("fri");
        // The first match wins: a name on a court reads "bane" even when the sit-out list or the
        // active list holds it too. baneMed gives the court number, 0 for none.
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
    // The lambda captures nothing, because change takes a plain function pointer; the app and the
    // name come in as arguments.
    return change(
        name, [](Kavaro& app, const QString& n) { return app.FKVForside->tjekIndFraMobil(n); },
        QStringLiteral("%1 er tjekket ind."));
}

PhoneDesk::Answer PhoneDesk::pause(const QString& name)
{
    // A player on a court plays it: the pause begins with the next round.
    const bool playing = app_.FKVForside->baneMed(name) > 0;
    // The wording is settled before the move runs, from where the player stood when asking.
    return change(
        name, [](Kavaro& app, const QString& n) { return app.FKVForside->pauseFraMobil(n); },
        playing ? QStringLiteral("%1 holder pause fra næste runde.") : QStringLiteral("%1 holder pause."));
}

PhoneDesk::Answer PhoneDesk::change(const QString& name, QString (*move)(Kavaro&, const QString&), const QString& done)
{
    return asEvent([&] {
        // An empty text from the move means it was done; any other text is the reason for refusal
        // and goes to the phone with 409.
        const QString refused = move(app_, name);
        return refused.isEmpty() ? reply(200, true, done.arg(name)) : reply(409, false, refused);
    });
}

PhoneDesk::Answer PhoneDesk::result(const QString& name, int round, int court, const SetsResult& sets, bool confirm)
{
    return asEvent([&] {
        const TFKVForside::MobilSvar svar = app_.FKVForside->resultatFraMobil(name, round, court, sets, confirm);
        return reply(svar.ok ? 200 : 409, svar.ok, svar.besked);
    });
}

PhoneDesk::Answer PhoneDesk::asEvent(const std::function<Answer()>& change)
{
    // While a handler of the organiser's waits in a dialog, or a drag is on
    // its way, the lists and courts are theirs: a phone's change would land
    // in the middle of it.
    tk::Runtime& runtime = app_.runtime;
    if (runtime.inEvent() || runtime.dragSource())
        return reply(503, false, Travl);
    // Filled inside the event. If deliver reports failure, whatever it holds is dropped for the
    // 500 reply, so a half-finished change is not announced as done.
    Answer answer;
    // An event of its own: a failure ends at the boundary, and the recovery
    // file learns of the change before the next event.
    if (!runtime.deliver([&] { answer = change(); }))
        return reply(500, false, QStringLiteral("Det lykkedes ikke. Spørg arrangøren."));
    return answer;
}

QJsonObject PhoneDesk::court(const QString& name)
{
    const TFKVForside& f = *app_.FKVForside;
    const BoardContent& board = app_.Banetavle->content();
    // 0 stands for no court, here and in the "bane" the phone receives.
    int number = 0;
    QString text;
    for (const BoardCourt& c : board.courts)
        if (c.a.names.contains(name) || c.b.names.contains(name)) {
            number = c.number;
            text = courtText(c, name);
            break;
        }
    // The order matters for a name in several lists: sitting over is told before being checked in,
    // and being checked in before standing among the men or women.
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
    QJsonObject out { { QStringLiteral("runde"), board.round }, { QStringLiteral("bane"), number },
        { QStringLiteral("tekst"), text } };
    // An empty object means there is no match to report on, and the key is then left out
    // altogether.
    if (const QJsonObject result = resultOf(name); !result.isEmpty())
        out.insert(QStringLiteral("resultat"), result);
    return out;
}

QJsonObject PhoneDesk::resultOf(const QString& name) const
{
    const TFKVForside& f = *app_.FKVForside;
    // Court numbers count from 1 while the grid readers below count from 0: court 3 is read at
    // index 2.
    const int number = f.baneMed(name);
    if (number == 0)
        return {};
    const tk::StringGrid& grid = *f.AktGrid;
    const Court court = readCourt(grid, number - 1);
    const QStringList sideA = court.names(Side::A), sideB = court.names(Side::B);
    // With one side empty there is no match, so there is nothing to report or confirm.
    if (sideA.isEmpty() || sideB.isEmpty())
        return {};
    const Side mine = sideA.contains(name) ? Side::A : Side::B;
    const Side theirs = mine == Side::A ? Side::B : Side::A;
    const QStringList opponents = mine == Side::A ? sideB : sideA;
    const PhoneResults::CourtState* state = f.phoneState(grid, number - 1);
    auto match = [&](const SetsResult& sets) { return PhoneResults::matchText(court, sets); };
    QString text;
    bool report = true;
    std::optional<SetsResult> toConfirm, offer;
    // Tested first, so that a result booked on the court without a phone booking behind it closes
    // the form. A result booked through the phones skips this case and leaves "indtast" true, so
    // it can still be corrected.
    if (court.booked() && !(state && state->booked)) {
        text = QStringLiteral("Arrangøren har bogført: %1.")
                   .arg(match({ court.result(Side::A), court.result(Side::B) }));
        report = false;
    } else if (!state || (!state->side[0] && !state->side[1] && !state->booked)) {
        text = QStringLiteral("Indtast resultatet, når kampen er færdig.");
    } else if (state->disputed()) {
        const PhoneResults::Report &a = *state->side[0], &b = *state->side[1];
        // One arg call fills all four places, so a "%2" inside a name is not taken for a place
        // marker.
        text = QStringLiteral("Uenige. %1 har sendt: %2. %3 har sendt: %4. Ret resultatet, eller spørg arrangøren.")
                   .arg(a.by, match(a.sets), b.by, match(b.sets));
        // The text names side A's report before B's for everybody, but what to confirm is the
        // other side's report and what the form offers is the player's own.
        toConfirm = state->of(theirs)->sets;
        offer = state->of(mine)->sets;
    } else if (const auto& other = state->of(theirs)) {
        text = QStringLiteral("Bekræft resultat: %1 (sendt af %2)").arg(match(other->sets), other->by);
        // The other side's figures serve both purposes: to agree with as they are, or to start a
        // correction from.
        toConfirm = offer = other->sets;
    } else if (const auto& own = state->of(mine)) {
        // A partner may have sent the report, so "Du" is used only when the sender is this player.
        // Opponents are joined with "eller", since one of them is enough: "at C eller D
        // bekræfter".
        text = QStringLiteral("%1 har sendt: %2. Venter på, at %3 bekræfter.")
                   .arg(own->by == name ? QStringLiteral("Du") : own->by, match(own->sets),
                       andList(opponents, QStringLiteral(" eller ")));
        offer = own->sets;
    } else {
        text = QStringLiteral("Bogført: %1.").arg(match(*state->booked));
        // Neither side has a report here, and the second case took the state without a booking, so
        // booked holds a value.
        offer = state->booked;
    }
    // The round index counts from 0 and the phone's rounds from 1: index 0 is sent as round 1.
    QJsonObject out { { QStringLiteral("runde"), f.AktRundeIndex() + 1 }, { QStringLiteral("bane"), number },
        { QStringLiteral("sideA"), andList(sideA) }, { QStringLiteral("sideB"), andList(sideB) },
        { QStringLiteral("tekst"), text }, { QStringLiteral("indtast"), report } };
    if (toConfirm)
        out.insert(QStringLiteral("bekraeft"), setsObject(*toConfirm));
    // Without an offer "a" and "b" are absent rather than 0, which would read as a real result.
    if (offer) {
        out.insert(QStringLiteral("a"), offer->a);
        out.insert(QStringLiteral("b"), offer->b);
    }
    return out;
}

} // namespace kv
