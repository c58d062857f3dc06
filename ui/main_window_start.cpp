/*
 * Builds the main window, then warms its group-box picture.
 */
#include "main_window_start.h"

#include "startup_tuning.h"

namespace huewright {

std::unique_ptr<FrmMain> StartMainWindow() {
    // Held until return, so it spans the caching too.
    const PluginSearchPause pause;
    auto window = std::make_unique<FrmMain>();
    CacheGroupBoxPicture(*window);
    return window;
}

}  // namespace huewright
