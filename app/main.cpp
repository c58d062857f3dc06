#include <QApplication>

#include "app/display_check/display_check.h"
#include "app/display_check/toolkit_start_bound.h"
#include "app/platform_choice/platform_choice.h"
#include "ui/exit/hand_over_on_ending.h"
#include "ui/exit/quit_on_signal.h"
#include "ui/exit/wayland_clipboard_handover.h"
#include "ui/paste/bounded_paste.h"
#include "ui/startup/huewright_application.h"
#include "ui/windows/main_window_start.h"

int main(int argc, char* argv[]) {
    // X11 where the session offers it, so that the windows can be placed.
    huewright::ApplyPreferredPlatform(argc, argv);
    // One plain line, rather than the toolkit's abort or a hang, where no
    // platform of that choice can open a display.
    if (!huewright::CanOpenDisplay("huewright", argc, argv)) {
        return 1;
    }
    huewright::ToolkitStartBound startBound("huewright");
    huewright::HuewrightApplication application(argc, argv);
    const huewright::QuitOnSignal quitOnSignal;
    // A paste waiting for another program gives up at a quit signal, whose
    // hand-over of the clipboard has its own bound.
    huewright::BoundedPaste::StopWhen([&quitOnSignal] { return quitOnSignal.Received() != 0; });

    int status = 0;
    {
        const auto window = huewright::StartMainWindow();
        // The copied tag must outlive the program, and the exit must not wait
        // on a clipboard manager. On X11 it is handed over as Quit, closing
        // the window, SIGTERM, SIGINT, SIGHUP or the session's end begin to
        // end the event loop, with the windows still shown.
        huewright::HandOverOnEnding handOver(*window);
        window->show();
        startBound.Started();
        status = QApplication::exec();
        handOver.HandOverIfNotYet();
    }
    // On Wayland once the windows have gone (wayland_clipboard_handover.h
    // says why not before).
    huewright::HandClipboardToWlCopy();
    quitOnSignal.EndBySignalReceived();
    return status;
}
