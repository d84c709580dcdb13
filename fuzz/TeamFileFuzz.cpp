// The team file (*.lsf) as the team menu opens it, and the evening that
// follows with what was read: every player active, a round generated, the
// ranking lists refreshed, the match list and last session written.
#include "FuzzProgram.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fz::Folder folder;
    const QString team = folder.path(QStringLiteral("Hold.lsf"));
    fz::writeBytes(team, data, size);
    fz::Program p(folder);
    p.start();
    p.openTeam(team);
    p.playRound();
    p.close();
    return 0;
}
