#pragma once
#include <QChar>
#include <functional>

#include "Control.h"

namespace tk {

// One-line edit box.
class Edit : public Control {
public:
    using Control::Control;

    const QString& text() const { return text_; }
    // A change from code runs OnChange just as a user's typing does.
    void setText(const QString& t);
    Handler OnChange;

    // Read-only: keys still reach OnKeyPress, nothing is typed.
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool r) { assign(readOnly_, r); }

    // The text never grows beyond maxLength characters (0 = no limit); a
    // lower limit cuts the text, which counts as a change.
    int maxLength() const { return maxLength_; }
    void setMaxLength(int n);

    // Runs for each character key before it reaches the text. Enter comes as
    // u'\r'. Setting the key to another character types that one instead;
    // setting it to QChar() swallows the key.
    std::function<void(QChar& key)> OnKeyPress;

    // The key OnKeyPress leaves to be typed; QChar() when swallowed.
    QChar filterKey(QChar key);
    // A user's key press at the end of the text: OnKeyPress first, then the
    // character is added unless it was swallowed, is a control character
    // (Enter among them) or the box is read-only.
    void keyPress(QChar key);

private:
    QString limited(const QString& t) const { return maxLength_ > 0 ? t.left(maxLength_) : t; }

    QString text_;
    bool readOnly_ = false;
    int maxLength_ = 0;
};

} // namespace tk
