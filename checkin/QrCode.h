#pragma once
#include <QString>
#include <vector>

namespace kv {

// A QR code as modules: size × size, true for dark, row by row. Empty when
// the text cannot be encoded.
struct QrCode {
    int size = 0;
    std::vector<bool> modules;
    bool dark(int x, int y) const { return modules[static_cast<size_t>(y * size + x)]; }
};

// The text (an address) in a QR code of medium error correction.
QrCode qrCodeOf(const QString& text);

} // namespace kv
