#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// The platform list the toolkit (Qt 6.4) will work through, and where it
// comes from: the last -platform argument, else a non-empty QT_QPA_PLATFORM,
// else the toolkit's own default, which tries Wayland first in a Wayland
// session (WAYLAND_DISPLAY set, or XDG_SESSION_TYPE=wayland) and X11 alone
// elsewhere.
struct PlatformRequest {
    enum class Source { Default, Environment, Argument };
    std::string list;
    Source source = Source::Default;
    // Where the -platform value sits in argv, for Source::Argument.
    int argumentIndex = -1;

    friend bool operator==(const PlatformRequest&, const PlatformRequest&) = default;
};
PlatformRequest RequestedPlatforms(const EnvironmentLookup& environment, int argc,
                                   const char* const* argv);
// The same without the arguments: QT_QPA_PLATFORM, else the toolkit's default.
PlatformRequest ListFromEnvironment(const EnvironmentLookup& environment);

// What Qt 6.4 takes from the arguments, read in its order: QGuiApplication
// first takes the options it reads a value for (-platform,
// -platformpluginpath, -platformtheme, -qwindowgeometry, -qwindowtitle,
// -qwindowicon, and -geometry, -title and -icon where the platform named so
// far starts with "xcb"), each with the next argument whatever it is; then
// the X11 plugin reads what is left for -display, -name and -visual, each
// with the next argument unless it is the last. So `-name -display :1`
// names the instance "-display", and `-qwindowtitle -display :1` titles the
// window "-display"; no display is named in either. The options read later
// (-style, -session, -stylesheet) take nothing from the X11 plugin.
struct ToolkitArguments {
    // Where the last -platform's value sits in argv; -1 for none.
    int platformIndex = -1;
    bool pluginPathNamed = false;
    // The value of the last -display the X11 plugin takes.
    std::optional<std::string> display;

    friend bool operator==(const ToolkitArguments&, const ToolkitArguments&) = default;
};
// `platform` is the name Qt holds before it reads the arguments:
// QT_QPA_PLATFORM, or its own default.
ToolkitArguments ReadToolkitArguments(std::string_view platform, int argc,
                                      const char* const* argv);

// How the display check treats an entry of the list.
enum class PlatformKind {
    X11,      // xcb: asked through libxcb
    Wayland,  // wayland, wayland-egl: asked through libwayland-client
    Other,    // one of the toolkit's other plugins (offscreen, vnc...): the toolkit's to judge
    Unknown,  // a name no plugin of the toolkit carries: the toolkit skips it
};

// One entry of a platform list ("xcb:option=1" in "wayland;xcb:option=1"):
// the plugin's name, which the toolkit matches without regard to case, and
// the entry's whole text, options included.
struct PlatformEntry {
    std::string name;
    std::string text;
    PlatformKind kind = PlatformKind::Unknown;

    friend bool operator==(const PlatformEntry&, const PlatformEntry&) = default;
};

// Splits a list the way the toolkit does: entries at ';', the name up to the
// first ':', empty entries and empty parts skipped, nothing trimmed (the
// toolkit finds no plugin " xcb"). With pluginPathSet (QT_PLUGIN_PATH,
// QT_QPA_PLATFORM_PLUGIN_PATH or -platformpluginpath given), a name the
// toolkit's own plugins do not carry is Other, not Unknown: a plugin there
// may carry it.
std::vector<PlatformEntry> PlatformEntries(std::string_view list, bool pluginPathSet);

// Whether a plugin directory besides the toolkit's own is named.
bool PluginPathSet(const EnvironmentLookup& environment, int argc, const char* const* argv);

// The names of the toolkit's own platform plugins, as Debian 12 ships them,
// for the line that refuses an unknown one: "xcb, wayland, ...".
std::string KnownPlatformNames();

// What asking one entry's display found.
struct PlatformReach {
    bool reached = false;
    // Why not, where that says more than "no server": a refusal, a missing
    // screen, a compositor that did not answer. Empty otherwise.
    std::string problem;
};

// The toolkit's choice among the entries, made ahead of it: the first entry
// that is Other or reached (reach is asked for X11 and Wayland entries only,
// in list order, and not past the one chosen). Nothing when none is; then
// line says why, in one line without the program's name: the first problem
// found, else "cannot open a display: set DISPLAY or WAYLAND_DISPLAY", or,
// where every entry is Unknown, that the list names no platform.
struct PlatformDecision {
    std::optional<std::size_t> chosen;
    std::string line;
};
PlatformDecision ChoosePlatform(const std::vector<PlatformEntry>& entries, std::string_view list,
                                const std::function<PlatformReach(const PlatformEntry&)>& reach);

}  // namespace huewright
