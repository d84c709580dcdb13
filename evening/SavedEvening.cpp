#include "evening/SavedEvening.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "toolkit/Failure.h"
#include "toolkit/TextFile.h"

namespace kv {

namespace {

constexpr int Version = 1;
constexpr int HandSlots = 51; // slot 0 unused
constexpr int ActivityEntries = 61; // entry 0 unused

QJsonArray strings(const QStringList& list)
{
    return QJsonArray::fromStringList(list);
}

template <size_t N> QJsonArray strings(const std::array<QString, N>& list)
{
    QJsonArray out;
    for (const QString& s : list)
        out.append(s);
    return out;
}

// Reading: every value is checked, and the first one that is not what the
// writer puts there makes the whole file damaged.
struct Reader {
    const QString& file;

    [[noreturn]] void damaged() const
    {
        throw tk::FileError(
            QStringLiteral("Genskabelsesfilen \"%1\" er beskadiget og kan ikke læses.").arg(tk::shownPath(file)));
    }
    QJsonValue at(const QJsonObject& o, const char* key) const
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined())
            damaged();
        return v;
    }
    int integer(const QJsonObject& o, const char* key, int low, int high) const
    {
        const QJsonValue v = at(o, key);
        const double d = v.toDouble(-1e300);
        if (!v.isDouble() || d != double(int64_t(d)) || d < low || d > high)
            damaged();
        return int(d);
    }
    bool flag(const QJsonObject& o, const char* key) const
    {
        const QJsonValue v = at(o, key);
        if (!v.isBool())
            damaged();
        return v.toBool();
    }
    QString text(const QJsonObject& o, const char* key) const
    {
        const QJsonValue v = at(o, key);
        if (!v.isString())
            damaged();
        return v.toString();
    }
    QJsonObject object(const QJsonValue& v) const
    {
        if (!v.isObject())
            damaged();
        return v.toObject();
    }
    QJsonArray array(const QJsonValue& v, qsizetype size = -1) const
    {
        if (!v.isArray() || (size >= 0 && v.toArray().size() != size))
            damaged();
        return v.toArray();
    }
    QStringList list(const QJsonValue& v, qsizetype size = -1) const
    {
        QStringList out;
        for (const QJsonValue& s : array(v, size)) {
            if (!s.isString())
                damaged();
            out << s.toString();
        }
        return out;
    }
};

} // namespace

bool SavedEvening::sameEvening(const SavedEvening& o) const
{
    return teamFile == o.teamFile && courts == o.courts && rounds == o.rounds && current == o.current
        && round == o.round && active == o.active && sittingOut == o.sittingOut && strokeTraining == o.strokeTraining
        && strokeTrainingOn == o.strokeTrainingOn && handPlaced == o.handPlaced && handPlacement == o.handPlacement
        && activeToCourt == o.activeToCourt && clearBeforeGeneration == o.clearBeforeGeneration
        && activities == o.activities && canGenerate == o.canGenerate && canClear == o.canClear
        && canStartRound == o.canStartRound && canBook == o.canBook && bookings == o.bookings;
}

bool SavedEvening::worthKeeping() const
{
    if (rounds > 1 || !active.isEmpty() || !sittingOut.isEmpty() || !strokeTraining.isEmpty()
        || !bookings.courts.empty())
        return true;
    for (const Round& r : round)
        for (const QString& place : r.places)
            if (!place.isEmpty())
                return true;
    return false;
}

Evening SavedEvening::playedEvening() const
{
    Evening e;
    e.current = current;
    for (int i = 0; i < rounds; ++i) {
        const Round& r = round[size_t(i)];
        EveningRound played { i + 1, {}, r.sitOuts };
        for (int c = 0; c < r.courts; ++c) {
            Court court { c + 1, {} };
            for (int row = 0; row < 4; ++row)
                court.places[size_t(row)] = r.places[size_t(4 * c + row)];
            played.courts.push_back(court);
        }
        e.rounds.push_back(played);
    }
    return e;
}

