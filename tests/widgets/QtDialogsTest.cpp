// The program's own dialogs show data (names, paths) as plain text.
#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include "toolkit/qt/QtDialogs.h"

namespace {

// Checks the dialogs while they are open, although each dialog call blocks until the dialog ends.
// A timer is therefore set before the call; it fires inside the dialog's own event loop, notes
// texts and formats, and ends the dialog so that the call returns. The expectations come after
// that, on what was noted.
const QString markup = QStringLiteral("<b>Ib</b> & <i>Ulla</i>");

// Runs `look` on the dialog of type D once its event loop runs, then ends it.
template <class D> void whenShown(std::function<void(D&)> look)
{
    // A zero timer fires only once an event loop runs, so this must be called before the blocking
    // dialog call. The lambda keeps its own copy of look, since this function has returned by
    // then.
    QTimer::singleShot(0, [look] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<D*>(w); dialog && dialog->isVisible()) {
                // Looking comes before accepting, so a value typed into the dialog by look is the
                // one the call returns.
                look(*dialog);
                dialog->accept();
                return;
            }
        // With no dialog of type D, the test fails here, and whatever modal window is open gets
        // closed so that the blocked call can return.
        ADD_FAILURE() << "no dialog shown";
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
}

} // namespace

TEST(QtDialogs, MessagesAndPromptsShowTheirTextsPlain)
{
    tk::qt::QtDialogs dialogs;

    // Starts as something other than PlainText, so the check fails if the look never ran.
    Qt::TextFormat format = Qt::AutoText;
    QString text;
    whenShown<QMessageBox>([&](QMessageBox& box) {
        format = box.textFormat();
        text = box.text();
    });
    dialogs.error(markup);
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(text, markup);

    QList<Qt::TextFormat> labelFormats;
    whenShown<QInputDialog>([&](QInputDialog& dialog) {
        // A label's text() gives the source string whether or not it is drawn as markup, so the
        // format must be read too. The later comparison needs exactly one label with this text.
        for (QLabel* label : dialog.findChildren<QLabel*>())
            if (label->text() == markup)
                labelFormats << label->textFormat();
        dialog.setTextValue(QStringLiteral("3"));
    });
    EXPECT_EQ(dialogs.input(QStringLiteral("Resultat"), markup, QString()), QStringLiteral("3"));
    EXPECT_EQ(labelFormats, QList<Qt::TextFormat> { Qt::PlainText });
}

namespace {

// Gives the captions in sorted order, so the platform's button order does not matter. Mnemonic
// marks are removed: "&OK" becomes "OK". Hidden buttons and those with only an icon are left out.
QStringList buttonTexts(QWidget& dialog)
{
    QStringList texts;
    for (QAbstractButton* b : dialog.findChildren<QAbstractButton*>())
        if (b->isVisible() && !b->text().isEmpty())
            texts << b->text().remove(u'&');
    texts.sort();
    return texts;
}

} // namespace

// Qt's own texts are Danish, as the program is: a question's buttons, a
// prompt's, and the file dialog's.
TEST(QtDialogs, QtsOwnButtonsAndCaptionsAreDanish)
{
    tk::qt::QtDialogs dialogs;
    QStringList question, prompt, file;
    QString fileTypeLabel;
    whenShown<QMessageBox>([&](QMessageBox& box) { question = buttonTexts(box); });
    dialogs.confirm(QStringLiteral("Gå til hovedside?"));
    whenShown<QInputDialog>([&](QInputDialog& dialog) { prompt = buttonTexts(dialog); });
    dialogs.input(QStringLiteral("Resultat"), QStringLiteral("Antal set"), QString());
    // Not done with whenShown, which accepts: here the dialog is rejected, as no file is chosen.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QFileDialog*>(w); dialog && dialog->isVisible()) {
                file = buttonTexts(*dialog);
                // The bar keeps the texts of neighbouring labels apart, so a match cannot arise
                // across two of them.
                for (QLabel* label : dialog->findChildren<QLabel*>())
                    fileTypeLabel += label->text() + u'|';
                dialog->reject();
            }
    });
    tk::FileDialogOptions options;
    options.filter = QStringLiteral("SMF Spiller Fil|*.lsf");
    dialogs.openFile(options);
    EXPECT_EQ(question, QStringList({ "Annuller", "OK" }));
    EXPECT_EQ(prompt, QStringList({ "Annuller", "OK" }));
    // Only containment is checked, as a file dialog may have more buttons than these two.
    EXPECT_TRUE(file.contains(QStringLiteral("Annuller"))) << file.join(u',').toStdString();
    EXPECT_TRUE(file.contains(QStringLiteral("Åbn"))) << file.join(u',').toStdString();
    EXPECT_TRUE(fileTypeLabel.contains(QStringLiteral("Filnavn"))) << fileTypeLabel.toStdString();
}
