/*
 * Handles pointer input, drags, focus, name search and checked line access for the toolkit's
 * controls. Input reaches a control's own hook or attached handler. Drag and focus requests climb
 * to the root, which must be a Form for the runtime or form to hear of them.
 */
#include "Control.h"
#include "Failure.h"
#include "Form.h"
#include "Runtime.h"

namespace tk {

QString Button::markedCaption() const
{
    QString text = caption();
    // Doubling comes before the mark goes in, or the mark would be doubled too: "Gem & Luk" with L
    // gives "Gem && &Luk".
    text.replace(u'&', QStringLiteral("&&"));
    if (mnemonic_.isNull())
        return text;
    const qsizetype at = text.indexOf(mnemonic_, 0, Qt::CaseInsensitive);
    if (at >= 0)
        text.insert(at, u'&');
    return text;
}

Control* Control::findChild(const QString& name) const
{
    // Depth first: a match inside an earlier child wins over a later sibling.
    for (Control* c : children_) {
        if (c->name() == name)
            return c;
        if (Control* found = c->findChild(name))
            return found;
    }
    return nullptr;
}

Control& Control::root()
{
    Control* c = this;
    while (c->parent_)
        c = c->parent_;
    return *c;
}

void Control::mouseDown(MouseButton button, ShiftState shift, int x, int y)
{
    if (!enabled_)
        return; // a control that takes no input takes no press either
    pressed(button, shift, x, y);
    if (OnMouseDown)
        OnMouseDown(button, shift, x, y);
    // Read after the handler, so a drag mode it sets counts for this same press.
    if (button == MouseButton::Left && dragMode_ == DragMode::Automatic)
        beginDrag();
}

void Control::mouseUp(MouseButton button, ShiftState shift, int x, int y)
{
    if (enabled_)
        released(button, shift, x, y);
}

void Control::beginDrag()
{
    if (auto* form = dynamic_cast<Form*>(&root()))
        form->runtime().beginDrag(*this);
}

bool Control::dragOver(Control& source, int x, int y)
{
    if (!enabled_)
        return false;
    // Without a handler the drop is refused; a handler that leaves accept alone agrees.
    bool accept = static_cast<bool>(OnDragOver);
    if (OnDragOver)
        OnDragOver(source, x, y, accept);
    return accept;
}

void Control::dragDrop(Control& source, int x, int y)
{
    if (OnDragDrop)
        OnDragDrop(source, x, y);
}

void Control::setFocus()
{
    // The form records the focus before listeners of focusRequested run.
    if (auto* form = dynamic_cast<Form*>(&root()))
        form->setFocusedControl(this);
    focusRequested();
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
