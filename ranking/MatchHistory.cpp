/*
 * Writes an evening as a block of match list text and parses such text back into evenings, rounds
 * and matches. A round's line comes after its matches and the footer after the rounds, so the
 * parser collects matches in pending until a round line claims them, and rounds in evening until a
 * separator closes it. Both directions depend on the same separator, round prefix and " - " and "
 * : " marks; a changed format must still read the lists already on disk.
 */
#include "ranking/MatchHistory.h"

#include <QFile>

#include "toolkit/TextFile.h"

namespace kv::history {

namespace {

const QString Separator = QStringLiteral("---------------------------------");
const QString RoundPrefix = QStringLiteral("RUNDE ");

// Splitting an empty text yields one empty part; dropping empty parts makes an empty side an empty
// list, and "A/" just A.
QStringList sideNames(const QString& side)
{
    QStringList names;
    for (const QString& name : side.split(u'/'))
        if (!name.isEmpty())
            names << name;
    return names;
}

// "A1/A2 - B1/B2 : 2 - 1"; the score part is the text after the last " : ".
bool parseMatch(const QString& line, Match& match)
{
    const qsizetype colon = line.lastIndexOf(QStringLiteral(" : "));
    if (colon < 0)
        return false;
    const QString sides = line.left(colon);
    const QString score = line.mid(colon + 3);
    const qsizetype dash = sides.indexOf(QStringLiteral(" - "));
    const qsizetype scoreDash = score.indexOf(QStringLiteral(" - "));
    if (dash < 0)
        return false;
    match.sideA = sideNames(sides.left(dash));
    match.sideB = sideNames(sides.mid(dash + 3));
    // An unbooked match ends in " :  - ", which leaves " - " as the score and gives two empty
    // results. Without a dash both results stay empty too, and the match still counts.
    if (scoreDash >= 0) {
        match.scoreA = score.left(scoreDash);
        match.scoreB = score.mid(scoreDash + 3);
    }
    return !match.sideA.isEmpty();
}

// "RUNDE 3" gives 3. If the rest is no integer the line is refused, and parseMatchList still tries
// it as a match.
bool parseRoundNumber(const QString& line, int& number)
{
    if (!line.startsWith(RoundPrefix))
        return false;
    bool ok = false;
    number = line.mid(RoundPrefix.size()).toInt(&ok);
    return ok;
}

QString matchLine(const kv::Court& court)
{
    using kv::Side;
    return court.names(Side::A).join(u'/') + QStringLiteral(" - ") + court.names(Side::B).join(u'/')
        + QStringLiteral(" : ") + court.result(Side::A) + QStringLiteral(" - ") + court.result(Side::B);
}

} // namespace

QStringList matchListBlock(const kv::Evening& evening, const QString& date)
{
    // Every round that holds a match is written, whichever round is
    // current: after "Ny Runde" the evening's played rounds are still there.
    QStringList block;
    // Last round first, so that a reader going through the file backwards, as HentKampliste does,
    // meets round 1 first and each round line ahead of its matches.
    for (auto round = evening.rounds.crbegin(); round != evening.rounds.crend(); ++round) {
        QStringList lines;
        for (const kv::Court& court : round->courts)
            if (!court.names(kv::Side::A).isEmpty())
                lines << matchLine(court);
        if (!lines.isEmpty())
            block << lines << RoundPrefix + QString::number(round->number);
    }
    if (block.isEmpty())
        return block;
    block << Separator << date << Separator << QString();
    return block;
}

std::vector<Evening> parseMatchList(const QStringList& lines)
{
    std::vector<Evening> evenings;
    Evening evening;
    std::vector<Match> pending;
    // An evening ends in a separator, its date, a separator and an empty line.
    enum class Footer { None, Date, Closing } footer = Footer::None;
    // Tells whether the latest opening separator stored an evening. Without it, the date of a
    // footer with no rounds before it would go to the previous evening, or to back() of an empty
    // vector.
    bool closedEvening = false;
    for (const QString& line : lines) {
        // Tested before all else, since the line after an opening separator is taken as the date
        // whatever it contains.
        if (footer == Footer::Date) {
            if (closedEvening)
                evenings.back().date = line;
            footer = Footer::Closing;
            continue;
        }
        // The same line opens and closes the footer, and the state tells which: the first
        // separator moves None to Date, the date line moves on to Closing, the second separator
        // returns to None.
        if (line == Separator) {
            if (footer == Footer::Closing) {
                footer = Footer::None;
                continue;
            }
            pending.clear();
            closedEvening = !evening.rounds.empty();
            if (closedEvening)
                evenings.push_back(std::move(evening));
            // A moved-from evening has no dependable content, so a fresh one is started.
            evening = Evening();
            footer = Footer::Date;
            continue;
        }
        // Another line where the closing separator was due ends the footer, so the next separator
        // opens a new one.
        footer = Footer::None;
        int number = 0;
        Match match;
        if (parseRoundNumber(line, number)) {
            evening.rounds.push_back(Round { number, std::move(pending) });
            pending.clear();
        } else if (parseMatch(line, match)) {
            pending.push_back(std::move(match));
        }
    }
    // An evening cut off before its footer still counts: its rounds were played.
    if (!evening.rounds.empty())
        evenings.push_back(std::move(evening));
    return evenings;
}

std::vector<Evening> readMatchList(const QString& file)
{
    // Checked first because a team without a list yet is no error, while a failing read is.
    if (!QFile::exists(tk::diskPath(file)))
        return {};
    return parseMatchList(tk::readTextLines(file));
}

QHash<QString, int> roundsPlayed(const std::vector<Evening>& evenings)
{
    // A name's first appearance inserts it at 0 before the increment. Names must match exactly;
    // two spellings are counted apart.
    QHash<QString, int> played;
    for (const Evening& evening : evenings)
        for (const Round& round : evening.rounds)
            for (const Match& match : round.matches) {
                for (const QString& name : match.sideA)
                    ++played[name];
                for (const QString& name : match.sideB)
                    ++played[name];
            }
    return played;
}

} // namespace kv::history
