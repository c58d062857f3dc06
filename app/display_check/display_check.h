#pragma once

#include <string_view>

namespace huewright {

// Decides, before any QGuiApplication exists, whether the program can open a
// window, so that a start without a usable display ends with one readable
// line instead of Qt's fatal error, abort and core dump.
//
// The libraries Qt itself connects with are asked, in the order Qt tries
// them: WAYLAND_DISPLAY through libwayland-client, then DISPLAY (or the
// -display argument) through libxcb, which also sees a server that refuses
// the connection, as one does that lacks the user's authorisation. A platform
// named in QT_QPA_PLATFORM or by -platform narrows the check to that one
// ("xcb" or "wayland"); any other platform, and WAYLAND_SOCKET, which only
// one connection may take, are left to Qt. Outside X11 and Wayland systems
// the answer is always yes.
//
// Otherwise writes one line to standard error and returns false; the caller
// then exits with status 1. Where no server answers (none set, none running,
// a DISPLAY that names none): "<program>: cannot open a display: set DISPLAY
// or WAYLAND_DISPLAY"; where the X server answers and refuses: "<program>:
// the X server at <display> refused the connection: <its reason>"; where it
// has no such screen: "<program>: the X server at <display> has no screen
// <number>".
bool CanOpenDisplay(std::string_view program, int argc, const char* const* argv);

}  // namespace huewright
