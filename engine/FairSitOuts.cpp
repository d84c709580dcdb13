/*
 * Works out how often each player has sat out this evening and how far the season has left him
 * short of his share, then hands both figures to the round generator. The functions keep no state;
 * setRecords joins the two tables to the input by name, so names must be spelled alike in all of
 * them.
 */
#include "FairSitOuts.h"

#include <QSet>
#include <cmath>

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

QHash<QString, int> seasonSitOutsOwed(const std::vector<history::Evening>& season)
{
    QHash<QString, double> owed;
    for (const history::Evening& evening : season) {
        QHash<QString, int> played;
        for (const history::Round& round : evening.rounds) {
            QSet<QString> on; // a name twice in a round played it once
            for (const history::Match& match : round.matches)
                for (const QStringList* side : { &match.sideA, &match.sideB })
                    for (const QString& name : *side)
                        on.insert(name);
            for (const QString& name : on)
                ++played[name];
        }
        // Nobody played, so there is no one to share among and the division below would be by
        // zero.
        if (played.isEmpty())
            continue;
        const int rounds = int(evening.rounds.size());
        int sitOuts = 0;
        for (int n : played)
            sitOuts += rounds - n;
        // Three rounds played 3, 2 and 1 times by A, B and C give 3 sit-outs, a share of 1 each: A
        // owes 1, B 0 and C -1.
        const double share = double(sitOuts) / double(played.size());
        for (auto it = played.constBegin(); it != played.constEnd(); ++it)
            owed[it.key()] += share - (rounds - it.value());
    }
    QHash<QString, int> tenths;
    // Rounded only after the season is summed: a third owed on three evenings gives 10 tenths, not
    // 9.
    for (auto it = owed.constBegin(); it != owed.constEnd(); ++it)
        tenths.insert(it.key(), int(std::lround(it.value() * 10)));
    return tenths;
}

void setRecords(
    generation::RoundInput& in, const QHash<QString, int>& eveningSitOuts, const QHash<QString, int>& seasonOwed)
{
    in.sitOutRecords.clear();
    // One record per player in the order of in.players, since Team::load pairs them by index; an
    // unknown name gets zeros.
    for (const generation::PlayerCells& p : in.players)
        in.sitOutRecords.push_back({ eveningSitOuts.value(p.name), seasonOwed.value(p.name) });
}

} // namespace kv::sitouts
