#include "GuideView.h"

#include <QFile>
#include <QKeyEvent>

namespace kv {

QString guideMarkdown()
{
    QFile file(QStringLiteral(":/kavaro/vejledning.md"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

GuideWindow::GuideWindow()
{
    setObjectName(QStringLiteral("Vejledning"));
    // A dialog to the window manager, so that it keeps the window above the
    // front page it belongs to; not minimised, as it would vanish with it.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
        | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Kavaro – Vejledning"));
    setOpenExternalLinks(true);
    setMarkdown(guideMarkdown());
    // Room for the page beside it on a small screen; the guide scrolls.
    resize(680, 560);
}

void GuideWindow::keyPressEvent(QKeyEvent* event)
{
    // Closed with Escape, as help windows are.
    if (event->matches(QKeySequence::Cancel)) {
        close();
        return;
    }
    QTextBrowser::keyPressEvent(event);
}

void GuideWindow::open()
{
    show();
    raise();
    activateWindow();
}

} // namespace kv
