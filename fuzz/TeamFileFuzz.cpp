// The team file (*.lsf) as the team menu opens it, and the evening that
// follows with what was read: every player active, a round generated, the
// ranking lists refreshed, the match list and last session written.
#include "FuzzProgram.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fz::emptyFolder();
    const QString team = fz::path(QStringLiteral("Hold.lsf"));
    fz::writeBytes(team, data, size);
    fz::Program p;
    p.start();
    p.openTeam(team);
    p.playRound();
    p.close();
    return 0;
}
