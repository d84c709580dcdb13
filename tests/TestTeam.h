#pragma once
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "engine/RoundGenerator.h"
#include "evening/PlayerTable.h"
#include "toolkit/StringGrid.h"

// A player of a test team: his row of the player table (row = player
// number) and whether he is checked for the evening. Numbers are texts so
// that bad cells can be written too. A fresh season: no match won or
// played, no place entered.
struct TestSpiller {
    QString navn;
    QString koen = QStringLiteral("1");
    QString s = QStringLiteral("100"), d = QStringLiteral("100"), m = QStringLiteral("100");
    QString dMakker = QStringLiteral("0"), mMakker = QStringLiteral("0");
    QString rank = QStringLiteral("1");
    bool aktiv = true;
    QString kp = QStringLiteral("0"), fp = QStringLiteral("0");
    // Won and played of singles, doubles and mixed: V_S, T_S .. V_M, T_M.
    std::array<QString, 6> taellere { QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
        QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0") };
    // The places entered for singles, doubles and mixed: Man_S .. Man_M.
    std::array<QString, 3> pladser { QStringLiteral("999"), QStringLiteral("999"), QStringLiteral("999") };
};

// A player as the ranking and result tests see him: name, gender, rank, KP
// and FP, a share of 30 in every match kind and a fresh season.
inline TestSpiller rangSpiller(const QString& navn, const QString& koen, const QString& rank = QStringLiteral("0"),
    const QString& kp = QStringLiteral("0"), const QString& fp = QStringLiteral("0"))
{
    TestSpiller sp { navn, koen, QStringLiteral("30"), QStringLiteral("30"), QStringLiteral("30") };
    sp.rank = rank;
    sp.kp = kp;
    sp.fp = fp;
    return sp;
}

// The player's cells of columns Navn..Man_M, as fillPlayerTable takes them.
inline std::vector<QString> spillerCeller(const TestSpiller& sp)
{
    std::vector<QString> celler { sp.navn, sp.s, sp.d, sp.m, sp.dMakker, sp.mMakker, sp.koen, sp.rank };
    celler.insert(celler.end(), sp.taellere.begin(), sp.taellere.end());
    celler.push_back(sp.kp);
    celler.push_back(sp.fp);
    celler.insert(celler.end(), sp.pladser.begin(), sp.pladser.end());
    return celler;
}

// The player table holding exactly the team, as after loading it: the
// headers and one whole row per player (row = player number).
inline void fyldSpillerTabel(tk::StringGrid& grid, const std::vector<TestSpiller>& hold)
{
    std::vector<std::vector<QString>> raekker;
    raekker.reserve(hold.size());
    for (const TestSpiller& sp : hold)
        raekker.push_back(spillerCeller(sp));
    kv::fillPlayerTable(grid, raekker);
}

// `herrer` men H1.. and `damer` women D1.., all with the given shares.
inline std::vector<TestSpiller> testHold(int herrer, int damer, const QString& s = QStringLiteral("100"),
    const QString& d = QStringLiteral("100"), const QString& m = QStringLiteral("100"))
{
    std::vector<TestSpiller> hold;
    for (int i = 1; i <= herrer; ++i)
        hold.push_back({ QStringLiteral("H%1").arg(i), QStringLiteral("1"), s, d, m });
    for (int i = 1; i <= damer; ++i)
        hold.push_back({ QStringLiteral("D%1").arg(i), QStringLiteral("2"), s, d, m });
    return hold;
}

// Men (code 1) and women (code 2) of the whole team, checked or not, as the
// player table counts them when a team is loaded: the rank check's scale.
inline std::array<int32_t, 3> koenAntal(const std::vector<TestSpiller>& hold)
{
    std::array<int32_t, 3> antal {};
    for (const TestSpiller& sp : hold)
        if (sp.koen == u"1")
            ++antal[1];
        else if (sp.koen == u"2")
            ++antal[2];
    return antal;
}

// The team as the engine hands it to a generation: its checked players,
// numbered by their rows, on `courts` courts; every other setting as
// RoundInput has it.
inline kv::generation::RoundInput roundInput(const std::vector<TestSpiller>& hold, int courts)
{
    kv::generation::RoundInput in;
    for (int i = 0; i < static_cast<int>(hold.size()); ++i) {
        const TestSpiller& sp = hold[i];
        if (!sp.aktiv)
            continue;
        kv::generation::PlayerCells& p = in.players.emplace_back();
        p.nr = i + 1;
        p.name = sp.navn;
        p.shares = { sp.s, sp.d, sp.m };
        p.partners = { sp.dMakker, sp.mMakker };
        p.gender = sp.koen;
        p.rank = sp.rank;
    }
    in.courts = courts;
    in.genderCounts = koenAntal(hold);
    return in;
}

// What court `c` of a generated plan holds, by player name ("" = empty).
inline std::array<QString, 5> court(const kv::generation::RoundInput& in, const kv::Baneplan& plan, int c)
{
    std::array<QString, 5> out;
    for (int j = 1; j <= 4; ++j)
        for (const kv::generation::PlayerCells& p : in.players)
            if (plan[c][j] != 0 && p.nr == plan[c][j])
                out[j] = p.name;
    return out;
}
