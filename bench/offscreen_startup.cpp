// Builds the main window through the program's own code and quits after its
// first paint; startup_bench times it from start to exit.
#include <QApplication>

#include "first_paint_quit.h"
#include "ui/startup/huewright_application.h"
#include "ui/windows/main_window_start.h"

int main(int argc, char** argv) {
    huewright::HuewrightApplication application(argc, argv);
    const auto window = huewright::StartMainWindow();
    QuitAfterFirstPaint quit;
    window->installEventFilter(&quit);
    window->show();
    return QApplication::exec();
}
