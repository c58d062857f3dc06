#pragma once

#include <memory>

#include "frm_main.h"

namespace huewright {

// The main window, built as the program starts it: with the windows' font
// made the application's first, and the toolkit's plugin search paused
// while the window is built (see startup_tuning.h).
// Call with the QApplication constructed and before the window is shown.
std::unique_ptr<FrmMain> StartMainWindow();

}  // namespace huewright
