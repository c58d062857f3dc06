#pragma once

namespace huewright {

// Installs the accessible interfaces that Qt's own do not give the program,
// ahead of Qt's: a combo box named by its accessible name, which Qt 6's
// interface answers with the current text on Linux; the main window as a
// frame, where a plain top-level QWidget is a filler; and the application
// under the program's own name. Both windows call it; installing it again
// changes nothing.
void InstallAccessibleInterfaces();

}  // namespace huewright
