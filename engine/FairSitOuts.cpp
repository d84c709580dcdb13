#include "FairSitOuts.h"

#include <QSet>

namespace kv::sitouts {

QHash<QString, int> sitOutsPerName(const std::vector<EveningRound>& rounds)
{
    QHash<QString, int> count;
    for (const EveningRound& round : rounds) {
        QSet<QString> onCourt;
        for (const Court& court : round.courts)
            for (const QString& name : court.players())
                onCourt.insert(name);
        if (onCourt.isEmpty())
            continue;
        // A name listed twice sat out once.
        const QSet<QString> sitOuts(round.sitOuts.begin(), round.sitOuts.end());
        for (const QString& name : sitOuts)
            if (!onCourt.contains(name))
                ++count[name];
    }
    return count;
}

void setRecords(
    generation::RoundInput& in, const QHash<QString, int>& eveningSitOuts, const QHash<QString, int>& seasonRounds)
{
    in.sitOutRecords.clear();
    for (const generation::PlayerCells& p : in.players)
        in.sitOutRecords.push_back({ eveningSitOuts.value(p.name), seasonRounds.value(p.name) });
}

} // namespace kv::sitouts
