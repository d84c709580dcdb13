#include "Jpeg.h"

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE

#include <jpeglib.h>

namespace tk::qt {

namespace {

// A damaged header may claim any size; no real picture comes near this.
constexpr unsigned long MaxPixels = 100'000'000;

// libjpeg's default error handler ends the program; ours jumps back to
// decode() instead.
struct ErrorJump {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void jumpBack(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->jump, 1);
}

void stayQuiet(j_common_ptr) { }

// Everything that may fail runs here, after the setjmp. A failure jumps over
// the rest of this function, so nothing in it may need destroying: the
// image lives in the caller.
bool decode(jpeg_decompress_struct& info, ErrorJump& errors, const QByteArray& jpeg, QImage& image)
{
    if (setjmp(errors.jump))
        return false;
    jpeg_create_decompress(&info);
    jpeg_mem_src(
        &info, reinterpret_cast<const unsigned char*>(jpeg.constData()), static_cast<unsigned long>(jpeg.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK)
        return false;
    if (static_cast<unsigned long>(info.image_width) * info.image_height > MaxPixels)
        return false;
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if (info.output_components != 3)
        return false;
    image = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height), QImage::Format_RGB888);
    if (image.isNull())
        return false;
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

} // namespace

QImage decodeJpeg(const QByteArray& jpeg)
{
    if (jpeg.isEmpty())
        return {};
    jpeg_decompress_struct info {};
    ErrorJump errors {};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jumpBack;
    errors.manager.output_message = stayQuiet;
    QImage image;
    const bool ok = decode(info, errors, jpeg, image);
    jpeg_destroy_decompress(&info);
    return ok ? image : QImage();
}

} // namespace tk::qt
