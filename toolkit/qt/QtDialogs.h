#pragma once
#include "toolkit/Dialogs.h"
#include "toolkit/qt/WindowOwner.h"

class QWidget;

namespace tk::qt {

// The program's dialogs: Qt's message boxes, input prompt and file dialogs.
// Each belongs to the active modal window, else to the active window if it
// takes input, else to the program's topmost window that does: never to
// nobody while a window of the program is shown, as a dialog of nobody can
// fall behind.
class QtDialogs : public Dialogs {
public:
    void message(const QString& text) override;
    void error(const QString& text) override;
    bool confirm(const QString& text) override;
    std::optional<QString> input(const QString& caption, const QString& prompt, const QString& defaultText) override;
    std::optional<QString> openFile(const FileDialogOptions& options) override;
    std::optional<QString> saveFile(const FileDialogOptions& options) override;

private:
    QWidget* owner() const;

    ActivationOrder activation_;
};

} // namespace tk::qt
