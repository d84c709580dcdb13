#include "PointerRouter.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>

#include "Binding.h"
#include "toolkit/Runtime.h"

namespace tk::qt {

namespace {

// Marks a drag of this program; its source is the runtime's drag source.
const QString DragFormat = QStringLiteral("application/x-kavaro-control");

MouseButton buttonOf(Qt::MouseButton b)
{
    switch (b) {
    case Qt::RightButton:
        return MouseButton::Right;
    case Qt::MiddleButton:
        return MouseButton::Middle;
    default:
        return MouseButton::Left;
    }
}

ShiftState shiftOf(const QInputEvent& e, bool doubleClick)
{
    const Qt::KeyboardModifiers m = e.modifiers();
    return { m.testFlag(Qt::ShiftModifier), m.testFlag(Qt::ControlModifier), m.testFlag(Qt::AltModifier), doubleClick };
}

} // namespace

PointerRouter::PointerRouter(ControlBinding& binding, Control& model, QAbstractScrollArea& area, Runtime& runtime,
    std::function<void()> reportGeometry, std::function<QPoint(QPoint)> toModel)
    : QObject(&area)
    , binding_(binding)
    , model_(model)
    , area_(area)
    , viewport_(area.viewport())
    , runtime_(runtime)
    , reportGeometry_(std::move(reportGeometry))
    , toModel_(std::move(toModel))
{
    viewport_->setAcceptDrops(true);
    viewport_->installEventFilter(this);
}

bool PointerRouter::eventFilter(QObject* watched, QEvent* event)
{
    // Compared by the pointer kept: while the widget is being destroyed its
    // viewport still sends events, and the area is no scroll area any more.
    if (watched != viewport_)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return press(event);
    case QEvent::MouseMove:
        return move(event);
    case QEvent::MouseButtonRelease:
        return release(event);
    case QEvent::DragEnter: {
        auto* e = static_cast<QDragEnterEvent*>(event);
        // Taken whenever it is ours, so that each move asks the model anew.
        if (e->mimeData()->hasFormat(DragFormat) && runtime_.dragSource())
            e->acceptProposedAction();
        else
            e->ignore();
        return true;
    }
    case QEvent::DragMove: {
        auto* e = static_cast<QDragMoveEvent*>(event);
        Control* source = runtime_.dragSource();
        const QPoint at = modelPoint(e->position().toPoint());
        bool accept = false;
        if (source && e->mimeData()->hasFormat(DragFormat))
            binding_.runUserEvent([&] { accept = model_.dragOver(*source, at.x(), at.y()); });
        if (accept)
            e->acceptProposedAction();
        else
            e->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(event);
        const QPoint at = modelPoint(e->position().toPoint());
        if (runtime_.dragSource() && e->mimeData()->hasFormat(DragFormat)) {
            binding_.runUserEvent([&] { runtime_.dropOn(model_, at.x(), at.y()); });
            e->acceptProposedAction();
        }
        return true;
    }
    default:
        return false;
    }
}

bool PointerRouter::press(QEvent* event)
{
    if (!model_.takesPointer())
        return false;
    auto* e = static_cast<QMouseEvent*>(event);
    const bool doubleClick = event->type() == QEvent::MouseButtonDblClick;
    const QPoint at = modelPoint(e->position().toPoint());
    area_.setFocus(Qt::MouseFocusReason);
    if (reportGeometry_)
        reportGeometry_();
    runtime_.endDrag(); // a drag asked for earlier and never started
    binding_.runUserEvent([&] { model_.mouseDown(buttonOf(e->button()), shiftOf(*e, doubleClick), at.x(), at.y()); });
    pressed_ = e->button() == Qt::LeftButton && runtime_.dragSource() == &model_;
    pressedAt_ = e->position().toPoint();
    // The second press of a double click is a press and a double click.
    if (doubleClick && e->button() == Qt::LeftButton)
        binding_.runDoubleClick();
    return true;
}

bool PointerRouter::move(QEvent* event)
{
    if (!model_.takesPointer())
        return false;
    auto* e = static_cast<QMouseEvent*>(event);
    if (pressed_ && (e->buttons() & Qt::LeftButton)
        && (e->position().toPoint() - pressedAt_).manhattanLength() >= QApplication::startDragDistance()) {
        pressed_ = false;
        if (runtime_.dragSource() == &model_)
            startDrag();
    }
    return true;
}

bool PointerRouter::release(QEvent* event)
{
    if (!model_.takesPointer())
        return false;
    if (pressed_ && runtime_.dragSource() == &model_)
        runtime_.endDrag();
    pressed_ = false;
    // A drag ends in QDrag::exec, which takes the release: this one ended
    // no drag.
    auto* e = static_cast<QMouseEvent*>(event);
    const QPoint at = modelPoint(e->position().toPoint());
    binding_.runUserEvent([&] { model_.mouseUp(buttonOf(e->button()), shiftOf(*e, false), at.x(), at.y()); });
    return true;
}

void PointerRouter::startDrag()
{
    auto* drag = new QDrag(&area_);
    auto* data = new QMimeData;
    data->setData(DragFormat, QByteArray());
    drag->setMimeData(data);
    drag->exec(Qt::MoveAction); // runs until the drop or the release
    drag->deleteLater();
    runtime_.endDrag();
    binding_.refresh();
}

} // namespace tk::qt
