#include "KavaroLogo.h"

#include <QFile>

// Outside any namespace, as Qt's resource registration asks. The logo lives
// in a static library, whose resources are not registered by themselves.
static void registerLogoResource()
{
    Q_INIT_RESOURCE(logo);
}

namespace kv {

QByteArray kavaroLogoJpeg()
{
    registerLogoResource();
    QFile file(QStringLiteral(":/kavaro/logo.jpg"));
    if (!file.open(QIODevice::ReadOnly))
        return {}; // no picture rather than no program
    return file.readAll();
}

} // namespace kv
