#include <QLineEdit>
#include <QTest>

#include "BoundForm.h"
#include "toolkit/Failure.h"

// The handler sees every key, swallows 'x' and turns 'a' into 'A'.
class EditTyping : public BoundForm {
protected:
    QString keysSeen;
    int changes = 0;
    QLineEdit* line = nullptr;

    void SetUp() override
    {
        BoundForm::SetUp();
        form.edit.OnChange = [this] { ++changes; };
        form.edit.OnKeyPress = [this](QChar& key) {
            keysSeen += key;
            if (key == u'x')
                key = QChar();
            else if (key == u'a')
                key = u'A';
        };
        line = find<QLineEdit>("edit");
    }
};

TEST_F(EditTyping, EachKeyGoesThroughOnKeyPressBeforeItReachesTheText)
{
    QTest::keyClicks(line, QStringLiteral("bc"));
    EXPECT_EQ(keysSeen, QStringLiteral("bc"));
    EXPECT_EQ(form.edit.text(), QStringLiteral("bc"));
    EXPECT_EQ(changes, 2);

    QTest::keyClicks(line, QStringLiteral("axd"));
    EXPECT_EQ(keysSeen, QStringLiteral("bcaxd"));
    EXPECT_EQ(form.edit.text(), QStringLiteral("bcAd"));
    EXPECT_EQ(line->text(), QStringLiteral("bcAd"));
    EXPECT_EQ(changes, 4);

    // Enter arrives as '\r' and types nothing; other keys keep their work.
    QTest::keyClick(line, Qt::Key_Return);
    QTest::keyClick(line, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(keysSeen.right(2), QStringLiteral("\r\r"));
    EXPECT_EQ(form.edit.text(), QStringLiteral("bcAd"));
    QTest::keyClick(line, Qt::Key_Backspace);
    EXPECT_EQ(form.edit.text(), QStringLiteral("bcA"));
    EXPECT_EQ(changes, 5);
}

TEST_F(EditTyping, TheModelsTextAndFlagsShowInTheLineEdit)
{
    const QString markup = QStringLiteral("<b>Ib</b> & Ulla");
    form.edit.setText(markup);
    EXPECT_EQ(line->text(), markup);
    EXPECT_TRUE(keysSeen.isEmpty());

    // Enter clears the text from the handler; the line edit follows.
    form.edit.OnKeyPress = [this](QChar& key) {
        if (key == u'\r')
            form.edit.setText({});
    };
    QTest::keyClick(line, Qt::Key_Return);
    EXPECT_EQ(line->text(), QString());

    form.edit.setReadOnly(true);
    form.edit.setMaxLength(2);
    EXPECT_TRUE(line->isReadOnly());
    EXPECT_EQ(line->maxLength(), 2);
}

// Typing, selecting and deleting in the middle work as in any line edit:
// each key keeps the cursor where it is and a selection is replaced.
TEST_F(EditTyping, EditingInTheMiddleKeepsTheCursorAndReplacesASelection)
{
    form.edit.OnKeyPress = {};
    form.edit.setMaxLength(30);
    QTest::keyClicks(line, QStringLiteral("Søren Østergaard"));
    line->setCursorPosition(5); // after "Søren"
    QTest::keyClicks(line, QStringLiteral(" Bo"));
    EXPECT_EQ(form.edit.text(), QStringLiteral("Søren Bo Østergaard"));
    EXPECT_EQ(line->cursorPosition(), 8);
    QTest::keyClick(line, Qt::Key_Backspace);
    QTest::keyClick(line, Qt::Key_Backspace);
    QTest::keyClick(line, Qt::Key_Backspace);
    EXPECT_EQ(form.edit.text(), QStringLiteral("Søren Østergaard"));
    EXPECT_EQ(line->cursorPosition(), 5);
    // Select all and type: the new text replaces the old.
    line->selectAll();
    QTest::keyClicks(line, QStringLiteral("Ny"));
    EXPECT_EQ(form.edit.text(), QStringLiteral("Ny"));
    // A selection in the middle replaced by one key.
    form.edit.setText(QStringLiteral("Anne Mette"));
    line->setSelection(0, 4);
    QTest::keyClicks(line, QStringLiteral("Lise"));
    EXPECT_EQ(form.edit.text(), QStringLiteral("Lise Mette"));
    // The limit holds for typing.
    form.edit.setText(QString(29, u'a'));
    QTest::keyClicks(line, QStringLiteral("bcd"));
    EXPECT_EQ(form.edit.text().size(), 30);
}

TEST_F(EditTyping, AFailingKeyHandlerShowsOneErrorAndTypesNothing)
{
    form.edit.OnKeyPress = [](QChar& key) {
        if (key == u'q')
            throw tk::ConvertError::notAnInteger(QStringLiteral("q"));
    };
    dialogs.expectError();
    QTest::keyClicks(line, QStringLiteral("pq"));
    EXPECT_EQ(dialogs.texts(tk::ScriptedDialogs::Kind::Error).size(), 1);
    EXPECT_EQ(form.edit.text(), QStringLiteral("p"));
    EXPECT_EQ(line->text(), QStringLiteral("p"));
}
