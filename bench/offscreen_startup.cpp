// Builds the main window through the program's own code and quits after its
// first paint; startup_bench times it from start to exit.
#include <QApplication>

#include "first_paint_quit.h"
#include "ui/font_configuration.h"
#include "ui/frm_main.h"
#include "ui/pictures.h"

int main(int argc, char** argv) {
    huewright::FontConfigurationPreload fonts;
    QCoreApplication::setApplicationName(QStringLiteral("HUEWRT"));
    QApplication application(argc, argv);
    QApplication::setWindowIcon(huewright::PaletteIcon());
    fonts.Wait();
    huewright::FrmMain window;
    QuitAfterFirstPaint quit;
    window.installEventFilter(&quit);
    window.show();
    return QApplication::exec();
}
