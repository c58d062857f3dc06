// The floor's twin of offscreen_startup: one empty window, quit after its first paint.
#include <QApplication>
#include <QWidget>

#include "first_paint_quit.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(537, 320);
    QuitAfterFirstPaint quit;
    window.installEventFilter(&quit);
    window.show();
    return QApplication::exec();
}
