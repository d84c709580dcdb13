// A core file that uses widgets: the layer check refuses it.
#include <QWidget>
#include <QtGui/QColor>
