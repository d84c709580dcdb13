/*
 * Reads and changes the player table, a grid with headings in row 0 and one player per row from
 * row 1. fillPlayerTable builds it from lists of cells, and fileLines gives those cells back as
 * one flat list in the same column order. Partners are stored as row numbers, so a row's position
 * is data: removing a player must move rows up and correct the references, while appending leaves
 * them valid.
 */
#include "evening/PlayerTable.h"

#include "toolkit/Convert.h"
#include "toolkit/StringGrid.h"

namespace kv {

const QStringList& SpillerOverskrifter()
{
    // The order is fixed: entry i heads column i + 1, where fillPlayerTable puts it, and
    // newTeamTemplate writes its values in the same order.
    static const QStringList overskrifter {
        QStringLiteral("Navn"),
        QStringLiteral("%S"),
        QStringLiteral("%D"),
        QStringLiteral("%M"),
        QStringLiteral("D Makker"),
        QStringLiteral("M Makker"),
        QStringLiteral("Køn(H1/D2)"),
        QStringLiteral("Rank"),
        QStringLiteral("V_S"),
        QStringLiteral("T_S"),
        QStringLiteral("V_D"),
        QStringLiteral("T_D"),
        QStringLiteral("V_M"),
        QStringLiteral("T_M"),
        QStringLiteral("KP"),
        QStringLiteral("FP"),
        QStringLiteral("Man_S"),
        QStringLiteral("Man_D"),
        QStringLiteral("Man_M"),
    };
    return overskrifter;
}

QStringList newTeamTemplate()
{
    struct Spiller {
        const char16_t* navn;
        int s, d, m, dMakker, mMakker, koen, rank, man;
    };
    // The partner numbers are rows in this list and point both ways: Dame1 has 2 (Dame2) for
    // doubles and 3 (Herre1) for mixed, and those two name row 1 in return. The three shares of
    // each player add up to 100.
    const Spiller spillere[] = {
        { u"Dame1", 30, 40, 30, 2, 3, 2, 2, 1 },
        { u"Dame2", 30, 45, 25, 1, 4, 2, 1, 2 },
        { u"Herre1", 70, 25, 5, 4, 1, 1, 2, 1 },
        { u"Herre2", 30, 40, 30, 3, 2, 1, 1, 2 },
    };
    QStringList lines;
    for (const Spiller& sp : spillere) {
        // An empty line goes between players, not after the last: 4 * 19 + 3 = 79 lines.
        if (!lines.isEmpty())
            lines << QString();
        lines << QString::fromUtf16(sp.navn);
        for (int v : { sp.s, sp.d, sp.m, sp.dMakker, sp.mMakker, sp.koen, sp.rank })
            lines << QString::number(v);
        for (int i = 0; i < 8; ++i)
            lines << QStringLiteral("0");
        for (int i = 0; i < 3; ++i)
            lines << QString::number(sp.man);
    }
    return lines;
}

int playedColumn(MatchKind kind)
{
    switch (kind) {
    case MatchKind::Single:
        return Kol::T_S;
    case MatchKind::Double:
        return Kol::T_D;
    case MatchKind::Mix:
    case MatchKind::OddPlayers:
    case MatchKind::None:
        // A court of no known kind counts in the mixed column too.
        return Kol::T_M;
    }
    return Kol::T_M;
}

const QString& PlayerRow::cell(int kolonne) const
{
    return grid_->cell(kolonne, number_);
}

int32_t PlayerRow::integer(int kolonne) const
{
    return tk::StrToInt(cell(kolonne));
}

std::array<int32_t, 3> PlayerRow::shares() const
{
    return { integer(Kol::ProcS), integer(Kol::ProcD), integer(Kol::ProcM) };
}

int PlayerTable::count() const
{
    return grid_.rowCount() - 1;
}

int PlayerTable::lastRowNamed(const QString& name) const
{
    if (name.isEmpty())
        return 0;
    // Searching from the bottom lets the last of several equal names win; 0, the heading row,
    // means not found.
    for (int r = count(); r >= 1; --r)
        if (grid_.cell(Kol::Navn, r) == name)
            return r;
    return 0;
}

std::vector<int> PlayerTable::rowsNamed(const QString& name) const
{
    std::vector<int> rows;
    if (name.isEmpty())
        return rows;
    for (int r = 1; r <= count(); ++r)
        if (grid_.cell(Kol::Navn, r) == name)
            rows.push_back(r);
    return rows;
}

QStringList PlayerTable::fileLines() const
{
    QStringList lines;
    lines.reserve(count() * LinjerPrSpiller);
    for (int r = 1; r <= count(); ++r)
        for (int c = 1; c <= LinjerPrSpiller; ++c)
            lines << grid_.cell(c, r);
    return lines;
}

void fillPlayerTable(tk::StringGrid& grid, const std::vector<std::vector<QString>>& players)
{
    grid.setRowCount(1); // drops every player row with its cells
    grid.setColCount(SpillerKolonner);
    const QStringList& overskrifter = SpillerOverskrifter();
    for (int c = 1; c <= overskrifter.size(); ++c)
        grid.setCell(c, 0, overskrifter[c - 1]);
    const int n = static_cast<int>(players.size());
    grid.setRowCount(n + 1);
    for (int r = 1; r <= n; ++r) {
        grid.setCell(Kol::Nr, r, QString::number(r));
        const std::vector<QString>& cells = players[r - 1];
        // A short list leaves the remaining cells unset, and cells beyond LinjerPrSpiller are
        // ignored.
        for (int c = 1; c <= LinjerPrSpiller && c <= static_cast<int>(cells.size()); ++c)
            grid.setCell(c, r, cells[c - 1]);
    }
}

void removePlayerRow(tk::StringGrid& grid, int k)
{
    const int n = PlayerTable(grid).count();
    if (k < 1 || k > n)
        return;
    // Goes top down, so that row r + 1 is read before it is overwritten.
    for (int r = k; r < n; ++r)
        for (int c = Kol::Navn; c <= Kol::Reserve; ++c)
            grid.setCell(c, r, grid.cell(c, r + 1));
    grid.setRowCount(n);
    // Partners are kept by row number: without this, a preference would
    // silently pass to whoever moved into the removed player's row.
    for (int r = 1; r < n; ++r)
        for (int c : { Kol::DMakker, Kol::MMakker }) {
            int32_t makker = 0;
            if (!tk::TryStrToInt(grid.cell(c, r), makker))
                continue;
            // With k = 2, partner 2 becomes 0, partner 3 becomes 2 and partner 1 stays.
            if (makker == k)
                grid.setCell(c, r, QStringLiteral("0"));
            else if (makker > k)
                grid.setCell(c, r, tk::IntToStr(makker - 1));
        }
}

int appendPlayerRow(tk::StringGrid& grid)
{
    // Row 0 holds the headings, so the old row count is the new player's number.
    const int r = grid.rowCount();
    grid.setRowCount(r + 1);
    for (int c = 1; c <= LinjerPrSpiller; ++c)
        grid.setCell(c, r, c <= Kol::Koen ? QString() : QStringLiteral("0"));
    return r;
}

} // namespace kv
