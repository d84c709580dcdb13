#include "FairSitOuts.h"

#include <QSet>

#include "evening/Place.h"
#include "frontpage/UKVForside.h"

namespace kv::sitouts {

QHash<QString, int> sitOutsPerName(const std::vector<EveningRound>& rounds)
{
    QHash<QString, int> count;
    for (const EveningRound& round : rounds) {
        QSet<QString> onCourt;
        for (const QString& place : round.places)
            if (!place.isEmpty())
                onCourt.insert(Place::read(place).name());
        if (onCourt.isEmpty())
            continue;
        // A name listed twice sat out once.
        const QSet<QString> sitOuts(round.sitOutList.begin(), round.sitOutList.end());
        for (const QString& name : sitOuts)
            if (!onCourt.contains(name))
                ++count[name];
    }
    return count;
}

std::vector<EveningRound> eveningRounds(TFKVForside& front)
{
    std::vector<EveningRound> rounds;
    const auto grids = front.grids();
    const int current = front.AktRundeIndex();
    for (int r = 0; r < front.AntalRunder && r < int(grids.size()); ++r) {
        if (r == current)
            continue;
        EveningRound& round = rounds.emplace_back();
        round.sitOutList = front.RundeOversiddere[r];
        // The round's own court count: columns a lowered count cut off are
        // out of play.
        const tk::StringGrid& grid = *grids[r];
        for (int c = 0; c < std::min(grid.colCount(), 11); ++c)
            for (int row = 0; row < 4; ++row)
                round.places << grid.cell(c, row);
    }
    return rounds;
}

void setRecords(
    generation::RoundInput& in, const QHash<QString, int>& eveningSitOuts, const QHash<QString, int>& seasonRounds)
{
    in.sitOutRecords.clear();
    for (const generation::PlayerCells& p : in.players)
        in.sitOutRecords.push_back({ eveningSitOuts.value(p.name), seasonRounds.value(p.name) });
}

} // namespace kv::sitouts
