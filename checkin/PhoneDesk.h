#pragma once
#include <QJsonObject>
#include <QString>
#include <functional>

#include "evening/PhoneResults.h"

namespace kv {

class Kavaro;

// What a phone asks of the evening and what it may change: it reads the
// team's names and a player's court, moves a name into or out of the
// active list, and reports or confirms the result of the player's own court
// in the current round. Nothing else.
class PhoneDesk {
public:
    explicit PhoneDesk(Kavaro& app);

    struct Answer {
        int status = 200; // HTTP status
        QJsonObject body;
    };

    // {"hold", "runde", "spillere": [{"navn", "status"}]}, the names in
    // Danish order; status "fri", "aktiv", "bane" or "oversidder".
    QJsonObject players() const;
    // {"ok", "besked"}: 200 when done, 409 refused with the reason, 503
    // while the organiser is in the middle of something.
    Answer checkIn(const QString& name);
    Answer pause(const QString& name);
    // {"runde", "bane", "tekst"}: "Bane 3, Double, med … mod …", "Du sidder
    // over", or where the player stands until the next round. On a court
    // with a match also "resultat": {"runde", "bane", "sideA", "sideB",
    // "tekst": where its result stands, "indtast": whether the player may
    // report one, "bekraeft": {"a", "b"} the other side's report to confirm,
    // "a", "b": the result to offer in the form}.
    QJsonObject court(const QString& name);
    // {"ok", "besked"} as checkIn: the player's side reports `sets` for
    // court `court` of round `round` (numbers as the phone showed them), or
    // with `confirm` agrees with the other side's report of them.
    Answer result(const QString& name, int round, int court, const SetsResult& sets, bool confirm);

    static inline const QString Travl = QStringLiteral("Arrangøren er midt i noget. Prøv igen om et øjeblik.");

private:
    Answer change(const QString& name, QString (*move)(Kavaro&, const QString&), const QString& done);
    // Runs a change as an event of its own, unless the organiser is in the
    // middle of something.
    Answer asEvent(const std::function<Answer()>& change);
    QJsonObject resultOf(const QString& name) const;
    Kavaro& app_;
};

} // namespace kv
