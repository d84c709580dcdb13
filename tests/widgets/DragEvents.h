#pragma once
// What a drag of the program brings over a widget: the offscreen platform
// runs no drag and drop of its own, so tests send the events themselves.
#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

// Enter, move and, when the move was accepted, drop at `at`. Returns
// whether the target accepted.
inline bool dragOnto(QWidget* target, QPoint at)
{
    QMimeData data;
    data.setData(QStringLiteral("application/x-kavaro-control"), QByteArray());
    QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &move);
    if (!move.isAccepted())
        return false;
    QDropEvent drop(at, Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &drop);
    return true;
}
