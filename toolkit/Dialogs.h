#pragma once
#include <QString>
#include <optional>

namespace tk {

struct FileDialogOptions {
    QString title;
    QString filter; // "SMF Spiller Fil|*.lsf"
    QString defaultExtension; // "lsf"
    QString fileName; // preset name
    QString initialDir; // start folder
};

// Every question the program asks the user. The program shows Qt's dialogs;
// tests answer from a script. Timers keep firing while a dialog waits.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Plain message box with an OK button.
    virtual void message(const QString& text) = 0;
    // The standard error message of a failure caught at the event boundary.
    virtual void error(const QString& text) = 0;
    // Question with OK and Cancel: true for OK.
    virtual bool confirm(const QString& text) = 0;
    // One-line prompt: the text entered, or nothing on Cancel.
    virtual std::optional<QString> input(const QString& caption, const QString& prompt, const QString& defaultText) = 0;
    // Full path of the chosen file, or nothing on Cancel.
    virtual std::optional<QString> openFile(const FileDialogOptions& options) = 0;
    virtual std::optional<QString> saveFile(const FileDialogOptions& options) = 0;
};

} // namespace tk
