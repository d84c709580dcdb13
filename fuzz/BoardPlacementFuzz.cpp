// The court board's placement (Banetavle.ini in the working folder), read as
// the board is opened from the front page's menu; going full screen writes
// it back, and what is written reads back the same.
#include <cstdlib>

#include "FuzzProgram.h"
#include "frontpage/CourtBoard.h"
#include "frontpage/UKVForside.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fz::Folder folder;
    const QString file = folder.path(kv::BoardPlacementFileName);
    fz::writeBytes(file, data, size);
    fz::Program p(folder);
    p.start();
    kv::CourtBoard& board = *p.app->Banetavle;
    p.act([&] { p.front().menuBanetavle.click(); });
    p.act([&] { board.setFullScreen(!board.placement().fullScreen); });
    if (!(kv::readBoardPlacement(file) == board.placement()))
        std::abort();
    p.close();
    return 0;
}
