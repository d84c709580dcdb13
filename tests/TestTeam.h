#pragma once
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "engine/RoundGenerator.h"

// A player of a test team: his row of the player table (row = player
// number) and whether he is checked for the evening. Numbers are texts so
// that bad cells can be written too.
struct TestSpiller {
    QString navn;
    QString koen = QStringLiteral("1");
    QString s = QStringLiteral("100"), d = QStringLiteral("100"), m = QStringLiteral("100");
    QString dMakker = QStringLiteral("0"), mMakker = QStringLiteral("0");
    QString rank = QStringLiteral("1");
    bool aktiv = true;
};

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
