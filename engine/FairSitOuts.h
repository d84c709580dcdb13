#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

#include "engine/RoundGenerator.h"
#include "evening/Evening.h"
#include "ranking/MatchHistory.h"

namespace kv {

// Fair sit-outs: what the generator weighs, read from the evening's rounds on
// the front page and from the team's match list.
namespace sitouts {

// Rounds each name sat out: it stands in a round's sit-out list and on none
// of its courts (the organiser may have put him on one by hand). A round with
// nobody on a court was cleared and counts for nobody.
QHash<QString, int> sitOutsPerName(const std::vector<EveningRound>& rounds);

// Sit-outs each name owes from the season in the match list, in tenths. On
// every evening he played at all he was there for all of its rounds (the
// match list records no sit-outs): he owes the evening's sit-outs per player
// there, less his own. A player who came on crowded evenings and sat out
// his turns owes nothing, however many rounds he played.
QHash<QString, int> seasonSitOutsOwed(const std::vector<history::Evening>& season);

// Sets the records of the input's players by name: sit-outs this evening and
// sit-outs owed from the season.
void setRecords(
    generation::RoundInput& in, const QHash<QString, int>& eveningSitOuts, const QHash<QString, int>& seasonOwed);

} // namespace sitouts
} // namespace kv
