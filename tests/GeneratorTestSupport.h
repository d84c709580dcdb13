#pragma once
#include <map>
#include <vector>

#include "TestProgram.h"
#include "engine/RoundDraws.h"
#include "engine/RoundGenerator.h"

// A player row of a test team; numbers are texts so that bad cells can be
// written too.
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

// Writes the team into the player table (row = player number) and checks
// its active players in the engine's check list; KoenAntal counts codes 1
// and 2.
inline void fyldHold(TestProgram& p, const std::vector<TestSpiller>& hold)
{
    tk::StringGrid& t = p.editor().SGSpillere;
    kv::TFKVmain& e = p.engine();
    t.setRowCount(static_cast<int>(hold.size()) + 1);
    e.ClbSpillere.clear();
    std::array<int32_t, 3> koen {};
    for (int i = 0; i < static_cast<int>(hold.size()); ++i) {
        const TestSpiller& sp = hold[i];
        const int row = i + 1;
        const QString cells[]
            = { QString::number(row), sp.navn, sp.s, sp.d, sp.m, sp.dMakker, sp.mMakker, sp.koen, sp.rank };
        for (int c = 0; c <= kv::Kol::Rank; ++c)
            t.setCell(c, row, cells[c]);
        e.ClbSpillere.add(sp.navn);
        e.ClbSpillere.setChecked(i, sp.aktiv);
        if (sp.koen == u"1")
            ++koen[1];
        else if (sp.koen == u"2")
            ++koen[2];
    }
    p.editor().KoenAntal = koen;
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
