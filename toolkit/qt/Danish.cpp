#include "Danish.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace tk::qt {

bool installDanishTranslation()
{
    // One for the program's life: the application keeps a pointer to it.
    static QTranslator translator;
    if (!translator.isEmpty())
        return true;
    if (!translator.load(QStringLiteral("qtbase_da"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    return QCoreApplication::installTranslator(&translator);
}

} // namespace tk::qt
