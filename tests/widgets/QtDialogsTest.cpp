// The program's own dialogs show data (names, paths) as plain text.
#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include "toolkit/qt/QtDialogs.h"

namespace {

const QString markup = QStringLiteral("<b>Ib</b> & <i>Ulla</i>");

// Runs `look` on the dialog of type D once its event loop runs, then ends it.
template <class D> void whenShown(std::function<void(D&)> look)
{
    QTimer::singleShot(0, [look] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<D*>(w); dialog && dialog->isVisible()) {
                look(*dialog);
                dialog->accept();
                return;
            }
        ADD_FAILURE() << "no dialog shown";
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
}

} // namespace

TEST(QtDialogs, MessagesAndPromptsShowTheirTextsPlain)
{
    tk::qt::QtDialogs dialogs;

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
        for (QLabel* label : dialog.findChildren<QLabel*>())
            if (label->text() == markup)
                labelFormats << label->textFormat();
        dialog.setTextValue(QStringLiteral("3"));
    });
    EXPECT_EQ(dialogs.input(QStringLiteral("Resultat"), markup, QString()), QStringLiteral("3"));
    EXPECT_EQ(labelFormats, QList<Qt::TextFormat> { Qt::PlainText });
}
