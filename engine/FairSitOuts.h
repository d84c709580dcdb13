#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

#include "engine/RoundGenerator.h"

namespace kv {

class TFKVForside;

// Fair sit-outs: what the generator weighs, read from the evening's rounds on
// the front page and from the team's match list.
namespace sitouts {

// One round of the evening: the sit-out list it was published with, and
// every place of its courts ("name", or "name: n" once booked).
struct EveningRound {
    QStringList sitOutList;
    QStringList places;
};

// Rounds each name sat out: it stands in a round's sit-out list and on none
// of its courts (the organiser may have put him on one by hand). A round with
// nobody on a court was cleared and counts for nobody.
QHash<QString, int> sitOutsPerName(const std::vector<EveningRound>& rounds);

// The evening's rounds on the front page, the current one left out: it is
// the round being generated, and its own earlier draw must not count.
std::vector<EveningRound> eveningRounds(TFKVForside& front);

// Sets the records of the input's players by name: sit-outs this evening and
// rounds played this season.
void setRecords(
    generation::RoundInput& in, const QHash<QString, int>& eveningSitOuts, const QHash<QString, int>& seasonRounds);

} // namespace sitouts
} // namespace kv
