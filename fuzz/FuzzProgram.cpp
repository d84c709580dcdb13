/*
 * Runs the whole program for one fuzz input, with a fresh working folder, a clock moved by hand
 * and dialog answers queued beforehand. A Folder comes first, since it becomes the current
 * directory and the Program takes its path from it. User actions pass through act, while timers
 * wait for the clock to be advanced, so start, openTeam, playRound and close each do both where
 * needed and belong in that order.
 */
#include "FuzzProgram.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdlib>

#include "engine/UKVMain.h"
#include "engine/UKVSettings.h"
#include "frontpage/UKVForside.h"
#include "register/UKVSpillere.h"
#include "toolkit/TextFile.h"

namespace fz {

namespace {

// In memory unless TMPDIR says otherwise: the program syncs each file it
// saves to disk, and that wait would be most of an input's time.
QString memoryFolderTemplate()
{
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    // An empty TMPDIR counts as unset here.
    const bool memory = qEnvironmentVariableIsEmpty("TMPDIR") && shm.isDir() && shm.isWritable();
    const QString base = memory ? shm.filePath() : QDir::tempPath();
    return base + QStringLiteral("/kavaro-fuzz-XXXXXX");
}

} // namespace

Folder::Folder()
    : dir_(memoryFolderTemplate())
    , oldCwd_(QDir::currentPath())
{
    if (!dir_.isValid() || !QDir::setCurrent(dir_.path()))
        std::abort(); // nothing can be fuzzed without a folder
}

Folder::~Folder()
{
    // Step out before dir_ goes and takes the directory with it; otherwise the process would stand
    // in a removed folder when the next input begins.
    QDir::setCurrent(oldCwd_);
}

QString Folder::path(const QString& name) const
{
    return dir_.filePath(name);
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        std::abort();
}

void writeBytes(const QString& path, const uint8_t* data, size_t size)
{
    writeBytes(path, QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
}

bool namesFileInFolder(const QString& file, int line)
{
    const QString name = tk::readTextLines(file).value(line);
    // A line past the end reads as empty and passes; "../x" fails on its slash, ".." by name.
    return !name.contains(u'/') && name != QStringLiteral(".") && name != QStringLiteral("..");
}

QByteArray smallTeam()
{
    // Name; shares of singles, doubles, mixed; partners; gender; rank; eight
    // result counts; three manual counts; the spare line.
    const char* const spillere[] = {
        "Dame1\r\n30\r\n40\r\n30\r\n2\r\n3\r\n2\r\n2\r\n",
        "Dame2\r\n30\r\n45\r\n25\r\n1\r\n4\r\n2\r\n1\r\n",
        "Herre1\r\n70\r\n25\r\n5\r\n4\r\n1\r\n1\r\n2\r\n",
        "Herre2\r\n30\r\n40\r\n30\r\n3\r\n2\r\n1\r\n1\r\n",
    };
    QByteArray out;
    for (const char* sp : spillere)
        out += QByteArray(sp) + QByteArray("0\r\n").repeated(8) + QByteArray("1\r\n").repeated(3) + "\r\n";
    // Twenty lines a player: eight from the table, eight zeros, three ones and an empty line, so
    // eighty in all.
    return out;
}

Program::Program(const Folder& folder)
{
    app = std::make_unique<kv::Kavaro>(clock, dialogs, folder.path(QStringLiteral("kavaro")));
    app->runtime.random().seed(12345);
}

Program::~Program() = default;

void Program::start()
{
    app->start();
    clock.advance(10); // TiStart, which seeds from the clock
    // TiStart has just replaced the constructor's seed; seeding again makes the same input draw
    // the same rounds.
    app->runtime.random().seed(12345);
    clock.advance(100); // TiOpen
    clock.advance(100); // tiFirstStart
}

kv::TFKVForside& Program::front()
{
    return *app->FKVForside;
}

kv::TFKVSpillere& Program::editor()
{
    return *app->FKVSpillere;
}

void Program::act(const std::function<void()>& action)
{
    app->runtime.deliver(action);
}

void Program::openTeam(const QString& file)
{
    // Queued before the click, because the dialog asks for its answer while the click runs.
    dialogs.expectOpenFile(file);
    act([&] { front().menuHentHold.click(); });
}

void Program::playRound()
{
    kv::TFKVForside& f = front();
    act([&] {
        for (const QString& navn : f.LBHerrer.items() + f.LBDamer.items())
            f.LBAktSpillere.add(navn);
        f.BtnGenerer.click();
    });
    clock.advance(1000); // the ranking timer
}

void Program::close()
{
    act([&] { front().close(); });
    clock.advance(200);
}

void runWithSettingsFile(const QString& fileName, const uint8_t* data, size_t size)
{
    const Folder folder;
    writeBytes(folder.path(fileName), data, size);
    const QString team = folder.path(QStringLiteral("Klub.lsf"));
    writeBytes(team, smallTeam());
    // Declared after folder, so it is destroyed first, while its working directory still exists.
    Program p(folder);
    p.start();
    p.openTeam(team);
    p.playRound();
    kv::TFKVSettings& settings = *p.app->FKVSettings;
    p.act([&] { settings.showFrom(p.front()); });
    p.act([&] { settings.btnClose.click(); });
    p.close();
}

} // namespace fz
