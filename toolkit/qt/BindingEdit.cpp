// One-line edit boxes.
#include <QKeyEvent>
#include <QLineEdit>

#include "Binding.h"
#include "BindingKinds.h"
#include "toolkit/Edit.h"
#include "toolkit/Runtime.h"

namespace tk::qt {

namespace {

// The text is shown plain. Each character key goes through the model's
// OnKeyPress before the line edit sees it; what is then typed comes back
// through textEdited as the user's change of the text.
class EditBinding : public ControlBinding {
public:
    EditBinding(Edit& model, QLineEdit& widget, Runtime& runtime)
        : ControlBinding(model, widget, runtime, ColourRole::Base)
        , edit_(model)
        , view_(widget)
    {
        view_.installEventFilter(this);
        QObject::connect(&view_, &QLineEdit::textEdited, this,
            [this](const QString& text) { userChange([this, text] { edit_.setText(text); }); });
    }

private:
    void showModel() override
    {
        // Only what changed: setMaxLength sets the text again, which moves
        // the cursor to the end and drops the selection at every key press.
        if (view_.isReadOnly() != edit_.readOnly())
            view_.setReadOnly(edit_.readOnly());
        const int maxLength = edit_.maxLength() > 0 ? edit_.maxLength() : Unlimited;
        if (view_.maxLength() != maxLength)
            view_.setMaxLength(maxLength);
        // Untouched when equal, so a user's typing keeps its cursor.
        if (view_.text() != edit_.text())
            view_.setText(edit_.text());
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Ctrl and a letter is the window's shortcut (Ctrl+E, Ctrl+G ...),
        // not the line edit's Emacs-style cursor key, unless it is one of the
        // standard editing keys.
        if (watched == &view_ && event->type() == QEvent::ShortcutOverride
            && isWindowShortcut(*static_cast<QKeyEvent*>(event))) {
            event->ignore();
            return true;
        }
        if (watched == &view_ && event->type() == QEvent::KeyPress) {
            const QChar key = pressedKey(*static_cast<QKeyEvent*>(event));
            if (!key.isNull() && !passOn(key))
                return true; // swallowed, or typed as another key
        }
        return ControlBinding::eventFilter(watched, event);
    }

    static bool isWindowShortcut(const QKeyEvent& event)
    {
        if (event.modifiers() != Qt::ControlModifier || event.key() < Qt::Key_A || event.key() > Qt::Key_Z)
            return false;
        for (QKeySequence::StandardKey editing : { QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste,
                 QKeySequence::Undo, QKeySequence::Redo, QKeySequence::SelectAll })
            if (event.matches(editing))
                return false;
        return true;
    }

    // The character a key press types, Enter as '\r'; QChar() for keys that
    // type nothing or move the focus.
    static QChar pressedKey(const QKeyEvent& event)
    {
        switch (event.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return u'\r';
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return {};
        default:
            return event.text().size() == 1 ? event.text()[0] : QChar();
        }
    }

    // Runs OnKeyPress; returns whether the line edit may take the key as it
    // is. A key the handler changed is typed here; a swallowed one, or one
    // whose handler failed, is not typed at all.
    bool passOn(QChar pressed)
    {
        QChar key;
        userChange([this, pressed, &key] { key = edit_.filterKey(pressed); });
        if (key == pressed)
            return true;
        if (!key.isNull() && key.category() != QChar::Other_Control && !view_.isReadOnly())
            view_.insert(QString(key));
        return false;
    }

    static constexpr int Unlimited = 32767; // QLineEdit's own default
    Edit& edit_;
    QLineEdit& view_;
};

} // namespace

QWidget* createEdit(Edit& model, QWidget& parent, Runtime& runtime)
{
    auto* widget = new QLineEdit(&parent);
    (new EditBinding(model, *widget, runtime))->refresh();
    return widget;
}

} // namespace tk::qt
