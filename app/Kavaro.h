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
class FairnessWindow;
class CourtBoard;
class PhoneLink;
class RoundResults;
class GuestDialog;

// The program: its runtime and its eight screens, each a single instance,
// created in this order. The engine screen is the main window. A test builds
// a fresh program with a virtual clock and scripted dialogs in one line.
class Kavaro {
public:
    // programFile: full path of the program file; its folder is ProgramMappe
    // unless it cannot be written (see dataFolder).
    Kavaro(tk::TimerService& timers, tk::Dialogs& dialogs, const QString& programFile);
    ~Kavaro();

    // Where the program keeps its files (last session, match lists, the file
    // dialogs' start): the program's own folder, as clubs have always had
    // it, or, when that cannot be written (an installed program), the
    // user's data folder. Ends in '/'.
    static QString dataFolder(const QString& programFile);
    // The program's version: the project's in CMakeLists.txt.
    static QString version();

    tk::Runtime runtime;
    const QString programFile;
    const QString programFolder;

    std::unique_ptr<TFKVmain> FKVmain;
    std::unique_ptr<TFKVSpillere> FKVSpillere;
    std::unique_ptr<TFKVForside> FKVForside;
    std::unique_ptr<TFKVSpillerRed> FKVSpillerRed;
    std::unique_ptr<TFKVSelSpiller> FKVSelSpiller;
    std::unique_ptr<TFKVAddSpiller> FKVAddSpiller;
    std::unique_ptr<TFKVRangliste> FKVRangliste;
    std::unique_ptr<TFKVSettings> FKVSettings;
    // Not one of the eight: "Retfærdighed", opened from the player menu.
    std::unique_ptr<FairnessWindow> fairness;
    // Not one of the eight either: the round's results in one window, and
    // the walk-in guest, both opened from the front page.
    std::unique_ptr<RoundResults> roundResults;
    std::unique_ptr<GuestDialog> guestDialog;
    // The court board, made after the screens it follows and gone before
    // them. It is no screen of its own: the front page's menu opens it.
    std::unique_ptr<CourtBoard> Banetavle;
    // Check-in from phones: listening only while the front page's switch is
    // on. Made last, gone first: no request reaches a screen being taken
    // down.
    std::unique_ptr<PhoneLink> mobil;

    // Starts the program as the event loop does: the main window is shown.
    void start();
};

} // namespace kv
