/*
 * Every change of the text goes through setText, which applies the length limit and runs OnChange
 * only if the stored text differs.
 */
#include "Edit.h"

#include <algorithm>

namespace tk {

void Edit::setText(const QString& t)
{
    if (assign(text_, limited(t)))
        fire(OnChange);
}

void Edit::setMaxLength(int n)
{
    if (assign(maxLength_, std::max(0, n)))
        setText(text_);
}

QChar Edit::filterKey(QChar key)
{
    if (OnKeyPress)
        OnKeyPress(key);
    return key;
}

void Edit::keyPress(QChar key)
{
    key = filterKey(key);
    // A swallowed key is QChar(), U+0000, which is itself a control character and stops here too.
    if (readOnly_ || key.category() == QChar::Other_Control)
        return;
    setText(text_ + key);
}

} // namespace tk
