#pragma once
#include <QStringList>
#include <deque>
#include <functional>

#include "Dialogs.h"

namespace tk {

// Dialogs for tests: each expected dialog is queued with its answer. A dialog
// nobody expected, or of another kind than expected, is recorded in
// unexpected() and answered with Cancel / OK; tests assert it stays empty.
// While a dialog "waits", an optional action runs (for instance advancing
// the virtual clock so that timers fire meanwhile).
class ScriptedDialogs : public Dialogs {
public:
    enum class Kind { Message, Error, Confirm, Input, OpenFile, SaveFile };

    struct Step {
        Kind kind;
        std::optional<QString> answer; // input text / file name; nothing = Cancel
        bool ok = true; // confirm
        std::function<void()> whileWaiting;
    };

    ScriptedDialogs& expectMessage(std::function<void()> whileWaiting = {});
    ScriptedDialogs& expectError(std::function<void()> whileWaiting = {});
    ScriptedDialogs& expectConfirm(bool ok, std::function<void()> whileWaiting = {});
    ScriptedDialogs& expectInput(std::optional<QString> answer, std::function<void()> whileWaiting = {});
    ScriptedDialogs& expectOpenFile(std::optional<QString> answer);
    ScriptedDialogs& expectSaveFile(std::optional<QString> answer);
    // A message (or error) with this text may come any number of times,
    // unqueued (for tests whose outcome is random).
    ScriptedDialogs& tolerateMessage(const QString& text) { return tolerate(Kind::Message, text); }
    ScriptedDialogs& tolerate(Kind kind, const QString& text);

    void message(const QString& text) override;
    void error(const QString& text) override;
    bool confirm(const QString& text) override;
    std::optional<QString> input(const QString& caption, const QString& prompt, const QString& defaultText) override;
    std::optional<QString> openFile(const FileDialogOptions& options) override;
    std::optional<QString> saveFile(const FileDialogOptions& options) override;

    // Texts of every dialog shown, in order ("message: ...", "error: ...").
    const QStringList& shown() const { return shown_; }
    QStringList texts(Kind kind) const;
    // Dialogs that came without being expected, or of the wrong kind.
    const QStringList& unexpected() const { return unexpected_; }
    bool allAnswered() const { return script_.empty(); }
    // The last options a file dialog was shown with.
    const FileDialogOptions& lastFileOptions() const { return lastFile_; }

private:
    std::optional<Step> take(Kind kind, const QString& text);
    std::deque<Step> script_;
    QStringList shown_;
    QList<std::pair<Kind, QString>> log_;
    QStringList unexpected_;
    QList<std::pair<Kind, QString>> tolerated_;
    FileDialogOptions lastFile_;
};

} // namespace tk
