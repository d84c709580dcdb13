/*
 * Encodes text as a QR code with libqrencode and copies it into one flag per module.
 */
#include "QrCode.h"

#include <memory>
#include <qrencode.h>

namespace kv {

QrCode qrCodeOf(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // The library allocates the code, so QRcode_free must release it; version 0 picks the smallest
    // size that fits.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString8bit(utf8.constData(), 0, QR_ECLEVEL_M), &QRcode_free);
    QrCode out;
    if (!code)
        return out;
    out.size = code->width;
    out.modules.resize(static_cast<size_t>(code->width) * static_cast<size_t>(code->width));
    for (size_t i = 0; i < out.modules.size(); ++i)
        out.modules[i] = (code->data[i] & 1) != 0; // the lowest bit is the module's colour
    return out;
}

} // namespace kv
