/*
 * Holds the court board's content and window state for a view to draw. Signals from the front page
 * and the player table only mark the content stale; content() builds it afresh when next asked.
 * open, close and setPlacement change the state first and signal afterwards, so a listener that
 * reads back sees the new values.
 */
#include "CourtBoard.h"

#include "UKVForside.h"
#include "evening/PlayerTable.h"
#include "toolkit/StringGrid.h"

namespace kv {

CourtBoard::CourtBoard(TFKVForside& front, tk::StringGrid& players, QString placementFile)
    : front_(front)
    , players_(players)
    , placementFile_(std::move(placementFile))
{
    // Takes a signal of any argument list and stores its disconnect. That keeps a reference to the
    // signal, so the front page and the player grid must outlive the board.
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
    watch(front_.lblMobil.changed); // the check-in address
    watch(players_.cellChanged);
    watch(players_.changed);
}

CourtBoard::~CourtBoard()
{
    // The handlers capture this, so none may stay connected once the board is gone.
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
    const EveningRound round = readRound(*front_.AktGrid, front_.AktRundeIndex() + 1, {});
    content_ = boardContent(round, front_.currentSitOuts(), [this](const QString& name) { return genderOf(name); });
    content_.team = front_.Holdnavn();
    content_.phoneAddress = front_.mobilAdresse();
    // Cleared last: should a step above throw, the next call builds again.
    stale_ = false;
    return content_;
}

QString CourtBoard::genderOf(const QString& name)
{
    // Rebuilt only when the grid's revision has moved. insert overwrites, so the last of several
    // rows with one name wins, as in PlayerTable.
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
    // Comes before windowChanged, whose listener reads placement() to place the window.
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
    // Read first, so that the comparison is with the stored placement and not the empty default.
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
