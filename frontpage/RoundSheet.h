#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "frontpage/BoardModel.h"

namespace kv {

// What "Udskriv runde" puts on paper: the current round on one page, as
// texts ready to print.
struct SheetCourt {
    QString title; // "Bane 3"
    QString type; // "Single", "Double", "Mix", or empty while incomplete
    BoardSide a, b;
    bool operator==(const SheetCourt&) const = default;
};

struct RoundSheet {
    QString team;
    QString round; // "Runde 2"
    QString date; // "tirsdag 5. marts 2024"
    std::vector<SheetCourt> courts; // the courts with players, in their order
    QStringList sitOuts;
    bool operator==(const RoundSheet&) const = default;
};

// The sheet of the round the board shows, printed on `date`. Courts nobody
// stands on are left out: a round with none has nothing to print.
RoundSheet roundSheet(const BoardContent& round, const QDate& date);

} // namespace kv
