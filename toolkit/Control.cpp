#include "Control.h"
#include "Failure.h"

namespace tk {

Control* Control::findChild(const QString& name) const
{
    for (Control* c : children_) {
        if (c->name() == name)
            return c;
        if (Control* found = c->findChild(name))
            return found;
    }
    return nullptr;
}

const QString& Memo::line(int i) const
{
    if (i < 0 || i >= lines_.size())
        throw IndexError::listIndex(i);
    return lines_[i];
}

void Memo::removeAt(int i)
{
    if (i < 0 || i >= lines_.size())
        throw IndexError::listIndex(i);
    lines_.removeAt(i);
    changed();
}

} // namespace tk
