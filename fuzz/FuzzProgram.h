#pragma once
#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "app/Kavaro.h"
#include "toolkit/ScriptedDialogs.h"
#include "toolkit/VirtualClock.h"

namespace kv {
class TFKVForside;
class TFKVSpillere;
} // namespace kv

// What the readers' fuzz targets share. Every input gets a fresh program in
// a fresh folder: an input then frees all it allocated, so the fuzzer's leak
// check can tell a leak from a program that merely holds state, and a
// finding replays from its input alone.
namespace fz {

// The input's folder, the working folder while it lives: the program folder
// and the working folder of the program built for the input. It goes with
// every file in it.
class Folder {
public:
    Folder();
    ~Folder();
    QString path(const QString& name) const;

private:
    QTemporaryDir dir_;
    QString oldCwd_;
};

void writeBytes(const QString& path, const uint8_t* data, size_t size);
void writeBytes(const QString& path, const QByteArray& bytes);

// Whether line `line` (from 0) of the text file is empty or a plain file
// name, which the program looks for in the working folder.
bool namesFileInFolder(const QString& file, int line);

// A four-player team, two men and two women, as a team file holds it.
QByteArray smallTeam();

// A program on a virtual clock with scripted dialogs. Messages and errors are
// the program's reports on a bad file: they are answered and not judged.
struct Program {
    tk::VirtualClock clock;
    tk::ScriptedDialogs dialogs;
    std::unique_ptr<kv::Kavaro> app;

    // The screens are created: the settings file is read.
    explicit Program(const Folder& folder);
    ~Program();
    // The start-up timers run: the front page takes over and reopens the
    // last session's team.
    void start();
    kv::TFKVForside& front();
    kv::TFKVSpillere& editor();
    // One user action through the event boundary, as the event loop runs it.
    void act(const std::function<void()>& action);
    // Opens a team through the front page's team menu.
    void openTeam(const QString& file);
    // What the organiser does with a team read: every listed player active,
    // a round generated, the ranking timer runs.
    void playRound();
    // The front page closes: the evening's matches and the last session are
    // written, the program ends.
    void close();
};

// A settings file `fileName` of the working folder holding the input: read
// as the program starts, a round generated with it, and written back by the
// settings screen as it closes.
void runWithSettingsFile(const QString& fileName, const uint8_t* data, size_t size);

} // namespace fz
