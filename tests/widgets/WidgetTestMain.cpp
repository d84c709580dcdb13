// One QApplication for every widget test of this binary. Runs offscreen
// unless a platform is named.
#include <QApplication>
#include <gtest/gtest.h>

#include "toolkit/qt/Danish.h"

namespace {
QtMessageHandler standardHandler = nullptr;

// The offscreen platform tells of every window feature it lacks.
void quietPlatformNotes(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QStringLiteral("This plugin does not support")))
        return;
    if (standardHandler)
        standardHandler(type, context, message);
}
} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // As the program does: Qt's own texts in Danish.
    tk::qt::installDanishTranslation();
    standardHandler = qInstallMessageHandler(quietPlatformNotes);
    return RUN_ALL_TESTS();
}
