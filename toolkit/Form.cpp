/*
 * Handles closing, opening from another form and resizing. An opener stays disabled while opener_
 * points to it; visibilityChanged releases it.
 */
#include "Form.h"

#include "Runtime.h"

namespace tk {

bool Form::close()
{
    bool canClose = true;
    if (OnCloseQuery)
        OnCloseQuery(canClose);
    if (!canClose)
        return false;
    fire(OnClose);
    // OnClose has run by now, so its handler still finds the window not yet hidden by this call.
    hide();
    if (mainWindow)
        runtime_.quit();
    return true;
}

void Form::showFrom(Form& opener)
{
    opener_ = &opener;
    opener.setEnabled(false);
    show();
}

void Form::visibilityChanged()
{
    if (visible() || !opener_)
        return;
    Form* opener = opener_;
    // Cleared before the opener is enabled, so a nested call finds nothing left to release.
    opener_ = nullptr;
    opener->setEnabled(true);
}

void Form::resize(int width, int height)
{
    Rect r = rect();
    if (r.width == width && r.height == height)
        return;
    r.width = width;
    r.height = height;
    setRect(r);
    fire(OnResize);
}

} // namespace tk
