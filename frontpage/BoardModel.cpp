/*
 * Builds what the court board shows from a round, and keeps the place of the board's window in a
 * small key=value file. boardContent turns each court into plain texts and asks the caller's
 * genderOf about its players to settle the match type. The two placement functions share their
 * keys and turn a tk::Failure into an ordinary return value.
 */
#include "frontpage/BoardModel.h"

#include "evening/MatchKind.h"
#include "toolkit/Convert.h"
#include "toolkit/Failure.h"
#include "toolkit/TextFile.h"

namespace kv {

namespace {

BoardSide side(const Court& court, Side which)
{
    return { court.names(which), court.result(which) };
}

// Reader and writer share these keys; changing one makes that entry in existing files go unread.
const QString ScreenKey = QStringLiteral("Skærm");
const QString GeometryKey = QStringLiteral("Vindue");
const QString FullScreenKey = QStringLiteral("Fuldskærm");

} // namespace

// A name of unknown gender still adds its entry, so kindForBoard gets one for each player.
QString courtType(const Court& court, const std::function<QString(const QString& name)>& genderOf)
{
    QStringList genders;
    for (const QString& name : court.players())
        genders << genderOf(name);
    return matchKindText(kindForBoard(genders));
}

// Leaves team and phoneAddress empty for the caller to fill in.
BoardContent boardContent(
    const EveningRound& round, const QStringList& sitOuts, const std::function<QString(const QString& name)>& genderOf)
{
    BoardContent content;
    content.round = round.number;
    for (const Court& c : round.courts) {
        BoardCourt court;
        court.number = c.number;
        court.a = side(c, Side::A);
        court.b = side(c, Side::B);
        court.type = courtType(c, genderOf);
        content.courts.push_back(std::move(court));
    }
    content.sitOuts = sitOuts;
    return content;
}

BoardPlacement readBoardPlacement(const QString& path)
{
    BoardPlacement p;
    QStringList lines;
    try {
        lines = tk::readTextLines(path);
    } catch (const tk::Failure&) {
        return p;
    }
    for (const QString& line : lines) {
        const QString key = line.section(u'=', 0, 0);
        // Runs to the end of the line, so a screen name holding '=' stays whole: Skærm=A=B gives
        // A=B.
        const QString value = line.section(u'=', 1);
        if (key == ScreenKey) {
            p.screen = value;
        } else if (key == GeometryKey) {
            const QStringList parts = value.split(u',');
            int32_t v[4] {};
            bool ok = parts.size() == 4;
            for (int i = 0; ok && i < 4; ++i)
                ok = tk::TryStrToInt(parts[i], v[i]);
            // A window is at least one pixel, and far from any limit.
            constexpr int32_t Far = 1 << 20;
            auto inRange = [](int32_t x) { return x > -Far && x < Far; };
            // All four numbers or none: 10,20,800,600 is taken, while 10,20,0,600 fails on its
            // width and leaves the geometry as it was.
            ok = ok && v[2] > 0 && v[3] > 0 && inRange(v[0]) && inRange(v[1]) && inRange(v[2]) && inRange(v[3]);
            if (ok)
                p.geometry = { v[0], v[1], v[2], v[3] };
        } else if (key == FullScreenKey) {
            p.fullScreen = value == u"1";
        }
    }
    return p;
}

bool writeBoardPlacement(const QString& path, const BoardPlacement& p)
{
    const tk::Rect& g = p.geometry;
    try {
        // Left, top, width, height is the order in which the reader takes the numbers.
        tk::writeTextLines(path,
            { ScreenKey + u'=' + p.screen,
                GeometryKey + u'='
                    + QStringList { QString::number(g.left), QString::number(g.top), QString::number(g.width),
                        QString::number(g.height) }
                          .join(u','),
                FullScreenKey + u'=' + (p.fullScreen ? u'1' : u'0') });
    } catch (const tk::Failure&) {
        return false;
    }
    return true;
}

} // namespace kv
