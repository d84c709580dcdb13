#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "evening/Evening.h"
#include "toolkit/Control.h"

namespace kv {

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
    // While phones can check in: the address they open, shown with its QR
    // code in the board's corner.
    QString phoneAddress;
    bool operator==(const BoardContent&) const = default;
};

// The type a court shows by the court board's rule (kindForBoard): "Single",
// "Double", "Mix", or empty while the court is incomplete, being placed by
// hand or holds a name of no known gender.
QString courtType(const Court& court, const std::function<QString(const QString& name)>& genderOf);

// The board's content from a round's courts, the sit-out list it shows and
// the genders of the players by name ("1" a man, "2" a woman). The type of a
// court is the court board's rule (kindForBoard): a name the player table
// does not know leaves its court without one.
BoardContent boardContent(
    const EveningRound& round, const QStringList& sitOuts, const std::function<QString(const QString& name)>& genderOf);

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

} // namespace kv