QByteArray toRecoveryBytes(const SavedEvening& e)
{
    QJsonObject o;
    o[QStringLiteral("kavaroEvening")] = Version;
    o[QStringLiteral("teamFile")] = e.teamFile;
    o[QStringLiteral("savedAt")] = e.savedAt.toString(Qt::ISODateWithMs);
    o[QStringLiteral("teamLines")] = strings(e.teamLines);
    o[QStringLiteral("matchListSize")] = double(e.matchListSize);
    o[QStringLiteral("courts")] = e.courts;
    o[QStringLiteral("rounds")] = e.rounds;
    o[QStringLiteral("current")] = e.current;
    QJsonArray rounds;
    for (const SavedEvening::Round& r : e.round)
        rounds.append(QJsonObject { { QStringLiteral("courts"), r.courts },
            { QStringLiteral("places"), strings(r.places) }, { QStringLiteral("sitOuts"), strings(r.sitOuts) } });
    o[QStringLiteral("round")] = rounds;
    o[QStringLiteral("active")] = strings(e.active);
    o[QStringLiteral("sittingOut")] = strings(e.sittingOut);
    o[QStringLiteral("strokeTraining")] = strings(e.strokeTraining);
    o[QStringLiteral("strokeTrainingOn")] = e.strokeTrainingOn;
    o[QStringLiteral("handPlaced")] = strings(e.handPlaced);
    o[QStringLiteral("handPlacement")] = e.handPlacement;
    o[QStringLiteral("activeToCourt")] = e.activeToCourt;
    o[QStringLiteral("clearBeforeGeneration")] = e.clearBeforeGeneration;
    QJsonArray activities;
    for (const QStringList& a : e.activities)
        activities.append(strings(a));
    o[QStringLiteral("activities")] = activities;
    o[QStringLiteral("buttons")]
        = QJsonObject { { QStringLiteral("generate"), e.canGenerate }, { QStringLiteral("clear"), e.canClear },
              { QStringLiteral("newRound"), e.canStartRound }, { QStringLiteral("results"), e.canBook } };
    QJsonArray bookings;
    for (const auto& [where, booking] : e.bookings.courts) {
        QJsonArray players;
        for (const BookedCounters& b : booking)
            players.append(
                QJsonObject { { QStringLiteral("name"), b.name }, { QStringLiteral("played"), b.playedColumn },
                    { QStringLiteral("wonColumn"), b.wonColumn }, { QStringLiteral("won"), double(b.won) } });
        bookings.append(QJsonObject { { QStringLiteral("round"), where.first },
            { QStringLiteral("court"), where.second }, { QStringLiteral("players"), players } });
    }
    o[QStringLiteral("bookings")] = bookings;
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

SavedEvening fromRecoveryBytes(const QByteArray& bytes, const QString& file)
{
    const Reader r { file };
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        r.damaged();
    const QJsonObject o = doc.object();
    if (r.integer(o, "kavaroEvening", Version, Version) != Version)
        r.damaged();
    SavedEvening e;
    e.teamFile = r.text(o, "teamFile");
    e.savedAt = QDateTime::fromString(r.text(o, "savedAt"), Qt::ISODateWithMs);
    if (!e.savedAt.isValid())
        r.damaged();
    e.teamLines = r.list(r.at(o, "teamLines"));
    e.matchListSize = r.integer(o, "matchListSize", 0, std::numeric_limits<int>::max());
    e.courts = r.integer(o, "courts", 0, MaxViste);
    e.rounds = r.integer(o, "rounds", 1, MaxRunder);
    e.current = r.integer(o, "current", 0, e.rounds - 1);
    const QJsonArray rounds = r.array(r.at(o, "round"), MaxRunder);
    for (int i = 0; i < MaxRunder; ++i) {
        const QJsonObject ro = r.object(rounds[i]);
        SavedEvening::Round& round = e.round[size_t(i)];
        round.courts = r.integer(ro, "courts", 0, MaxViste);
        const QStringList places = r.list(r.at(ro, "places"), 4 * MaxViste);
        std::copy(places.begin(), places.end(), round.places.begin());
        round.sitOuts = r.list(r.at(ro, "sitOuts"));
    }
    e.active = r.list(r.at(o, "active"));
    e.sittingOut = r.list(r.at(o, "sittingOut"));
    e.strokeTraining = r.list(r.at(o, "strokeTraining"));
    e.strokeTrainingOn = r.flag(o, "strokeTrainingOn");
    e.handPlaced = r.list(r.at(o, "handPlaced"), HandSlots);
    e.handPlacement = r.flag(o, "handPlacement");
    e.activeToCourt = r.flag(o, "activeToCourt");
    e.clearBeforeGeneration = r.flag(o, "clearBeforeGeneration");
    const QJsonArray activities = r.array(r.at(o, "activities"), 4);
    for (int i = 0; i < 4; ++i)
        e.activities[size_t(i)] = r.list(activities[i], ActivityEntries);
    const QJsonObject buttons = r.object(r.at(o, "buttons"));
    e.canGenerate = r.flag(buttons, "generate");
    e.canClear = r.flag(buttons, "clear");
    e.canStartRound = r.flag(buttons, "newRound");
    e.canBook = r.flag(buttons, "results");
    for (const QJsonValue& bv : r.array(r.at(o, "bookings"))) {
        const QJsonObject bo = r.object(bv);
        const int round = r.integer(bo, "round", 0, MaxRunder - 1);
        const int court = r.integer(bo, "court", 0, MaxViste - 1);
        CourtBooking booking;
        for (const QJsonValue& pv : r.array(r.at(bo, "players"))) {
            const QJsonObject po = r.object(pv);
            booking.push_back({ r.text(po, "name"), r.integer(po, "played", 1, 30), r.integer(po, "wonColumn", 1, 30),
                r.integer(po, "won", -1000000, 1000000) });
        }
        e.bookings.courts[{ round, court }] = booking;
    }
    return e;
}

} // namespace kv
