#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "toolkit/Control.h"
#include "toolkit/Signal.h"

namespace tk {
class Runtime;
class StringGrid;
} // namespace tk

namespace kv {

class TFKVForside;

// What the court board shows: the current round, court by court, as the
// players in the hall read it off a big screen.
struct BoardSide {
    QStringList names; // one for a single, two for a double
    QString result; // the sets booked for the side; empty until then
    bool operator==(const BoardSide&) const = default;
};

struct BoardCourt {
    int number = 0; // 1..11, as "Bane n" on the front page
    QString type; // "Single", "Double", "Mix", or empty while incomplete
    BoardSide a, b;
    bool operator==(const BoardCourt&) const = default;
};

struct BoardContent {
    QString team; // empty without a team
    int round = 1;
    std::vector<BoardCourt> courts;
    QStringList sitOuts;
    bool operator==(const BoardContent&) const = default;
};

// The board's content from a round's grid (columns = courts, rows 0/1 side A,
// rows 2/3 side B, a place "name" or "name: sets"), the courts it shows, the
// sit-out list and the genders of the players by name ("1" a man, "2" a
// woman). A name the player table does not know leaves its court without a
// type.
BoardContent boardContent(const tk::StringGrid& round, int courts, const QStringList& sitOuts,
    const std::function<QString(const QString& name)>& genderOf);

// Where the board's window was last: the screen's name, the window's normal
// rectangle on the desktop, and whether it filled its screen.
struct BoardPlacement {
    QString screen; // empty: never placed
    tk::Rect geometry;
    bool fullScreen = false;
    bool operator==(const BoardPlacement&) const = default;
};

// The board's own settings file, beside Kavaro.ini in the working folder.
inline const QString BoardPlacementFileName = QStringLiteral("Banetavle.ini");

// Reads a placement; a missing or unreadable file, or lines that make no
// sense, give what was read well (nothing at worst).
BoardPlacement readBoardPlacement(const QString& path);
// Replaces the file as a whole; false when it could not be written (the old
// file stays).
bool writeBoardPlacement(const QString& path, const BoardPlacement& placement);

// The court board of the front page: a second window for the hall, opened
// from the menu "Runde". It follows the front page through the controls'
// own signals: any change to the current round's grid, the round switch, the
// sit-out list, the player table or the team marks the content stale and
// tells the view once; the content is made again when it is next read, so a
// whole round being written costs one refresh, and none while the board is
// closed.
class CourtBoard {
public:
    CourtBoard(TFKVForside& front, tk::StringGrid& players, QString placementFile);
    ~CourtBoard();
    CourtBoard(const CourtBoard&) = delete;
    CourtBoard& operator=(const CourtBoard&) = delete;

    tk::Runtime& runtime();

    // The content as the front page holds it now.
    const BoardContent& content();
    // Something the content is made from changed: told once until the
    // content is read again.
    tk::Signal<> contentChanged;

    bool shown() const { return shown_; }
    // Shows the board, or brings it to the front when it is shown already.
    void open();
    void close();
    // Shown, hidden or full screen changed.
    tk::Signal<> windowChanged;
    tk::Signal<> raiseRequested;

    // The placement remembered from the last time, read from the file when
    // the board is first opened.
    const BoardPlacement& placement() const { return placement_; }
    // A new placement is written at once. A write that fails keeps the old
    // file and says nothing: the placement is a convenience, and a message
    // must not stop the evening for it.
    void setPlacement(const BoardPlacement& placement);
    void setFullScreen(bool fullScreen);
    const QString& placementFile() const { return placementFile_; }

private:
    void stale();
    void readPlacementOnce();
    QString genderOf(const QString& name);

    TFKVForside& front_;
    tk::StringGrid& players_;
    const QString placementFile_;
    BoardContent content_;
    bool stale_ = true;
    bool shown_ = false;
    bool placementRead_ = false;
    BoardPlacement placement_;
    // Genders by name, made again when the player table changed.
    QHash<QString, QString> genders_;
    uint64_t gendersRevision_ = ~uint64_t { 0 };
    std::vector<std::function<void()>> disconnects_;
};

} // namespace kv
