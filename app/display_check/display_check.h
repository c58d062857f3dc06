#pragma once

#include <string_view>

namespace huewright {

// Decides, before any QGuiApplication exists, whether the program can hope to
// open a window, so that a start without a display ends with one readable line
// instead of Qt's fatal error, abort and core dump.
//
// The way is clear when a platform is named (QT_QPA_PLATFORM, or -platform
// among the arguments: Qt is then left to judge), when WAYLAND_DISPLAY or
// WAYLAND_SOCKET leads to a compositor, or when DISPLAY leads to an X server
// that accepts a connection. A TCP display that neither accepts nor refuses
// within a short time counts as reachable: only a display known to be absent
// stops the start. Outside X11 and Wayland systems the answer is always yes.
//
// Otherwise writes "<program>: cannot open a display: set DISPLAY or
// WAYLAND_DISPLAY" and a line break to standard error and returns false; the
// caller then exits with status 1.
bool CanOpenDisplay(std::string_view program, int argc, const char* const* argv);

}  // namespace huewright
