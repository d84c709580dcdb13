// Our own settings file (KavaroEkstra.ini in the working folder), read as
// the program starts; a round is generated with its switches (fair sit-outs
// read the evening and the match list) and the settings screen writes the
// file back.
#include "FuzzProgram.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fz::runWithSettingsFile(QStringLiteral("KavaroEkstra.ini"), data, size);
    return 0;
}
