#pragma once
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

namespace kv {

// A team file (*.lsf): 20 lines a player, the cells of columns 1..20 of the
// player table, in Windows-1252 with CR LF.
struct TeamFileContent {
    std::vector<std::vector<QString>> players; // the 20 cells of each, in file order
    std::array<int32_t, 3> genderCounts {}; // entry 1 men, entry 2 women
};

// Reads a whole team file. A player cut short by the end of the file gets
// empty lines. Throws tk::FileError for a file that cannot be read and
// tk::ConvertError, naming the line and the file, for a gender line that is
// no number.
TeamFileContent readTeamFile(const QString& path);

// The lines of the players, as the team file and its backup hold them.
QStringList teamFileLines(const TeamFileContent& team);

// Whether the path names an existing regular file (a link to one counts): a
// folder, a device or nothing at all is never a team file. Where a team's
// path is read from a file (the last session, a game plan), anything else
// counts as a team that is gone.
bool isExistingRegularFile(const QString& path);

} // namespace kv
