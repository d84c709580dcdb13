#include "CourtBoard.h"

#include <algorithm>

#include "UKVForside.h"
#include "evening/MatchKind.h"
#include "evening/Place.h"
#include "evening/PlayerTable.h"
#include "toolkit/Convert.h"
#include "toolkit/Failure.h"
#include "toolkit/StringGrid.h"
#include "toolkit/TextFile.h"

namespace kv {

namespace {

BoardSide side(const tk::StringGrid& round, int col, int firstRow)
{
    BoardSide s;
    for (int row = firstRow; row < firstRow + 2; ++row) {
        const Place place = Place::read(round.cell(col, row));
        if (!place.name().isEmpty())
            s.names << place.name();
        if (s.result.isEmpty())
            s.result = place.result();
    }
    return s;
}

// A court being placed by hand, or with a player of no known gender, has
// no type yet.
QString matchType(const BoardCourt& court, const std::function<QString(const QString&)>& genderOf)
{
    QStringList genders;
    for (const BoardSide* s : { &court.a, &court.b })
        for (const QString& name : s->names)
            genders << genderOf(name);
    return matchKindText(kindForBoard(genders));
}

const QString ScreenKey = QStringLiteral("Skærm");
const QString GeometryKey = QStringLiteral("Vindue");
const QString FullScreenKey = QStringLiteral("Fuldskærm");

} // namespace

BoardContent boardContent(const tk::StringGrid& round, int courts, const QStringList& sitOuts,
    const std::function<QString(const QString& name)>& genderOf)
{
    BoardContent content;
    for (int col = 0; col < courts; ++col) {
        BoardCourt court;
        court.number = col + 1;
        court.a = side(round, col, 0);
        court.b = side(round, col, 2);
        court.type = matchType(court, genderOf);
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

CourtBoard::CourtBoard(TFKVForside& front, tk::StringGrid& players, QString placementFile)
    : front_(front)
    , players_(players)
    , placementFile_(std::move(placementFile))
{
    auto watch = [this](auto& signal) {
        const int id = signal.connect([this](auto&&...) { stale(); });
        disconnects_.push_back([&signal, id] { signal.disconnect(id); });
    };
    // The front page itself: its caption names the team.
    watch(front_.changed);
    for (tk::StringGrid* g : front_.grids()) {
        watch(g->cellChanged);
        watch(g->changed); // the court count
    }
    watch(front_.RGAktRunde.changed);
    watch(front_.LBOversiddere.changed);
    watch(players_.cellChanged);
    watch(players_.changed);
}

CourtBoard::~CourtBoard()
{
    for (auto& d : disconnects_)
        d();
}

tk::Runtime& CourtBoard::runtime()
{
    return front_.runtime();
}

void CourtBoard::stale()
{
    if (stale_)
        return;
    stale_ = true;
    contentChanged();
}

const BoardContent& CourtBoard::content()
{
    if (!stale_)
        return content_;
    // Read when asked, not when told: the round switch tells of the new
    // round before the front page has made its grid the current one.
    const tk::StringGrid& round = *front_.AktGrid;
    const auto grids = front_.grids();
    content_ = boardContent(round, synligeBaner(round), front_.LBOversiddere.items(),
        [this](const QString& name) { return genderOf(name); });
    content_.team = front_.Holdnavn();
    content_.round = static_cast<int>(std::find(grids.begin(), grids.end(), &round) - grids.begin()) + 1;
    stale_ = false;
    return content_;
}

QString CourtBoard::genderOf(const QString& name)
{
    if (gendersRevision_ != players_.revision()) {
        genders_.clear();
        const PlayerTable table(players_);
        for (int nr = 1; nr <= table.count(); ++nr)
            genders_.insert(table.row(nr).name(), table.row(nr).gender());
        gendersRevision_ = players_.revision();
    }
    return genders_.value(name);
}

void CourtBoard::open()
{
    readPlacementOnce();
    if (!shown_) {
        shown_ = true;
        windowChanged();
    }
    raiseRequested();
}

void CourtBoard::close()
{
    if (!shown_)
        return;
    shown_ = false;
    windowChanged();
}

void CourtBoard::readPlacementOnce()
{
    if (placementRead_)
        return;
    placement_ = readBoardPlacement(placementFile_);
    placementRead_ = true;
}

void CourtBoard::setPlacement(const BoardPlacement& placement)
{
    readPlacementOnce();
    if (placement == placement_)
        return;
    const bool fullScreenChanged = placement.fullScreen != placement_.fullScreen;
    placement_ = placement;
    writeBoardPlacement(placementFile_, placement_);
    if (fullScreenChanged)
        windowChanged();
}

void CourtBoard::setFullScreen(bool fullScreen)
{
    readPlacementOnce();
    BoardPlacement p = placement_;
    p.fullScreen = fullScreen;
    setPlacement(p);
}

} // namespace kv
