#pragma once

class QCoreApplication;

namespace huewright {

// The name shells match a window to its desktop entry by.
inline constexpr char kDesktopFileName[] = "org.huewright.Huewright";

// On X11, gives every window the program creates the WM_CLASS
// "org.huewright.Huewright" (instance and class alike), before it is shown.
// Qt 6.4 takes WM_CLASS from the program's file name and the application
// name ("huewright", "HUEWRT") and ignores the desktop file name there, so
// shells could not match the windows to the desktop entry and its icon.
// Does nothing on other platforms.
void InstallX11WindowClass(QCoreApplication& application);

}  // namespace huewright
