/*
 * Turns a SavedEvening into the JSON of the recovery file and back, and decides whether two
 * evenings are equal and whether one is worth keeping. toRecoveryBytes sends the fields straight
 * through JsonOut, which remembers only whether a comma is due. fromRecoveryBytes lets Qt parse
 * the bytes and takes the values through Reader, whose checks throw at the first mismatch, so the
 * caller gets a complete evening or an exception. Both functions spell out the key names for
 * themselves, so a change in one needs the same change in the other.
 */
#include "evening/SavedEvening.h"

#include <cmath>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "evening/PlayerTable.h"
#include "toolkit/Failure.h"
#include "toolkit/TextFile.h"

namespace kv {

namespace {

// Version 1 held exactly four rounds of eleven courts; version 2 holds any
// number of rounds, each with the columns written.
constexpr int Version = 2;
// A version number, not a count: the value of "kavaroEvening" in the older layout, and the lowest
// one the reader accepts.
constexpr int FourRounds = 1;
// More columns than any draw writes: a file claiming more is damaged.
constexpr int MaxColumns = 64;
// The reader takes a hand-placed list of exactly this length, so the evening has to carry all 51
// entries when it is written, the unused one included.
constexpr int HandSlots = 51; // slot 0 unused
constexpr int ActivityEntries = 61; // entry 0 unused

// Reading: every value is checked, and the first one that is not what the
// writer puts there makes the whole file damaged.
struct Reader {
    // Held by reference, so the name passed in must outlive the reader.
    const QString& file;

