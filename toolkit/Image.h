#pragma once
#include <QByteArray>
#include <QRect>
#include <QSize>

#include "Control.h"

namespace tk {

// A picture control. The picture is kept as its encoded JPEG bytes (empty =
// no picture); the views decode it.
class Image : public Control {
public:
    using Control::Control;

    const QByteArray& picture() const { return picture_; }
    void setPicture(const QByteArray& jpeg) { assign(picture_, jpeg); }

    // Stretched: sized to the control, keeping its proportions when
    // proportional. Not stretched: its own size at the top left.
    bool stretch() const { return stretch_; }
    void setStretch(bool s) { assign(stretch_, s); }
    bool proportional() const { return proportional_; }
    void setProportional(bool p) { assign(proportional_, p); }

    // Where a picture of `picture` size is painted in a control of `area`
    // size; proportional pictures are centred in the room left over.
    QRect paintRect(QSize picture, QSize area) const;

private:
    QByteArray picture_;
    bool stretch_ = true;
    bool proportional_ = true;
};

} // namespace tk
