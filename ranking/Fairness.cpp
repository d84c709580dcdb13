/*
 * Tallies how often players played, sat out and met the same people again, and lays the result out
 * as table columns and CSV text. computeReport() drives it: a Counter holds one row per name,
 * countEvening() and countSeason() add to the two tallies of those rows, and the finished rows are
 * then moved into the report. Deviations, spreads and means are worked out from the rows
 * afterwards, so the counting has to be complete first. columns() describes the figures once, and
 * toCsv() reads its cells through those descriptions.
 */
#include "ranking/Fairness.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/Variety.h"

namespace kv::fairness {

namespace {

const QString Man = QStringLiteral("1");
const QString Woman = QStringLiteral("2");

// The entry of a kind in PerKind.
std::optional<int> entry(MatchKind kind)
{
    switch (kind) {
    case MatchKind::Single:
        return 0;
    case MatchKind::Double:
        return 1;
    case MatchKind::Mix:
        return 2;
    case MatchKind::OddPlayers:
    case MatchKind::None:
        return std::nullopt;
    }
    // Reached only by a value outside the enumerators. The switch has no default label, so a
    // compiler can warn when a kind is added.
    return std::nullopt;
}

// deviation() dereferences the shares of these kinds, so a kind without an entry() must not be
// listed here.
constexpr MatchKind WishedKinds[Kinds] = { MatchKind::Single, MatchKind::Double, MatchKind::Mix };

// The names on each side of a court.
struct Sides {
    QStringList a, b;
};

// Rows are made in the constructor alone, and names met later without a row are passed over. That
// keeps the pointers row() hands out valid while the counting runs.
class Counter {
public:
    explicit Counter(const std::vector<Player>& players)
    {
        for (const Player& p : players) {
            if (p.name.isEmpty())
                continue;
            // The map holds an index, not a pointer, because rows_ may move its rows as it grows.
            // A repeated name keeps its first place and has its data overwritten: Bo, Eva, Bo
            // gives the rows Bo, Eva, with gender and wish from the third entry.
            auto it = rowOf_.constFind(p.name);
            if (it == rowOf_.constEnd()) {
                it = rowOf_.insert(p.name, int(rows_.size()));
                rows_.emplace_back();
            }
            Row& row = rows_[*it];
            row.name = p.name;
            row.gender = p.gender;
            row.wish = p.wish;
        }
    }

    QString gender(const QString& name) const
    {
        const auto it = rowOf_.constFind(name);
        return it == rowOf_.constEnd() ? QString() : rows_[*it].gender;
    }

    Row* row(const QString& name)
    {
        const auto it = rowOf_.constFind(name);
        return it == rowOf_.constEnd() ? nullptr : &rows_[*it];
    }

    // The players on the round's courts, each once, and what each played.
    QHash<QString, MatchKind> onCourts(const std::vector<Sides>& courts) const
    {
        // The first court a name is found on decides its kind; a second court in the same round
        // adds nothing. Names outside the team are kept here and dropped later, when played()
        // finds no row for them.
        QHash<QString, MatchKind> on;
        const auto genderOf = [this](const QString& n) { return gender(n); };
        for (const Sides& court : courts) {
            const MatchKind kind = kindOf(court.a, court.b, genderOf);
            for (const QStringList* side : { &court.a, &court.b })
                for (const QString& name : *side)
                    if (!on.contains(name))
                        on.insert(name, kind);
        }
        return on;
    }

    // The member pointer selects the evening's or the season's tally. A match of a kind without an
    // entry still counts as a round present and played, so typed() can be smaller than played.
    void played(Tally Row::*tally, const QString& name, MatchKind kind)
    {
        if (Row* r = row(name)) {
            Tally& t = r->*tally;
            ++t.present;
            ++t.played;
            if (const std::optional<int> e = entry(kind))
                ++t.matches[*e];
        }
    }

    // The count may be 0, which leaves the tally as it was; countSeason() relies on that for a
    // player who missed no round.
    void satOut(Tally Row::*tally, const QString& name, int rounds = 1)
    {
        if (Row* r = row(name)) {
            (r->*tally).present += rounds;
            (r->*tally).satOut += rounds;
        }
    }

