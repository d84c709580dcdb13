// The recovery file (Genskab_<team>.json beside the match list), read as its
// team opens at start. "@TEAM@" in the input stands for the team file's
// path, so that seeds reach the restore; the first byte's lowest bit
// answers the question: 1 restores the evening, 0 writes it to the match
// list. A round is then played on what came back.
#include <QFile>

#include "FuzzProgram.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fz::Folder folder;
    const QString team = folder.path(QStringLiteral("Klub.lsf"));
    fz::writeBytes(team, fz::smallTeam());
    fz::writeBytes(folder.path(QStringLiteral("lastSession.ini")),
        QByteArray("Sidste holdfil:\r\n") + QFile::encodeName(team) + "\r\n");
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    bytes.replace("@TEAM@", team.toUtf8());
    fz::writeBytes(folder.path(QStringLiteral("Genskab_Klub.json")), bytes);
    fz::Program p(folder);
    p.dialogs.expectConfirm(size > 0 && (data[0] & 1));
    p.start();
    p.playRound();
    p.close();
    return 0;
}
