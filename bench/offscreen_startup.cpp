// Builds the main window through the program's own code and quits after its
// first paint; startup_bench times it from start to exit.
#include <QApplication>

#include <malloc.h>

#include "first_paint_quit.h"
#include "ui/font_configuration.h"
#include "ui/main_window_start.h"
#include "ui/pictures.h"

int main(int argc, char** argv) {
    mallopt(M_ARENA_MAX, 1);
    huewright::FontConfigurationPreload fonts;
    QCoreApplication::setApplicationName(QStringLiteral("HUEWRT"));
    QApplication application(argc, argv);
    QApplication::setWindowIcon(huewright::PaletteIcon());
    fonts.Wait();
    const auto window = huewright::StartMainWindow();
    QuitAfterFirstPaint quit;
    window->installEventFilter(&quit);
    window->show();
    return QApplication::exec();
}
