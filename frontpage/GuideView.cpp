#include "GuideView.h"

#include <QFile>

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
    resize(680, 760);
}

void GuideWindow::open()
{
    show();
    raise();
    activateWindow();
}

} // namespace kv
