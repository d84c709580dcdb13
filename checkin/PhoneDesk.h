#pragma once
#include <QJsonObject>
#include <QString>

namespace kv {

class Kavaro;

// What a phone asks of the evening and what it may change: it reads the
// team's names and a player's court, and moves a name into or out of the
// active list. Nothing else.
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
    // over", or where the player stands until the next round.
    QJsonObject court(const QString& name);

    static inline const QString Travl = QStringLiteral("Arrangøren er midt i noget. Prøv igen om et øjeblik.");

private:
    Answer change(const QString& name, QString (*move)(Kavaro&, const QString&), const QString& done);
    Kavaro& app_;
};

} // namespace kv
