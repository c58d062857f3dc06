/*
 * Builds the main window within the lifetime of a local pause object.
 */
#include "main_window_start.h"

#include "ui/startup/startup_tuning.h"

namespace huewright {

std::unique_ptr<FrmMain> StartMainWindow() {
    const PluginSearchPause pause;
    return std::make_unique<FrmMain>();
}

}  // namespace huewright
