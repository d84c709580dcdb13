// The yardstick of scripts/measure.sh: the least a Qt Widgets program does
// to show a window with a title and, given a size (WIDTHxHEIGHT), a line of
// text filling a window of that size: the same pixels and text drawing as
// the program's front page, nothing else. Without a size: a bare window.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Kavaro minimal window"));
    if (argc > 1) {
        const QStringList size = QString::fromLocal8Bit(argv[1]).split(u'x');
        window.setCentralWidget(new QLabel(QStringLiteral("Kavaro minimal window")));
        window.resize(size.value(0).toInt(), size.value(1).toInt());
    }
    window.show();
    return app.exec();
}
