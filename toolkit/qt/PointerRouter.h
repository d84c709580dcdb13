#pragma once
#include <QObject>
#include <QPoint>
#include <functional>

class QAbstractScrollArea;
class QWidget;

namespace tk {
class Control;
class Runtime;
} // namespace tk

namespace tk::qt {

class ControlBinding;

// Routes the pointer on a list or grid to its model, so that the program's
// handlers decide and the same logic runs headless on the models:
// - a press on a control that takes the pointer (Control::takesPointer) is
//   the model's mouseDown (its selection, OnMouseDown, an automatic drag);
//   Qt's own press handling does not run there;
// - a drag the model asked for starts once the pointer has moved
//   QApplication::startDragDistance() with the button held, and ends when
//   the button is released first;
// - a drag of the program arriving over the control asks the model
//   (dragOver) and drops on it (Runtime::dropOn).
// Every event runs at the event boundary through the binding.
class PointerRouter : public QObject {
public:
    // reportGeometry runs before a press so that the model knows where its
    // lines or cells are. toModel turns a point of the viewport into the
    // model's own, for a view laid out apart from its model.
    PointerRouter(ControlBinding& binding, Control& model, QAbstractScrollArea& area, Runtime& runtime,
        std::function<void()> reportGeometry = {}, std::function<QPoint(QPoint)> toModel = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool press(QEvent* event);
    bool move(QEvent* event);
    bool release(QEvent* event);
    QPoint modelPoint(QPoint at) const { return toModel_ ? toModel_(at) : at; }
    void startDrag();

    ControlBinding& binding_;
    Control& model_;
    QAbstractScrollArea& area_;
    QWidget* viewport_;
    Runtime& runtime_;
    std::function<void()> reportGeometry_;
    std::function<QPoint(QPoint)> toModel_;
    QPoint pressedAt_;
    bool pressed_ = false;
};

} // namespace tk::qt
