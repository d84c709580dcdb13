#pragma once
#include <map>
#include <vector>

#include "TestProgram.h"
#include "TestTeam.h"
#include "engine/RoundDraws.h"
#include "engine/RoundGenerator.h"

// Writes the team into the player table (row = player number, see
// fyldSpillerTabel), checks its active players in the engine's check list
// and counts its genders. The engine then reads what roundInput(hold,
// courts) holds.
inline void fyldHold(TestProgram& p, const std::vector<TestSpiller>& hold)
{
    kv::TFKVmain& e = p.engine();
    fyldSpillerTabel(p.editor().SGSpillere, hold);
    e.ClbSpillere.clear();
    for (int i = 0; i < static_cast<int>(hold.size()); ++i) {
        e.ClbSpillere.add(hold[i].navn);
        e.ClbSpillere.setChecked(i, hold[i].aktiv);
    }
    p.editor().KoenAntal = koenAntal(hold);
}

// What a court of the engine's plan holds, by player name ("" = empty).
inline std::array<QString, 5> bane(TestProgram& p, int c)
{
    std::array<QString, 5> out;
    for (int j = 1; j <= 4; ++j)
        if (const int nr = p.engine().BanePlan[c][j])
            out[j] = p.editor().SGSpillere.cell(kv::Kol::Navn, nr);
    return out;
}

// Runs the engine's button as a user's click: a failure ends at the event
// boundary. False when it ended in a failure.
inline bool generer(TestProgram& p)
{
    return p.app->runtime.deliver([&] { p.engine().BtnGenerer.click(); });
}

inline QStringList sidsteLinjer(const tk::Memo& memo, int n)
{
    const QStringList& l = memo.lines();
    return l.mid(std::max<qsizetype>(0, l.size() - n));
}

inline const QString GiveUpText
    = QStringLiteral("Kunne ikke generere runder, prøv at lave en bane manuelt og kør program igen");
