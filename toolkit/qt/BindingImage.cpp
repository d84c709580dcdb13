// Picture controls.
#include <QPainter>
#include <QWidget>

#include "Binding.h"
#include "BindingKinds.h"
#include "Jpeg.h"
#include "toolkit/Image.h"

namespace tk::qt {

namespace {

// Paints the decoded picture where the model places it; nothing while there
// is no picture or it cannot be decoded.
class PictureWidget : public QWidget {
public:
    PictureWidget(const Image& model, QWidget* parent)
        : QWidget(parent)
        , model_(model)
    {
    }

    void setPicture(QImage picture)
    {
        picture_ = std::move(picture);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (picture_.isNull())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(model_.paintRect(picture_.size(), size()), picture_);
    }

private:
    const Image& model_;
    QImage picture_;
};

class ImageBinding : public ControlBinding {
public:
    ImageBinding(Image& model, PictureWidget& widget, Runtime& runtime)
        : ControlBinding(model, widget, runtime, ColourRole::Window)
        , image_(model)
        , view_(widget)
    {
    }

private:
    void showModel() override
    {
        // Decoded once per new picture, not on every change of the control.
        if (shownBytes_ != image_.picture()) {
            shownBytes_ = image_.picture();
            view_.setPicture(decodeJpeg(shownBytes_));
        } else {
            view_.update(); // the flags may have changed
        }
    }

    Image& image_;
    PictureWidget& view_;
    QByteArray shownBytes_; // empty: no picture, as at the start
};

} // namespace

QWidget* createImage(Image& model, QWidget& parent, Runtime& runtime)
{
    auto* widget = new PictureWidget(model, &parent);
    (new ImageBinding(model, *widget, runtime))->refresh();
    return widget;
}

} // namespace tk::qt
