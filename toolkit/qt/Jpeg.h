#pragma once
#include <QByteArray>
#include <QImage>

namespace tk::qt {

// Decodes JPEG bytes with libjpeg. Anything that is not a picture it can
// read (empty, damaged, unsupported, absurdly large) gives a null image;
// libjpeg is never allowed to end the program or print.
QImage decodeJpeg(const QByteArray& jpeg);

} // namespace tk::qt
