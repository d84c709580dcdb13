/*
 * Decides what is played on a court from its players' gender codes, by three separate rules that
 * can disagree: a man against a woman is OddPlayers for result entry, None for the board and
 * Single for the fairness report.
 */
#include "evening/MatchKind.h"

#include "toolkit/Convert.h"

namespace kv {

namespace {

const QString Man = QStringLiteral("1");
const QString Woman = QStringLiteral("2");

} // namespace

MatchKind kindForResultEntry(const std::vector<int32_t>& genderCodes)
{
    int16_t sum = 0;
    // The square is taken in 64 bits so that a large code cannot overflow; the sum is then cut to
    // 16 bits, so a lone code of 256 adds 65536 and leaves 0.
    for (int32_t code : genderCodes)
        sum = static_cast<int16_t>(sum + int64_t { code } * code);
    // Two men give 1 + 1 = 2, two women 4 + 4 = 8, and a mix 1 + 1 + 4 + 4 = 10.
    switch (sum) {
    case 2:
    case 8:
        return MatchKind::Single;
    case 4:
    case 16:
        return MatchKind::Double;
    case 5:
        return MatchKind::OddPlayers;
    case 10:
        return MatchKind::Mix;
    default:
        return MatchKind::None;
    }
}

MatchKind kindForBoard(const QStringList& genders)
{
    int men = 0, women = 0;
    for (const QString& gender : genders) {
        int32_t code = 0;
        if (!tk::TryStrToInt(gender, code) || (code != 1 && code != 2))
            return MatchKind::None;
        ++(code == 1 ? men : women);
    }
    if (men + women == 2 && (men == 0 || women == 0))
        return MatchKind::Single;
    if (men + women == 4 && (men == 0 || women == 0))
        return MatchKind::Double;
    if (men == 2 && women == 2)
        return MatchKind::Mix;
    return MatchKind::None;
}

MatchKind kindForFairness(const QStringList& genders)
{
    if (genders.size() == 2)
        return MatchKind::Single;
    if (genders.size() != 4)
        return MatchKind::None;
    // Three men and one woman count as a double here, where the board gives no kind.
    return genders.count(Man) == 2 && genders.count(Woman) == 2 ? MatchKind::Mix : MatchKind::Double;
}

QString matchKindText(MatchKind kind)
{
    switch (kind) {
    case MatchKind::Single:
        return QStringLiteral("Single");
    case MatchKind::Double:
        return QStringLiteral("Double");
    case MatchKind::Mix:
        return QStringLiteral("Mix");
    case MatchKind::OddPlayers:
        return QStringLiteral("Oversidder");
    case MatchKind::None:
        return {};
    }
    return {};
}

} // namespace kv
