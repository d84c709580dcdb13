// The last-session file (lastSession.ini in the program folder), read as the
// front page opens, naming a small valid team in the input's folder (seeds
// name "Klub.lsf"); a round is played with the team it reopened.
#include "FuzzProgram.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fz::Folder folder;
    const QString session = folder.path(QStringLiteral("lastSession.ini"));
    fz::writeBytes(session, data, size);
    // A session naming a file outside the folder would have the program
    // write the team's backup copy there.
    if (!fz::namesFileInFolder(session, 1))
        return 0;
    fz::writeBytes(folder.path(QStringLiteral("Klub.lsf")), fz::smallTeam());
    fz::Program p(folder);
    p.start();
    p.playRound();
    p.close();
    return 0;
}
