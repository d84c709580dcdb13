#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

#include "engine/RoundGenerator.h"
#include "evening/Evening.h"

namespace kv {

// Fair sit-outs: what the generator weighs, read from the evening's rounds on
// the front page and from the team's match list.
namespace sitouts {

// Rounds each name sat out: it stands in a round's sit-out list and on none
// of its courts (the organiser may have put him on one by hand). A round with
// nobody on a court was cleared and counts for nobody.
QHash<QString, int> sitOutsPerName(const std::vector<EveningRound>& rounds);

// Sets the records of the input's players by name: sit-outs this evening and
// rounds played this season.
void setRecords(
    generation::RoundInput& in, const QHash<QString, int>& eveningSitOuts, const QHash<QString, int>& seasonRounds);

} // namespace sitouts
} // namespace kv
