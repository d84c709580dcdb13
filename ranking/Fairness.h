#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "evening/Evening.h"
#include "evening/MatchKind.h"
#include "ranking/MatchHistory.h"

// How the draw treated each player: rounds present, played and sat out,
// and the kinds of play against the player's wished shares, for the evening
// on the courts and for the season in the match list. Plain values in,
// plain values out.
namespace kv::fairness {

// Single, double and mix: the kinds a wish is for, in this order.
inline constexpr int Kinds = 3;
using PerKind = std::array<int, Kinds>;

struct Player {
    QString name;
    QString gender; // as in the player table: "1" a man, "2" a woman
    PerKind wish {}; // %S, %D, %M as in the player table
};

struct Tally {
    int evenings = 0; // evenings with a round played (the season's)
    int present = 0; // rounds
    int played = 0; // rounds on a court
    int satOut = 0; // rounds present and not on a court
    PerKind matches {}; // matches of each kind
    // Partners and opponents of his met again on the same evening: each
    // meeting beyond a pair's first.
    int partnersAgain = 0, opponentsAgain = 0;
    int typed() const { return matches[0] + matches[1] + matches[2]; }
    // Percent of the typed matches; nothing before the first.
    std::optional<double> share(MatchKind kind) const;
};

struct Row {
    QString name;
    QString gender;
    PerKind wish {};
    Tally evening, season;
    // Mean of |realised - wished| over the three kinds, in percentage
    // points; nothing without a typed match or a wish.
    std::optional<double> eveningDeviation, seasonDeviation;
};

struct Summary {
    // Most minus fewest sit-outs among players present equally many rounds:
    // the largest such difference.
    int eveningSpread = 0, seasonSpread = 0;
    // The mean of the players' deviations.
    std::optional<double> eveningDeviation, seasonDeviation;
    int seasonEvenings = 0; // evenings in the match list
    // Pairs met again as partners and as opponents on the same evening:
    // this evening's, and those of the season's evenings together.
    int eveningPartnersAgain = 0, eveningOpponentsAgain = 0;
    int seasonPartnersAgain = 0, seasonOpponentsAgain = 0;
};

struct Report {
    std::vector<Row> rows; // one per player, in team order
    Summary summary;
};

// The kind of play on a court by the fairness report's rule
// (kindForFairness). `gender` gives a name's gender code, empty for a name
// not in the team.
MatchKind kindOf(
    const QStringList& sideA, const QStringList& sideB, const std::function<QString(const QString&)>& gender);

// The wished share of a kind in percent (none for a kind no wish is for). Wishes are taken relative to their
// sum (which is 100 when the dialogs set them), a negative one as 0; no
// wish at all has no share.
std::optional<double> wishedShare(const PerKind& wish, MatchKind kind);

std::optional<double> deviation(const Tally& tally, const PerKind& wish);

// The evening from its rounds, a round with nobody on a court not counted;
// the season from the match list, which has no sit-outs: a player who played a round of an evening counts as present in
// all that evening's rounds. Names not in `players` are left out; where
// several players carry a name, the last one's gender and wishes count.
Report computeReport(const std::vector<Player>& players, const std::vector<EveningRound>& evening,
    const std::vector<history::Evening>& season);

// The columns of the table and of the exported file, in order.
struct Column {
    QString group; // "Aften", "Sæson", or empty
    QString header;
    enum class Format { Text, Count, Percent } format;
    std::function<QString(const Row&)> text; // Text columns
    std::function<std::optional<double>(const Row&)> number; // the others
    // "Aften Spillet": the column's name in one line.
    QString title() const { return group.isEmpty() ? header : group + u' ' + header; }
};
const std::vector<Column>& columns();

// The report as CSV in UTF-8: a header row, a row per player, commas,
// percentages with one decimal and a point, CR LF line ends.
QByteArray toCsv(const Report& report);

} // namespace kv::fairness
