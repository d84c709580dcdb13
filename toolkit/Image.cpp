/*
 * Works out where a picture is painted, from the stretch and proportional settings.
 */
#include "Image.h"

namespace tk {

QRect Image::paintRect(QSize picture, QSize area) const
{
    if (picture.isEmpty())
        return {};
    if (!stretch_)
        return { QPoint(0, 0), picture };
    if (!proportional_)
        return { QPoint(0, 0), area };
    const QSize fitted = picture.scaled(area, Qt::KeepAspectRatio);
    // A 400x200 picture in a 100x100 area is fitted to 100x50 and placed at (0, 25).
    return { QPoint((area.width() - fitted.width()) / 2, (area.height() - fitted.height()) / 2), fitted };
}

} // namespace tk
