/*
 * Constructs the main window and hands its ownership to the caller.
 */
#include "main_window_start.h"

#include "main_window_layout.h"
#include "ui/startup/startup_tuning.h"

namespace huewright {

std::unique_ptr<FrmMain> StartMainWindow() {
    WindowFontForApplication(MainWindowFont());
    // Named, so that it lasts until the return expression has built the window.
    const PluginSearchPause pause;
    return std::make_unique<FrmMain>();
}

}  // namespace huewright
