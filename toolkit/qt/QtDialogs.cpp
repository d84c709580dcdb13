/*
 * Shows modal message, confirmation, prompt and file dialogs and hands back the user's answer.
 * Each public call picks its owner window first, then blocks in exec() until the dialog closes.
 * Cancelling gives false or nullopt, so callers can tell it from an answer.
 */
#include "QtDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>

namespace tk::qt {

namespace {

QString title()
{
    return QApplication::applicationName();
}

// "SMF Spiller Fil|*.lsf" -> "SMF Spiller Fil (*.lsf)"
QString qtFilter(const QString& filter)
{
    // Label and pattern alternate: "A|*.a;*.b|B|*.c" becomes "A (*.a *.b);;B (*.c)". A last part
    // without a partner is dropped, and an empty filter gives an empty string.
    const QStringList parts = filter.split(u'|');
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        out << QStringLiteral("%1 (%2)").arg(parts[i], QString(parts[i + 1]).replace(u';', u' '));
    return out.join(QStringLiteral(";;"));
}

std::optional<QString> runFileDialog(QWidget* owner, const FileDialogOptions& o, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(owner, o.title, o.initialDir, qtFilter(o.filter));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // The dialog does not ask before returning the path of an existing file, so a save can name
    // one.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    // Qt appends this only to a typed name that has no suffix.
    dialog.setDefaultSuffix(o.defaultExtension);
    if (!o.fileName.isEmpty())
        dialog.selectFile(o.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

void plainBox(QWidget* owner, QMessageBox::Icon icon, const QString& text)
{
    QMessageBox box(icon, title(), text, QMessageBox::Ok, owner);
    // Under Qt's default format, text that looks like markup would be rendered as such.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace

QWidget* QtDialogs::owner() const
{
    // A disabled window waits for a window above it: the dialog goes above
    // that one.
    if (QWidget* active = activeProgramWindow(); active && active->isEnabled())
        return active;
    // Reached when no window is active or the active one is disabled; the result can be null.
    return activation_.topmost();
}

void QtDialogs::message(const QString& text)
{
    plainBox(owner(), QMessageBox::NoIcon, text);
}

void QtDialogs::error(const QString& text)
{
    plainBox(owner(), QMessageBox::Critical, text);
}

bool QtDialogs::confirm(const QString& text)
{
    QMessageBox box(QMessageBox::Question, title(), text, QMessageBox::Ok | QMessageBox::Cancel, owner());
    box.setTextFormat(Qt::PlainText);
    // Escape or closing the box counts as Cancel.
    return box.exec() == QMessageBox::Ok;
}

std::optional<QString> QtDialogs::input(const QString& caption, const QString& prompt, const QString& defaultText)
{
    QInputDialog dialog(owner());
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    // Prompts carry data (names): plain text, never markup.
    for (QLabel* label : dialog.findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // An accepted empty field returns an empty string, not nullopt.
    return dialog.textValue();
}

std::optional<QString> QtDialogs::openFile(const FileDialogOptions& o)
{
    return runFileDialog(owner(), o, QFileDialog::AcceptOpen);
}

std::optional<QString> QtDialogs::saveFile(const FileDialogOptions& o)
{
    return runFileDialog(owner(), o, QFileDialog::AcceptSave);
}

} // namespace tk::qt
