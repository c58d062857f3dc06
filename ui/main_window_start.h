#pragma once

#include <memory>

#include "frm_main.h"

namespace huewright {

// The main window, built as the program starts it: with the toolkit's
// plugin search paused while the window is built, so that Qt's style reads
// its own pictures without loading every image-format plugin installed.
// Call with the QApplication constructed and before the window is shown.
std::unique_ptr<FrmMain> StartMainWindow();

}  // namespace huewright
