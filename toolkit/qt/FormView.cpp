#include "FormView.h"

#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>

#include "Binding.h"
#include "BindingMenu.h"
#include "WindowOwner.h"
#include "toolkit/Runtime.h"

namespace tk::qt {

namespace {
// The window that was active last among the program's own: a form is
// activated when the user moves to it from another of the program's windows,
// not when the program comes back from another application.
const FormView* lastActive = nullptr;
} // namespace

FormView::FormView(Form& form, QWidget* fallbackOwner)
    : form_(form)
    , fallbackOwner_(fallbackOwner)
    , client_(new QWidget(this))
{
    setObjectName(form_.name());
    if (fallbackOwner_)
        setWindowFlags(windowFlagsFor(shownTitleButtons_));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(client_);

    auto* bar = new QMenuBar(this);
    if (addMenuItems(form_, *bar, form_.runtime()) > 0) {
        menu_ = bar;
        layout->setMenuBar(menu_);
    } else {
        delete bar;
    }
    build(form_, *client_);
    changedConnection_ = form_.changed.connect([this] { refresh(); });
    refresh();
}

FormView::~FormView()
{
    form_.changed.disconnect(changedConnection_);
    if (lastActive == this)
        lastActive = nullptr;
}

QWidget* FormView::widgetOf(const Control& control) const
{
    auto it = widgets_.find(&control);
    return it == widgets_.end() ? nullptr : it->second;
}

void FormView::build(Control& parent, QWidget& parentWidget)
{
    for (Control* child : parent.children()) {
        QWidget* widget = createControlWidget(*child, parentWidget, form_.runtime());
        if (!widget)
            continue;
        widgets_[child] = widget;
        build(*child, *widget);
    }
}

void FormView::refresh()
{
    // show() and resize() send events that can lead back here (a resize
    // runs the form's OnResize).
    refresher_.run([this] { showModel(); });
}

void FormView::showModel()
{
    if (windowTitle() != form_.caption())
        setWindowTitle(form_.caption());
    if (!shownAppearance_ || !sameAppearance(*shownAppearance_, form_.appearance())) {
        Appearance a = form_.appearance();
        a.fontHeight = form_.designFontPixels();
        applyAppearance(*this, a, ColourRole::Window);
        QFont f = font();
        f.setFamily(QString::fromLatin1(FontFamily));
        setFont(f);
        shownAppearance_ = form_.appearance();
        shownMenuFont_ = -1;
    }
    if (menu_ && shownMenuFont_ != form_.menuFontHeight()) {
        QFont m = font();
        if (form_.menuFontHeight() > 0)
            m.setPixelSize(form_.menuFontHeight());
        menu_->setFont(m);
        for (QMenu* popup : menu_->findChildren<QMenu*>())
            popup->setFont(m);
        shownMenuFont_ = form_.menuFontHeight();
    }
    if (isEnabled() != form_.enabled())
        setEnabled(form_.enabled());
    if (shownTitleButtons_ != form_.titleButtons()) {
        // Changing the flags hides a shown window; it is shown again below.
        setWindowFlags(windowFlagsFor(form_.titleButtons()));
        shownTitleButtons_ = form_.titleButtons();
    }
    showGeometry();
    if (form_.visible() && !isVisible()) {
        if (form_.centred())
            moveToScreenCentre();
        shownMaximized_ = form_.maximized();
        if (form_.maximized())
            showMaximized();
        else
            show();
        raise();
        activateWindow();
    } else if (!form_.visible() && isVisible()) {
        hide();
        if (releaseWhenHidden_)
            destroy();
    } else if (isVisible() && shownMaximized_ != form_.maximized()) {
        // Only a change of the model's wish: the user may have restored
        // the window since.
        shownMaximized_ = form_.maximized();
        if (form_.maximized())
            showMaximized();
        else
            showNormal();
    }
}

void FormView::showGeometry()
{
    const Rect& r = form_.rect();
    const QPoint position(r.left, r.top);
    if (shownPosition_ != position) {
        move(position);
        shownPosition_ = position;
    }
    // A maximised window keeps the screen's size. Until the first resize the
    // widget has Qt's default size, which show() would replace.
    if (r.width <= 0 || r.height <= 0 || isMaximized())
        return;
    if (frameGeometry().size() == QSize(r.width, r.height) && testAttribute(Qt::WA_Resized))
        return;
    resizeOuter(QSize(r.width, r.height));
}

Qt::WindowFlags FormView::windowFlagsFor(bool titleButtons) const
{
    // Only a dialog's owner reaches the window manager. A dialog is not
    // minimised: it would vanish while the window under it waits for it.
    const Qt::WindowFlags type = fallbackOwner_ ? Qt::Dialog : Qt::Window;
    if (!titleButtons)
        return type | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (!fallbackOwner_)
        return type;
    return type | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
        | Qt::WindowCloseButtonHint;
}

void FormView::moveToScreenCentre()
{
    const QRect screenArea = screen()->availableGeometry();
    const Rect& r = form_.rect();
    const QSize outer = r.width > 0 && r.height > 0 ? QSize(r.width, r.height) : frameGeometry().size();
    move(screenArea.center() - QPoint(outer.width() / 2, outer.height() / 2));
}

void FormView::resizeOuter(const QSize& outer)
{
    // The model's size is the outer one; the frame's share is known once the
    // window is on the screen.
    const QSize frame = frameGeometry().size() - size();
    askedClientSize_ = QSize(std::max(1, outer.width() - frame.width()), std::max(1, outer.height() - frame.height()));
    resize(*askedClientSize_);
}

void FormView::closeEvent(QCloseEvent* event)
{
    // The form decides, and hides itself when it closes. A disabled window
    // (another screen is open over it) takes no close request.
    // The program is ending (its main window closed): the other windows go
    // without asking their forms, and Qt may close them all on the way out.
    if (form_.runtime().quitRequested()) {
        event->accept();
        return;
    }
    bool closed = false;
    if (form_.enabled())
        form_.runtime().deliver([this, &closed] { closed = form_.close(); });
    event->setAccepted(closed);
}

void FormView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (askedClientSize_ && size() == *askedClientSize_) {
        // Our own resize to the model's size. If the frame became known on
        // the way (the first show), the outer size is set again.
        const Rect& r = form_.rect();
        if (frameGeometry().size() != QSize(r.width, r.height) && r.width > 0 && r.height > 0)
            resizeOuter(QSize(r.width, r.height));
        return;
    }
    askedClientSize_.reset();
    const QSize outer = frameGeometry().size();
    form_.runtime().deliver([this, outer] { form_.resize(outer.width(), outer.height()); });
}

bool FormView::event(QEvent* event)
{
    // A window shown again is activated anew.
    if (event->type() == QEvent::Hide && lastActive == this)
        lastActive = nullptr;
    // The owner is chosen at each show, before the window manager sees the
    // window; not when the window manager shows it again (de-iconified).
    if (event->type() == QEvent::Show && !event->spontaneous() && fallbackOwner_)
        setOwner(*this, openerOf(*this, fallbackOwner_));
    if (event->type() == QEvent::WindowActivate && lastActive != this) {
        lastActive = this;
        form_.runtime().deliver([this] { form_.activate(); });
    }
    return QWidget::event(event);
}

} // namespace tk::qt
