// The settings file (Kavaro.ini in the working folder), read as the program
// starts and handed to the screens; then a round is generated with those
// settings and the settings screen writes them back.
#include "FuzzProgram.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fz::runWithSettingsFile(QStringLiteral("Kavaro.ini"), data, size);
    return 0;
}
