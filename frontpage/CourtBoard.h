#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "frontpage/BoardModel.h"
#include "toolkit/Signal.h"

namespace tk {
class Runtime;
class StringGrid;
} // namespace tk

namespace kv {

class TFKVForside;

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

    // A player's gender by name ("1" a man, "2" a woman), empty for a name
    // the player table does not hold.
    QString genderOf(const QString& name);

private:
    void stale();
    void readPlacementOnce();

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
