#pragma once
#include <QString>
#include <memory>

#include "toolkit/Runtime.h"

namespace kv {

class TFKVmain;
class TFKVSpillere;
class TFKVForside;
class TFKVSpillerRed;
class TFKVSelSpiller;
class TFKVAddSpiller;
class TFKVRangliste;
class TFKVSettings;
class CourtBoard;

// The program: its runtime and its eight screens, each a single instance,
// created in this order. The engine screen is the main window. A test builds
// a fresh program with a virtual clock and scripted dialogs in one line.
class Kavaro {
public:
    // programFile: full path of the program file (its folder is ProgramMappe).
    Kavaro(tk::TimerService& timers, tk::Dialogs& dialogs, const QString& programFile);
    ~Kavaro();

    tk::Runtime runtime;
    const QString programFile;

    std::unique_ptr<TFKVmain> FKVmain;
    std::unique_ptr<TFKVSpillere> FKVSpillere;
    std::unique_ptr<TFKVForside> FKVForside;
    std::unique_ptr<TFKVSpillerRed> FKVSpillerRed;
    std::unique_ptr<TFKVSelSpiller> FKVSelSpiller;
    std::unique_ptr<TFKVAddSpiller> FKVAddSpiller;
    std::unique_ptr<TFKVRangliste> FKVRangliste;
    std::unique_ptr<TFKVSettings> FKVSettings;
    // The court board, made after the screens it follows and gone before
    // them. It is no screen of its own: the front page's menu opens it.
    std::unique_ptr<CourtBoard> Banetavle;

    // Starts the program as the event loop does: the main window is shown.
    void start();
};

} // namespace kv
