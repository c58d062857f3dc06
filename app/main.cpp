#include <QApplication>

#include "app/display_check/display_check.h"
#include "app/platform_choice/platform_choice.h"
#include "ui/clipboard_keeper.h"
#include "ui/huewright_application.h"
#include "ui/main_window_start.h"
#include "ui/quit_on_signal.h"
#include "ui/wayland_clipboard_handover.h"

int main(int argc, char* argv[]) {
    // One plain line, rather than the toolkit's abort, where there is no display.
    if (!huewright::CanOpenDisplay("huewright", argc, argv)) {
        return 1;
    }
    // X11 where the session offers it, so that the windows can be placed.
    huewright::ApplyPreferredPlatform(argc, argv);
    huewright::HuewrightApplication application(argc, argv);
    const huewright::QuitOnSignal quitOnSignal;

    int status = 0;
    {
        const auto window = huewright::StartMainWindow();
        window->show();
        // Quit, closing the window, SIGTERM, SIGINT and SIGHUP end the event
        // loop here.
        status = QApplication::exec();
    }
    // The copied tag must outlive the program, and the exit must not wait on
    // a clipboard manager.
    huewright::HandClipboardToKeeper();
    huewright::HandClipboardToWlCopy();
    quitOnSignal.EndBySignalReceived();
    return status;
}