    // Being [[noreturn]], it lets the checks below go without an else: what follows a failed test
    // is not reached.
    [[noreturn]] void damaged() const
    {
        throw tk::FileError(
            QStringLiteral("Genskabelsesfilen \"%1\" er beskadiget og kan ikke læses.").arg(tk::shownPath(file)));
    }
    // A missing key is Undefined and stops here; a JSON null gets through and fails at the type
    // check that follows.
    QJsonValue at(const QJsonObject& o, const char* key) const
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined())
            damaged();
        return v;
    }
    // Both bounds are included. With 0 and 11, the value 11 passes, while 12, 2.5 and the string
    // "3" are damage.
    int integer(const QJsonObject& o, const char* key, int low, int high) const
    {
        const QJsonValue v = at(o, key);
        const double d = v.toDouble(-1e300);
        // In range before it is converted: a number no integer can hold is
        // damage, not undefined behaviour (NaN fails every comparison).
        if (!v.isDouble() || !(d >= low && d <= high) || d != std::floor(d))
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
    // A negative size takes an array of any length; otherwise the count must match exactly, which
    // is what lets callers index the result by fixed numbers.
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

// The lambda takes its evening by value, so the blanking touches copies and neither operand; the
// price is two full copies for a comparison.
bool SavedEvening::sameEvening(const SavedEvening& o) const
{
    // Every field but the record of the time and the files, so that a field
    // added later is compared without being listed here.
    auto evening = [](SavedEvening e) {
        e.savedAt = {};
        e.teamLines = {};
        e.matchListSize = 0;
        return e;
    };
    return evening(*this) == evening(o);
}

// A second round is enough by itself, even with no names in it. The switches, the hand-placed list
// and the court count are not consulted.
bool SavedEvening::worthKeeping() const
{
    if (rounds.count() > 1 || !active.isEmpty() || !sittingOut.isEmpty() || !strokeTraining.isEmpty()
        || !bookings.courts.empty())
        return true;
    // More than one round has returned already, so the first is the only one left to look at.
    return !rounds.at(0).empty();
}

Evening SavedEvening::playedEvening() const
{
    return rounds.evening();
}

namespace {

// The recovery file is written after every action, so it is written
// straight out as it goes: building Qt's JSON tree of a full team first
// took most of the time. QJsonDocument reads it back.
class JsonOut {
public:
    QByteArray bytes;

    // Marks the value as fresh, so that what is written next follows the colon without a comma.
    // The name goes out unescaped and must hold no quote, backslash or control character.
    JsonOut& key(const char* name)
    {
        comma();
        bytes += '"';
        bytes += name;
        bytes += "\":";
        fresh_ = true;
        return *this;
    }
    void text(const QString& s)
    {
        comma();
        bytes += '"';
        // Works on UTF-8 bytes: those of a letter such as æ (C3 A6) are neither quote, backslash
        // nor control character and go out unchanged.
        for (const char c : s.toUtf8()) {
            if (c == '"' || c == '\\') {
                bytes += '\\';
                bytes += c;
            } else if (static_cast<unsigned char>(c) < 0x20) {
                bytes += "\\u00";
                bytes += "0123456789abcdef"[(c >> 4) & 0xF];
                bytes += "0123456789abcdef"[c & 0xF];
            } else {
                bytes += c;
            }
        }
        bytes += '"';
    }
    void number(qint64 n)
    {
        comma();
        bytes += QByteArray::number(n);
    }
    void flag(bool b)
    {
        comma();
        bytes += b ? "true" : "false";
    }
    template <class List> void texts(const List& list)
    {
        open('[');
        for (const QString& s : list)
            text(s);
        close(']');
    }
    void open(char bracket)
    {
        comma();
        bytes += bracket;
        fresh_ = true;
    }
    // The closed list is itself an item of the level around it, so one flag serves all depths: in
    // [[],[]] closing the first inner list clears it, and the second opens with a comma.
    void close(char bracket)
    {
        bytes += bracket;
        fresh_ = false;
    }

private:
    // Comes before each key and value and clears the flag itself, so in [1,2] only the 2 gets a
    // comma.
    void comma()
    {
        if (!fresh_)
            bytes += ',';
        fresh_ = false;
    }
    bool fresh_ = true;
};

} // namespace

// Writes the newest version only and tests nothing: the evening must already meet the reader's
// checks. A default-made one, with no valid time and an empty hand list, gives bytes that
// fromRecoveryBytes refuses.
QByteArray toRecoveryBytes(const SavedEvening& e)
{
    JsonOut o;
    o.bytes.reserve(64 * 1024);
    o.open('{');
    o.key("kavaroEvening").number(Version);
    o.key("teamFile").text(e.teamFile);
    // Reading uses the same format constant, so the milliseconds survive the trip.
    o.key("savedAt").text(e.savedAt.toString(Qt::ISODateWithMs));
    o.key("teamLines").texts(e.teamLines);
    o.key("matchListSize").number(e.matchListSize);
    o.key("courts").number(e.courts);
    // An index counted from 0; the reader holds it below the number of rounds.
    o.key("current").number(e.rounds.current());
    // An array here; in version 1 the same key held the number of rounds begun, so the reader must
    // know the version before it touches it.
    o.key("rounds").open('[');
    for (const RoundCourts& r : e.rounds.all()) {
        o.open('{');
        o.key("courts").number(r.courts);
        o.key("places").texts(r.places);
        o.key("sitOuts").texts(r.sitOuts);
        o.close('}');
    }
    o.close(']');
    o.key("active").texts(e.active);
    o.key("sittingOut").texts(e.sittingOut);
    o.key("strokeTraining").texts(e.strokeTraining);
    o.key("strokeTrainingOn").flag(e.strokeTrainingOn);
    o.key("handPlaced").texts(e.handPlaced);
    o.key("handPlacement").flag(e.handPlacement);
    o.key("activeToCourt").flag(e.activeToCourt);
    o.key("clearBeforeGeneration").flag(e.clearBeforeGeneration);
    o.key("activities").open('[');
    for (const QStringList& a : e.activities)
        o.texts(a);
    o.close(']');
    o.key("buttons").open('{');
    o.key("generate").flag(e.canGenerate);
    o.key("clear").flag(e.canClear);
    o.key("newRound").flag(e.canStartRound);
    o.key("results").flag(e.canBook);
    o.close('}');
    o.key("bookings").open('[');
    // JSON has no pairs as keys, so each entry carries its round and court index, both counted
    // from 0.
    for (const auto& [where, booking] : e.bookings.courts) {
        o.open('{');
        o.key("round").number(where.first);
        o.key("court").number(where.second);
        o.key("players").open('[');
        for (const BookedCounters& b : booking) {
            o.open('{');
            o.key("name").text(b.name);
            o.key("played").number(b.playedColumn);
            o.key("wonColumn").number(b.wonColumn);
            o.key("won").number(b.won);
            o.close('}');
        }
        o.close(']');
        o.close('}');
    }
    o.close(']');
    o.close('}');
    return o.bytes;
}

// Fills a local evening and returns it at the end, so a failed check lets no half-read evening
// out. Keys it does not know are ignored.
SavedEvening fromRecoveryBytes(const QByteArray& bytes, const QString& file)
{
    const Reader r { file };
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    // The outermost closing brace is the last byte written, so a file cut short ends up here as a
    // parse error.
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        r.damaged();
    const QJsonObject o = doc.object();
    // Read before the rest, because the layout of the rounds depends on it. A number above Version
    // is refused like other damage.
    const int version = r.integer(o, "kavaroEvening", FourRounds, Version);
    SavedEvening e;
    e.teamFile = r.text(o, "teamFile");
    e.savedAt = QDateTime::fromString(r.text(o, "savedAt"), Qt::ISODateWithMs);
    if (!e.savedAt.isValid())
        r.damaged();
    e.teamLines = r.list(r.at(o, "teamLines"));
    e.matchListSize = r.integer(o, "matchListSize", 0, std::numeric_limits<int>::max());
    e.courts = r.integer(o, "courts", 0, MaxViste);
    // Reads one round of either layout; `places` is the exact number of places wanted, -1 for any.
    auto readRound = [&r](const QJsonValue& v, qsizetype places) {
        const QJsonObject ro = r.object(v);
        RoundCourts round;
        round.courts = r.integer(ro, "courts", 0, MaxViste);
        const QStringList written = r.list(r.at(ro, "places"), places);
        // Four places make a court: 8 names are two courts, 10 are refused (10 % 4 is 2), and 4 *
        // 64 = 256 is the most accepted. An empty list passes.
        if (written.size() % 4 != 0 || written.size() > 4 * MaxColumns)
            r.damaged();
        round.places.assign(written.begin(), written.end());
        round.sitOuts = r.list(r.at(ro, "sitOuts"));
        return round;
    };
    std::vector<RoundCourts> rounds;
    int current = 0;
    if (version == FourRounds) {
        // Four rounds always, of which the first `rounds` were begun.
        constexpr int Four = 4;
        // With 2 here, current may be 0 or 1, and the first two rounds are kept.
        const int begun = r.integer(o, "rounds", 1, Four);
        current = r.integer(o, "current", 0, begun - 1);
        const QJsonArray saved = r.array(r.at(o, "round"), Four);
        for (int i = 0; i < Four; ++i) {
            // Rounds not begun are read and checked too before they are dropped, so damage in them
            // still refuses the file.
            RoundCourts round = readRound(saved[i], 4 * MaxViste);
            if (i < begun)
                rounds.push_back(std::move(round));
        }
    } else {
        const QJsonArray saved = r.array(r.at(o, "rounds"));
        // At least one round must exist for `current` to point at.
        if (saved.isEmpty())
            r.damaged();
        for (const QJsonValue& v : saved)
            rounds.push_back(readRound(v, -1));
        current = r.integer(o, "current", 0, int(saved.size()) - 1);
    }
    // Has to come before the bookings, whose round index is checked against e.rounds.count().
    e.rounds.assign(std::move(rounds), current);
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
        const int round = r.integer(bo, "round", 0, e.rounds.count() - 1);
        const int court = r.integer(bo, "court", 0, MaxViste - 1);
        CourtBooking booking;
        for (const QJsonValue& pv : r.array(r.at(bo, "players"))) {
            const QJsonObject po = r.object(pv);
            // Only the counters of a match kind: a played column and the won
            // column before it.
            const int played = r.integer(po, "played", Kol::T_S, Kol::T_M);
            const int won = r.integer(po, "wonColumn", Kol::V_S, Kol::V_M);
            // The range lets 10 to 14 through, but 11 and 13 are won columns; only 10, 12 and 14
            // count matches played.
            if (played != Kol::T_S && played != Kol::T_D && played != Kol::T_M)
                r.damaged();
            // The two must belong together: played 12 goes with won 11, and 9 or 13 is refused
            // although it lies in range.
            if (won != played - 1)
                r.damaged();
            booking.push_back({ r.text(po, "name"), played, won, r.integer(po, "won", -1000000, 1000000) });
        }
        // A second entry for the same round and court replaces the first.
        e.bookings.courts[{ round, court }] = booking;
    }
    return e;
}

} // namespace kv
