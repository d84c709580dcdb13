/*
 * Writes a team straight into the editor's player grid from short rows, so that a test needs no
 * team file; cells a TeamRow does not carry get fixed starting values.
 */
#pragma once
#include <QStringList>
#include <vector>

#include "register/UKVSpillere.h"

// A player row as the tests need it: name, gender, rank, KP and FP; every
// counter starts at "0" and every entered place at "999".
struct TeamRow {
    QString navn, koen;
    QString rank = QStringLiteral("0");
    QString kp = QStringLiteral("0");
    QString fp = QStringLiteral("0");
};

inline void fillTeam(kv::TFKVSpillere& ed, const std::vector<TeamRow>& rows)
{
    tk::StringGrid& g = ed.SGSpillere;
    g.setColCount(kv::SpillerKolonner);
    // Row 0 is not a player's, so three players need four rows and are numbered 1 to 3; an empty
    // team leaves row 0 alone.
    g.setRowCount(static_cast<int>(rows.size()) + 1);
    for (int r = 1; r <= static_cast<int>(rows.size()); ++r) {
        const TeamRow& t = rows[r - 1];
        g.setCell(kv::Kol::Nr, r, QString::number(r));
        g.setCell(kv::Kol::Navn, r, t.navn);
        for (int c : { kv::Kol::ProcS, kv::Kol::ProcD, kv::Kol::ProcM })
            g.setCell(c, r, QStringLiteral("30"));
        g.setCell(kv::Kol::DMakker, r, QStringLiteral("0"));
        g.setCell(kv::Kol::MMakker, r, QStringLiteral("0"));
        g.setCell(kv::Kol::Koen, r, t.koen);
        g.setCell(kv::Kol::Rank, r, t.rank);
        // Relies on the counter columns being numbered consecutively from V_S to T_M.
        for (int c = kv::Kol::V_S; c <= kv::Kol::T_M; ++c)
            g.setCell(c, r, QStringLiteral("0"));
        g.setCell(kv::Kol::KP, r, t.kp);
        g.setCell(kv::Kol::FP, r, t.fp);
        for (int c : { kv::Kol::Man_S, kv::Kol::Man_D, kv::Kol::Man_M })
            g.setCell(c, r, QStringLiteral("999"));
    }
}
