// Labels, panels, buttons, check boxes and memos.
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextDocument>

#include "Binding.h"
#include "BindingKinds.h"

namespace tk::qt {

namespace {

// Captions are data (names, paths) shown as plain text, never as markup.
class LabelBinding : public ControlBinding {
public:
    // Serves panels as well as labels; createPanel differs only in how it sets up the widget.
    LabelBinding(Label& model, QLabel& widget, Runtime& runtime)
        : ControlBinding(model, widget, runtime, ColourRole::Window)
        , label_(model)
        , view_(widget)
    {
        view_.setTextFormat(Qt::PlainText);
        onDoubleClick([this] { label_.dblClick(); });
    }

private:
    void showModel() override
    {
        if (view_.text() != label_.caption())
            view_.setText(label_.caption());
    }
    Label& label_;
    QLabel& view_;
};

// Shows a button's caption and shortcut, and passes clicks to the model.
class ButtonBinding : public ControlBinding {
public:
    ButtonBinding(Button& model, QPushButton& widget, Runtime& runtime)
        : ControlBinding(model, widget, runtime, ColourRole::Button)
        , button_(model)
        , view_(widget)
    {
        QObject::connect(&view_, &QPushButton::clicked, this, [this] { userChange([this] { button_.click(); }); });
    }

private:
    void showModel() override
    {
        // A shortcut of its own replaces the one a '&' would give.
        const QString text = button_.shortcut().isEmpty() ? button_.markedCaption() : button_.caption();
        // The text goes first because QPushButton's setText replaces the shortcut with the text's
        // mnemonic; the wanted one is set after it. For example, "&Open" gives Alt+O unless the
        // model has a shortcut.
        if (view_.text() != text)
            view_.setText(text);
        // Without one, the '&' of the caption gives Alt and its letter.
        const QKeySequence keys = button_.shortcut().isEmpty()
            ? QKeySequence::mnemonic(text)
            : QKeySequence(button_.shortcut(), QKeySequence::PortableText);
        if (view_.shortcut() != keys)
            view_.setShortcut(keys);
    }
    Button& button_;
    QPushButton& view_;
};

class CheckBoxBinding : public ControlBinding {
public:
    CheckBoxBinding(CheckBox& model, QCheckBox& widget, Runtime& runtime)
        : ControlBinding(model, widget, runtime, ColourRole::Window)
        , check_(model)
        , view_(widget)
    {
        // Unlike clicked, toggled is also emitted when code changes the state, so the handler
        // carries the new state rather than flipping the model's.
        QObject::connect(
            &view_, &QCheckBox::toggled, this, [this](bool on) { userChange([this, on] { check_.setChecked(on); }); });
    }

private:
    void showModel() override
    {
        if (view_.text() != check_.caption())
            view_.setText(check_.caption());
        // Needs no comparison first: Qt emits nothing when the state stays the same.
        view_.setChecked(check_.checked());
    }
    CheckBox& check_;
    QCheckBox& view_;
};

// Binds a text view to a list of lines. Typing replaces all the model's lines, while a line added
// to the model takes the shorter path through append.
class MemoBinding : public ControlBinding {
public:
    MemoBinding(Memo& model, QPlainTextEdit& widget, Runtime& runtime)
        : ControlBinding(model, widget, runtime, ColourRole::Base)
        , memo_(model)
        , view_(widget)
    {
        QObject::connect(&view_, &QPlainTextEdit::textChanged, this, [this] {
            const QString text = view_.toPlainText();
            // Splitting an empty text would give one empty line, so it is turned into no lines at
            // all. "a" followed by a line break gives two lines, "a" and an empty one.
            userChange([this, text] { memo_.setLines(text.isEmpty() ? QStringList() : text.split(u'\n')); });
        });
        const int id = memo_.lineAdded.connect([this](const QString& line) { append(line); });
        // This signal is not a Qt one, so its id is kept for disconnecting. The lambda holds the
        // memo itself and uses no member of the binding.
        keepConnection([&memo = memo_, id] { memo.lineAdded.disconnect(id); });
    }

private:
    void showModel() override
    {
        view_.setReadOnly(memo_.readOnly());
        // Untouched when equal, so a user's typing keeps its cursor.
        const QString text = memo_.lines().join(u'\n');
        if (view_.toPlainText() != text)
            view_.setPlainText(text);
    }

    // A line added at the end, without showing the whole text again. An
    // empty view may stand for empty lines, which appending would lose.
    void append(const QString& line)
    {
        // Without this, textChanged would send the added line back to the model as if the user had
        // typed it.
        const QSignalBlocker block(&view_);
        // With the lines "" and "x" the view is still empty when "x" arrives; setting the joined
        // text shows both lines. This relies on the model holding the new line before it emits
        // lineAdded.
        if (view_.document()->isEmpty())
            view_.setPlainText(memo_.lines().join(u'\n'));
        else
            view_.appendPlainText(line);
    }
    Memo& memo_;
    QPlainTextEdit& view_;
};

} // namespace

QWidget* createLabel(Label& model, QWidget& parent, Runtime& runtime)
{
    auto* widget = new QLabel(&parent);
    // A QLabel centres its text vertically unless told otherwise.
    widget->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    (new LabelBinding(model, *widget, runtime))->refresh();
    return widget;
}

QWidget* createPanel(Panel& model, QWidget& parent, Runtime& runtime)
{
    auto* widget = new QLabel(&parent);
    widget->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // The caption's place is read once, here; a refresh updates the text but not the alignment.
    widget->setAlignment(model.captionAtTop() ? Qt::AlignHCenter | Qt::AlignTop : Qt::AlignCenter);
    if (model.captionAtTop())
        widget->setMargin(3);
    (new LabelBinding(model, *widget, runtime))->refresh();
    return widget;
}

QWidget* createButton(Button& model, QWidget& parent, Runtime& runtime)
{
    auto* widget = new QPushButton(&parent);
    // In a dialog Qt makes push buttons auto-default, so Enter could press one that merely has the
    // focus.
    widget->setAutoDefault(false);
    (new ButtonBinding(model, *widget, runtime))->refresh();
    return widget;
}

QWidget* createCheckBox(CheckBox& model, QWidget& parent, Runtime& runtime)
{
    auto* widget = new QCheckBox(&parent);
    (new CheckBoxBinding(model, *widget, runtime))->refresh();
    return widget;
}

// The first refresh fills the view from the model's lines, so the widget is returned already
// showing them.
QWidget* createMemo(Memo& model, QWidget& parent, Runtime& runtime)
{
    auto* widget = new QPlainTextEdit(&parent);
    (new MemoBinding(model, *widget, runtime))->refresh();
    return widget;
}

} // namespace tk::qt
