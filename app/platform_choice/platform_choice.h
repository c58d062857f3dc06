#pragma once

#include <functional>
#include <optional>
#include <string>

namespace huewright {

// Looks an environment variable up; null when it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;

// Which of the toolkit's platforms the program asks for, decided before the
// toolkit starts.
//
// Only X11 lets a program place its windows and keep them at their fixed
// size: a Wayland compositor places windows itself and may tell any window
// to fill the screen. So where a session offers both, as Wayland sessions
// with XWayland do (DISPLAY and WAYLAND_DISPLAY or WAYLAND_SOCKET set), the
// answer is "xcb;wayland": X11 first, Wayland should the X server not
// answer. A platform the user names (QT_QPA_PLATFORM, or -platform among the
// arguments) stands, and so does the toolkit's own choice where only one of
// the two is offered: then the answer is nothing.
std::optional<std::string> PreferredPlatform(const EnvironmentLookup& environment, int argc,
                                             const char* const* argv);

// Puts PreferredPlatform into QT_QPA_PLATFORM, which the toolkit reads as it
// starts. It stays set, so that a program Huewright starts itself (the
// clipboard keeper) runs on the same platform.
void ApplyPreferredPlatform(int argc, const char* const* argv);

}  // namespace huewright
