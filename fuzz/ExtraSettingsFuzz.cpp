// Our own settings file (KavaroEkstra.ini in the working folder), read as
// the program starts; a round is generated with its switches (fair sit-outs
// read the evening and the match list) and the settings screen writes the
// file back.
#include "FuzzProgram.h"
#include "engine/UKVSettings.h"
#include "frontpage/UKVForside.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fz::Folder folder;
    fz::writeBytes(folder.path(QStringLiteral("KavaroEkstra.ini")), data, size);
    const QString team = folder.path(QStringLiteral("Klub.lsf"));
    fz::writeBytes(team, fz::smallTeam());
    fz::Program p(folder);
    p.start();
    p.openTeam(team);
    p.playRound();
    kv::TFKVSettings& settings = *p.app->FKVSettings;
    p.act([&] { settings.showFrom(p.front()); });
    p.act([&] { settings.btnClose.click(); });
    p.close();
    return 0;
}
