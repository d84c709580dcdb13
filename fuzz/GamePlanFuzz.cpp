// The game plan (*.GPL) as "Hent Runde" reads it, naming a small valid team
// in the input's folder (seeds name "Klub.lsf"); the evening read is then
// ranked, saved as a plan again and closed.
#include "FuzzProgram.h"
#include "frontpage/UKVForside.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fz::Folder folder;
    const QString plan = folder.path(QStringLiteral("Aften.GPL"));
    fz::writeBytes(plan, data, size);
    // A plan naming a file outside the folder would have the program write
    // the team's backup copy there.
    if (!fz::namesFileInFolder(plan, 1))
        return 0;
    fz::writeBytes(folder.path(QStringLiteral("Klub.lsf")), fz::smallTeam());
    fz::Program p(folder);
    p.start();
    p.dialogs.expectOpenFile(plan);
    p.act([&] { p.front().HentRunde1.click(); });
    p.clock.advance(1000); // the ranking timer
    p.dialogs.expectSaveFile(folder.path(QStringLiteral("Igen.GPL")));
    p.act([&] { p.front().MenuGemRunde.click(); });
    p.close();
    return 0;
}
