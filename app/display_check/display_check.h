#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace huewright {

// Decides, before any QGuiApplication exists, whether the program can open a
// window, so that a start without a usable display ends with one readable
// line instead of Qt's fatal error, abort and core dump, or a hang.
//
// The platform list Qt will work through (-platform, QT_QPA_PLATFORM or Qt's
// own default, see RequestedPlatforms) is gone through in Qt's order: an X11
// entry asks DISPLAY (or the -display argument, as Qt reads it: see
// ReadToolkitArguments) through libxcb, which also
// sees a server that refuses the connection, and the screen asked for is
// checked against the server's; a Wayland entry asks the compositor through
// libwayland-client for one round trip, bounded to two seconds. Any other of
// Qt's platforms, and WAYLAND_SOCKET, which only one connection may take,
// are left to Qt; names no plugin carries are skipped, as Qt skips them.
// Where the entry that answers is not the list's first, the list is narrowed
// to that entry (in QT_QPA_PLATFORM, or in the -platform argument in argv),
// so that Qt neither waits on nor warns about the ones before it. Outside
// X11 and Wayland systems the answer is always yes.
//
// Otherwise writes one line to standard error and returns false; the caller
// then exits with status 1. Where no server answers (none set, none running,
// a DISPLAY that names none): "<program>: cannot open a display: set DISPLAY
// or WAYLAND_DISPLAY"; where the X server answers and refuses: "<program>:
// the X server at <display> refused the connection: <its reason>"; where it
// has no such screen: "<program>: the X server at <display> has no screen
// <number>"; where the compositor answers but offers none of what the
// toolkit needs to show a window: "<program>: the Wayland compositor at
// <name> offers no wl_compositor" (or wl_shm, or "no window shell
// (xdg_wm_base)"), and the next entry of the list is asked, as for one that
// does not answer; where the display is no name libxcb can parse (":0.abc", ":0."):
// "<program>: "<display>" is not a display name", and where its number lies
// beyond the int libxcb reads it into (":4294967438", which it would open as
// :142): the same, followed by ": its number is out of range"; where the compositor does not answer: "<program>: the Wayland
// compositor at <name> did not answer within 2 seconds"; where the list
// names nothing Qt has: "<program>: "<list>" names no platform: the
// platforms are xcb, wayland, ...".
bool CanOpenDisplay(std::string_view program, int argc, char** argv);

// The Wayland display (WAYLAND_DISPLAY, or wayland-0; "WAYLAND_SOCKET=<n>"
// for a socket handed over) of the entry the last CanOpenDisplay chose, where
// that entry is a Wayland one; nothing otherwise.
std::optional<std::string> ChosenWaylandCompositor();

}  // namespace huewright
