#pragma once
#include <QByteArray>

namespace kv {

// The program's logo as JPEG bytes, built into the program
// (frontpage/logo.jpg, drawn by scripts/draw-logo.sh).
QByteArray kavaroLogoJpeg();

} // namespace kv
