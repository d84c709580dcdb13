// The yardstick of scripts/measure.sh: the least a Qt Widgets program does
// to show a window with a title.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Kavaro minimal window"));
    window.show();
    return app.exec();
}
