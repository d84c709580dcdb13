// The match list (Kampliste_<team>.txt in the program folder), read as a
// team is opened and, with fair sit-outs and variety on, as the round is
// generated; the evening's round is appended to it at the close.
#include "FuzzProgram.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fz::Folder folder;
    fz::writeBytes(folder.path(QStringLiteral("Kampliste_Klub.txt")), data, size);
    const QString team = folder.path(QStringLiteral("Klub.lsf"));
    fz::writeBytes(team, fz::smallTeam());
    fz::writeBytes(folder.path(QStringLiteral("KavaroEkstra.ini")),
        QByteArray("FordelOversiddereRetfaerdigt=1\r\nVarierMakkereOgModstandere=1\r\n"));
    fz::Program p(folder);
    p.start();
    p.openTeam(team);
    p.playRound();
    p.close();
    return 0;
}
