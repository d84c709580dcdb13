/*
 * Reads a team file into one cell vector per player and flattens such vectors back into lines.
 * Reading goes in blocks of LinjerPrSpiller lines until the end of the file, checking and counting
 * the genders on the way.
 */
#include "register/TeamFile.h"

#include <QFileInfo>

#include "evening/PlayerTable.h"
#include "toolkit/Convert.h"
#include "toolkit/Failure.h"
#include "toolkit/TextFile.h"

namespace kv {

TeamFileContent readTeamFile(const QString& path)
{
    tk::TextReader reader(path);
    TeamFileContent team;
    int line = 0;
    while (!reader.eof()) {
        std::vector<QString> cells(LinjerPrSpiller);
        for (int k = 0; k < LinjerPrSpiller; ++k) {
            cells[k] = reader.readLine(); // past the end: empty
            ++line;
            // Columns count from 1 and k from 0, hence the + 1.
            if (k + 1 != Kol::Koen)
                continue;
            int32_t g = 0;
            if (!tk::TryStrToInt(cells[k], g))
                throw tk::ConvertError(QStringLiteral("%1 (linje %2 i holdfilen \"%3\")")
                                           .arg(tk::ConvertError::notAnInteger(cells[k]).message())
                                           .arg(line)
                                           .arg(tk::shownPath(path)));
            // Any other number is kept in the cell but not counted; the test also keeps g within
            // the three entries of genderCounts.
            if (g == 1 || g == 2)
                ++team.genderCounts[g];
        }
        team.players.push_back(std::move(cells));
    }
    return team;
}

bool isExistingRegularFile(const QString& path)
{
    return !path.isEmpty() && QFileInfo(tk::diskPath(path)).isFile();
}

QStringList teamFileLines(const TeamFileContent& team)
{
    QStringList lines;
    for (const std::vector<QString>& cells : team.players)
        for (const QString& cell : cells)
            lines << cell;
    return lines;
}

} // namespace kv
