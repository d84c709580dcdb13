#pragma once
#include "toolkit/Dialogs.h"

class QWidget;

namespace tk::qt {

// The program's dialogs: Qt's message boxes, input prompt and file dialogs.
class QtDialogs : public Dialogs {
public:
    void message(const QString& text) override;
    void error(const QString& text) override;
    bool confirm(const QString& text) override;
    std::optional<QString> input(const QString& caption, const QString& prompt, const QString& defaultText) override;
    std::optional<QString> openFile(const FileDialogOptions& options) override;
    std::optional<QString> saveFile(const FileDialogOptions& options) override;
};

} // namespace tk::qt