    // Handed out for change so that computeReport() can move the rows away. After that the indices
    // in rowOf_ point at nothing, and the counter must not be used again.
    std::vector<Row>& rows() { return rows_; }

private:
    std::vector<Row> rows_;
    QHash<QString, int> rowOf_;
};

void countEvening(Counter& counter, const std::vector<EveningRound>& evening)
{
    for (const EveningRound& round : evening) {
        std::vector<Sides> courts;
        for (const Court& c : round.courts)
            courts.push_back({ c.names(Side::A), c.names(Side::B) });
        const auto on = counter.onCourts(courts);
        // Courts reset after the draw: the list left of it counts no more.
        if (on.isEmpty())
            continue;
        for (auto it = on.constBegin(); it != on.constEnd(); ++it)
            counter.played(&Row::evening, it.key(), it.value());
        // A name both on a court and in the sit-out list counts as playing, and a name listed
        // twice sits out once. So a player's present grows by at most one per round.
        QSet<QString> counted;
        for (const QString& name : round.sitOuts)
            if (!on.contains(name) && !counted.contains(name)) {
                counted.insert(name);
                counter.satOut(&Row::evening, name);
            }
    }
}

// Sit-outs are derived: a player's rounds on a court are counted per evening, and what is missing
// up to the evening's number of rounds becomes sit-outs. With 5 rounds and 3 played, played()
// brings present to 3, then satOut() adds 2 to both satOut and present, giving 5.
void countSeason(Counter& counter, const std::vector<history::Evening>& season)
{
    for (const history::Evening& evening : season) {
        const int rounds = int(evening.rounds.size());
        QHash<QString, int> playedRounds;
        for (const history::Round& round : evening.rounds) {
            std::vector<Sides> courts;
            courts.reserve(round.matches.size());
            for (const history::Match& m : round.matches)
                courts.push_back({ m.sideA, m.sideB });
            const auto on = counter.onCourts(courts);
            for (auto it = on.constBegin(); it != on.constEnd(); ++it) {
                counter.played(&Row::season, it.key(), it.value());
                ++playedRounds[it.key()];
            }
        }
        // Runs after the evening's last round, since the rounds played must be final. Each name
        // occurs once in the map, so evenings grows by one however many rounds were played.
        for (auto it = playedRounds.constBegin(); it != playedRounds.constEnd(); ++it)
            if (Row* r = counter.row(it.key())) {
                ++r->season.evenings;
                counter.satOut(&Row::season, it.key(), rounds - it.value());
            }
    }
}

// Players are compared only with those present equally often, as more rounds bring more chances to
// sit out. With sit-outs 1, 2 and 3 among those present 6 rounds, and 0 and 1 among those present
// 4, the differences are 2 and 1 and the result is 2. A player alone in a group gives 0.
int spread(const std::vector<Row>& rows, Tally Row::*tally)
{
    QMap<int, std::pair<int, int>> fewestMost; // by rounds present
    for (const Row& row : rows) {
        const Tally& t = row.*tally;
        if (t.present == 0)
            continue;
        auto it = fewestMost.find(t.present);
        if (it == fewestMost.end())
            fewestMost.insert(t.present, { t.satOut, t.satOut });
        else
            *it = { std::min(it->first, t.satOut), std::max(it->second, t.satOut) };
    }
    int largest = 0;
    for (const auto& [fewest, most] : fewestMost)
        largest = std::max(largest, most - fewest);
    return largest;
}

// Rows without a value are left out of the divisor too: 10, nothing and 20 give 15, not 10.
std::optional<double> mean(const std::vector<Row>& rows, std::optional<double> Row::*value)
{
    double sum = 0;
    int n = 0;
    for (const Row& row : rows)
        if (row.*value) {
            sum += *(row.*value);
            ++n;
        }
    if (n == 0)
        return std::nullopt;
    return sum / n;
}

// A code other than the two known ones is passed through unchanged, so it remains visible in the
// table and the export.
QString genderText(const QString& code)
{
    if (code == Man)
        return QStringLiteral("H");
    if (code == Woman)
        return QStringLiteral("D");
    return code;
}

// Quoted when it holds a separator, a quote or a line break.
QString csvField(const QString& text)
{
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    // Inner quotes are doubled before the outer pair is added; the other way round would double
    // the outer ones as well. Bo "B" Dahl becomes "Bo ""B"" Dahl".
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// Partners and opponents met again within one evening's meetings: added to
// the rows' tallies; returns the pairs' totals.
std::pair<int, int> countMetAgain(
    std::vector<Row>& rows, Tally Row::*tally, const std::vector<variety::Meeting>& meetings)
{
    // The counts start empty on each call, so a pair that meets once on each of two evenings has
    // not met again.
    variety::PairCounts counts;
    counts.add(meetings);
    for (Row& row : rows) {
        (row.*tally).partnersAgain += counts.partnerRepeats(row.name);
        (row.*tally).opponentsAgain += counts.opponentRepeats(row.name);
    }
    // Taken from the pair counts, not summed over the rows, where one pair's repeat can show up
    // with both of its players.
    return { counts.partnerRepeats(), counts.opponentRepeats() };
}

void countMetAgain(
    Report& report, const std::vector<EveningRound>& evening, const std::vector<history::Evening>& season)
{
    Summary& s = report.summary;
    std::tie(s.eveningPartnersAgain, s.eveningOpponentsAgain)
        = countMetAgain(report.rows, &Row::evening, variety::meetingsOf(evening));
    // The evening's totals above are assigned, while these grow by one evening at a time.
    for (const history::Evening& e : season) {
        const auto [partners, opponents] = countMetAgain(report.rows, &Row::season, variety::meetingsOf(e));
        s.seasonPartnersAgain += partners;
        s.seasonOpponentsAgain += opponents;
    }
}

} // namespace

// The divisor is the typed matches, not the rounds played. Matches of 1, 2 and 1 give 25, 50 and
// 25 percent, so the three shares add up to 100 whenever there are any.
std::optional<double> Tally::share(MatchKind kind) const
{
    const int all = typed();
    const std::optional<int> e = entry(kind);
    if (all == 0 || !e)
        return std::nullopt;
    return 100.0 * matches[*e] / all;
}

// The codes go into one list, side A first, so the rule sees who is on the court but not where one
// side ends.
MatchKind kindOf(
    const QStringList& sideA, const QStringList& sideB, const std::function<QString(const QString&)>& gender)
{
    QStringList genders;
    for (const QStringList* side : { &sideA, &sideB })
        for (const QString& name : *side)
            genders << gender(name);
    return kindForFairness(genders);
}

// Wishes of 50, -10 and 30 count as 50, 0 and 30 with the sum 80, giving 62.5, 0 and 37.5 percent.
std::optional<double> wishedShare(const PerKind& wish, MatchKind kind)
{
    const std::optional<int> e = entry(kind);
    if (!e)
        return std::nullopt;
    int wished = 0;
    for (int w : wish)
        wished += std::max(w, 0);
    if (wished == 0)
        return std::nullopt;
    return 100.0 * std::max(wish[*e], 0) / wished;
}

// Testing one wished share is enough, because the three exist together or not at all; the
// dereferences below depend on that. Wishes of 50, 50, 0 against matches of 1, 2, 1 differ by 25,
// 0 and 25 points, and the mean is about 16.7.
std::optional<double> deviation(const Tally& tally, const PerKind& wish)
{
    if (tally.typed() == 0 || !wishedShare(wish, MatchKind::Single))
        return std::nullopt;
    double sum = 0;
    for (MatchKind kind : WishedKinds)
        sum += std::abs(*tally.share(kind) - *wishedShare(wish, kind));
    return sum / Kinds;
}

Report computeReport(const std::vector<Player>& players, const std::vector<EveningRound>& evening,
    const std::vector<history::Evening>& season)
{
    Counter counter(players);
    countEvening(counter, evening);
    countSeason(counter, season);
    Report report;
    // The rows leave the counter here, so both counts must have run; everything after this line
    // works on report.rows.
    report.rows = std::move(counter.rows());
    for (Row& row : report.rows) {
        row.eveningDeviation = deviation(row.evening, row.wish);
        row.seasonDeviation = deviation(row.season, row.wish);
    }
    Summary& s = report.summary;
    s.eveningSpread = spread(report.rows, &Row::evening);
    s.seasonSpread = spread(report.rows, &Row::season);
    // The means read the deviations that the loop above stored in the rows.
    s.eveningDeviation = mean(report.rows, &Row::eveningDeviation);
    s.seasonDeviation = mean(report.rows, &Row::seasonDeviation);
    s.seasonEvenings = int(season.size());
    countMetAgain(report, evening, season);
    return report;
}

// Callers must look at format before calling: a Text column has an empty number function, and the
// other formats have an empty text function. The name has to stay the first column, because the
// view finds a player by the text in column 0.
const std::vector<Column>& columns()
{
    using F = Column::Format;
    auto text = [](QString header, std::function<QString(const Row&)> f) {
        return Column { QString(), std::move(header), F::Text, std::move(f), {} };
    };
    auto wish = [](QString header, int entry) {
        return Column { QString(), std::move(header), F::Count, {},
            [entry](const Row& r) { return std::optional<double>(r.wish[entry]); } };
    };
    // The same columns for the evening and for the season.
    auto tallies = [](const QString& group, Tally Row::*tally, std::optional<double> Row::*dev, bool evenings) {
        std::vector<Column> out;
        // The inner function captures tally and f by value, since the columns outlive this call
        // and its locals.
        auto count = [&](QString header, std::function<int(const Tally&)> f) {
            out.push_back({ group, std::move(header), F::Count, {},
                [tally, f](const Row& r) { return std::optional<double>(f(r.*tally)); } });
        };
        // Only the season has this column, as countEvening() leaves evenings at 0.
        if (evenings)
            count(QStringLiteral("Aftener"), [](const Tally& t) { return t.evenings; });
        count(QStringLiteral("Til stede"), [](const Tally& t) { return t.present; });
        count(QStringLiteral("Spillet"), [](const Tally& t) { return t.played; });
        count(QStringLiteral("Sad over"), [](const Tally& t) { return t.satOut; });
        count(QStringLiteral("Single"), [](const Tally& t) { return t.matches[0]; });
        count(QStringLiteral("Double"), [](const Tally& t) { return t.matches[1]; });
        count(QStringLiteral("Mix"), [](const Tally& t) { return t.matches[2]; });
        const std::pair<const char*, MatchKind> shares[] { { "%S", MatchKind::Single }, { "%D", MatchKind::Double },
            { "%M", MatchKind::Mix } };
        for (const auto& share : shares) {
            const MatchKind kind = share.second;
            out.push_back({ group, QString::fromLatin1(share.first), F::Percent, {},
                [tally, kind](const Row& r) { return (r.*tally).share(kind); } });
        }
        out.push_back({ group, QStringLiteral("Afvigelse"), F::Percent, {}, [dev](const Row& r) { return r.*dev; } });
        count(QStringLiteral("Makkere igen"), [](const Tally& t) { return t.partnersAgain; });
        count(QStringLiteral("Modstandere igen"), [](const Tally& t) { return t.opponentsAgain; });
        return out;
    };
    // Built on the first call and shared by later ones, so references to the vector and its
    // columns stay valid. It holds 5 leading columns, 12 for the evening and 13 for the season.
    static const std::vector<Column> all = [&] {
        std::vector<Column> c {
            text(QStringLiteral("Navn"), [](const Row& r) { return r.name; }),
            text(QStringLiteral("Køn"), [](const Row& r) { return genderText(r.gender); }),
            wish(QStringLiteral("Ønske %S"), 0),
            wish(QStringLiteral("Ønske %D"), 1),
            wish(QStringLiteral("Ønske %M"), 2),
        };
        for (Column& e : tallies(QStringLiteral("Aften"), &Row::evening, &Row::eveningDeviation, false))
            c.push_back(std::move(e));
        for (Column& e : tallies(QStringLiteral("Sæson"), &Row::season, &Row::seasonDeviation, true))
            c.push_back(std::move(e));
        return c;
    }();
    return all;
}

QByteArray toCsv(const Report& report)
{
    const std::vector<Column>& cols = columns();
    QStringList lines;
    QStringList head;
    for (const Column& c : cols)
        head << csvField(c.title());
    lines << head.join(u',');
    for (const Row& row : report.rows) {
        QStringList fields;
        for (const Column& c : cols) {
            if (c.format == Column::Format::Text) {
                fields << csvField(c.text(row));
                continue;
            }
            // A missing value becomes an empty field, which keeps it apart from a true 0 and the
            // row's later fields in their columns.
            const std::optional<double> v = c.number(row);
            if (!v)
                fields << QString();
            else if (c.format == Column::Format::Count)
                fields << QString::number(std::llround(*v));
            else
                fields << QString::number(*v, 'f', 1);
        }
        lines << fields.join(u',');
    }
    // The join puts line ends between the lines only, so the last line gets its own.
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

} // namespace kv::fairness
