#include <QApplication>

#include <malloc.h>

#include "app/display_check/display_check.h"
#include "ui/clipboard_keeper.h"
#include "ui/font_configuration.h"
#include "ui/main_window_start.h"
#include "ui/pictures.h"

int main(int argc, char* argv[]) {
    // One plain line, rather than the toolkit's abort, where there is no display.
    if (!huewright::CanOpenDisplay("huewright", argc, argv)) {
        return 1;
    }
    // One heap for every thread: the font preload and the toolkit's X event
    // reader would each get an arena of their own for a few small blocks.
    mallopt(M_ARENA_MAX, 1);
    huewright::FontConfigurationPreload fonts;
    // Only the application name: a display name would be appended to every
    // window caption on X11.
    QCoreApplication::setApplicationName(QStringLiteral("HUEWRT"));
    QApplication application(argc, argv);
    QApplication::setWindowIcon(huewright::PaletteIcon());
    fonts.Wait();

    int status = 0;
    {
        const auto window = huewright::StartMainWindow();
        window->show();
        // Quit and closing the window both end the event loop here.
        status = QApplication::exec();
    }
    // The copied tag must outlive the program, and the exit must not wait on
    // a clipboard manager.
    huewright::HandClipboardToKeeper();
    return status;
}
