/*
 * Works out which platform Qt will start on, using the environment and argv before Qt reads
 * either. ListFromEnvironment gives a list, ReadToolkitArguments scans argv with that list in
 * hand, and RequestedPlatforms lets a -platform value replace it. PlatformEntries then splits the
 * list, and ChoosePlatform walks the entries, asking its reach callback about displays.
 * ApplyPreferredPlatform alone changes shared state: it sets QT_QPA_PLATFORM, and a request read
 * afterwards reports that value as Source::Environment, so it has to run before the list is read.
 */
#include "platform_choice.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

namespace huewright {
namespace {

// A variable set to nothing counts as not set, so an empty DISPLAY offers no X server here.
bool IsSet(const EnvironmentLookup& environment, const char* name) {
    const char* value = environment(name);
    return value != nullptr && *value != '\0';
}

// Qt takes an option with one dash or two.
std::string_view WithOneDash(std::string_view argument) {
    // Only one dash goes: "--platform" becomes "-platform", while "---platform" becomes
    // "--platform" and matches no option.
    if (argument.starts_with("--")) {
        argument.remove_prefix(1);
    }
    return argument;
}

// The platform plugins of Debian 12's Qt 6.4 packages (libqt6gui6,
// libqt6opengl6, qt6-qpa-plugins, qt6-wayland), by the keys they declare.
struct KnownPlatform {
    std::string_view name;
    PlatformKind kind;
};
// KnownPlatformNames prints the names in this order, so reordering the table changes the message
// users see.
constexpr std::array kKnownPlatforms{
    KnownPlatform{"xcb", PlatformKind::X11},
    KnownPlatform{"wayland", PlatformKind::Wayland},
    KnownPlatform{"wayland-egl", PlatformKind::Wayland},
    KnownPlatform{"eglfs", PlatformKind::Other},
    KnownPlatform{"linuxfb", PlatformKind::Other},
    KnownPlatform{"minimal", PlatformKind::Other},
    KnownPlatform{"minimalegl", PlatformKind::Other},
    KnownPlatform{"offscreen", PlatformKind::Other},
    KnownPlatform{"vkkhrdisplay", PlatformKind::Other},
    KnownPlatform{"vnc", PlatformKind::Other},
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        // std::tolower is undefined for negative values other than EOF, and a plain char may be
        // negative for bytes above 127, hence the casts.
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

PlatformKind KindOf(std::string_view name, bool pluginPathSet) {
    for (const KnownPlatform& known : kKnownPlatforms) {
        if (SameIgnoringCase(known.name, name)) {
            return known.kind;
        }
    }
    return pluginPathSet ? PlatformKind::Other : PlatformKind::Unknown;
}

}  // namespace

std::optional<std::string> PreferredPlatform(const EnvironmentLookup& environment, int argc,
                                             const char* const* argv) {
    // The source is compared, not the list: a QT_QPA_PLATFORM of "xcb" reads the same as the
    // default outside Wayland, yet it is the user's choice and stands.
    if (RequestedPlatforms(environment, argc, argv).source != PlatformRequest::Source::Default) {
        return std::nullopt;
    }
    const bool wayland =
        IsSet(environment, "WAYLAND_DISPLAY") || IsSet(environment, "WAYLAND_SOCKET");
    if (!wayland || !IsSet(environment, "DISPLAY")) {
        return std::nullopt;
    }
    return "xcb;wayland";
}

void ApplyPreferredPlatform(int argc, const char* const* argv) {
    const auto platform = PreferredPlatform(&std::getenv, argc, argv);
    // The overwrite flag matters for a QT_QPA_PLATFORM that is set but empty, which counts as
    // unset above; a non-empty one yields no platform here.
    if (platform) {
        ::setenv("QT_QPA_PLATFORM", platform->c_str(), 1);
    }
}

ToolkitArguments ReadToolkitArguments(std::string_view platform, int argc,
                                      const char* const* argv) {
    ToolkitArguments read;
    std::string named(platform);
    // QGuiApplication's pass, which leaves the rest to the plugin in order.
    std::vector<int> rest;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = WithOneDash(argv[i]);
        if (!argument.starts_with('-')) {
            rest.push_back(i);
            continue;
        }
        // Judged afresh for each option, since an earlier -platform may have changed the name.
        // Starting from "wayland;xcb", `-platform xcb -geometry 9x9` takes 9x9 as a value, but
        // with the two options swapped -geometry is left for the second pass.
        const bool xcbNamed = named.starts_with("xcb");
        const bool takesValue =
            argument == "-platformpluginpath" || argument == "-platform" ||
            argument == "-platformtheme" || argument == "-qwindowgeometry" ||
            argument == "-qwindowtitle" || argument == "-qwindowicon" ||
            (xcbNamed && (argument == "-geometry" || argument == "-title" || argument == "-icon"));
        if (!takesValue) {
            rest.push_back(i);
            continue;
        }
        ++i;
        // An option that ends the arguments has no value, so a trailing -platform leaves an
        // earlier platformIndex in place.
        if (i >= argc) {
            break;
        }
        if (argument == "-platform") {
            named = argv[i];
            read.platformIndex = i;
        } else if (argument == "-platformpluginpath") {
            read.pluginPathNamed = true;
        }
    }
    // The X11 plugin's pass, over what QGuiApplication left.
    for (std::size_t at = 0; at < rest.size(); ++at) {
        const std::string_view argument = WithOneDash(argv[rest[at]]);
        const bool last = at + 1 == rest.size();
        // The last argument can have no value after it; stopping here also keeps the ++at below
        // within rest.
        if (last) {
            break;
        }
        if (argument == "-display") {
            // The value is the next argument left over, not the next in argv: `-display -platform
            // xcb :1` leaves -display and :1, so the display is ":1".
            read.display = argv[rest[++at]];
        } else if (argument == "-name" || argument == "-visual") {
            ++at;
        }
    }
    return read;
}

// The list before the arguments are read.
PlatformRequest ListFromEnvironment(const EnvironmentLookup& environment) {
    if (IsSet(environment, "QT_QPA_PLATFORM")) {
        return {environment("QT_QPA_PLATFORM"), PlatformRequest::Source::Environment, -1};
    }
    // Measured with Qt 6.4.2: XDG_SESSION_TYPE=wayland alone makes Qt try
    // Wayland first (on wayland-0), and XDG_SESSION_TYPE=x11 does not keep
    // it from Wayland where WAYLAND_DISPLAY is set.
    const char* session = environment("XDG_SESSION_TYPE");
    const bool waylandSession = IsSet(environment, "WAYLAND_DISPLAY") ||
                                (session != nullptr && std::string_view(session) == "wayland");
    return {waylandSession ? "wayland;xcb" : "xcb", PlatformRequest::Source::Default, -1};
}

PlatformRequest RequestedPlatforms(const EnvironmentLookup& environment, int argc,
                                   const char* const* argv) {
    PlatformRequest request = ListFromEnvironment(environment);
    // The last -platform counts, read as Qt reads its arguments.
    const int index = ReadToolkitArguments(request.list, argc, argv).platformIndex;
    if (index >= 0) {
        request = {argv[index], PlatformRequest::Source::Argument, index};
    }
    return request;
}

std::vector<PlatformEntry> PlatformEntries(std::string_view list, bool pluginPathSet) {
    std::vector<PlatformEntry> entries;
    while (!list.empty()) {
        // Without a ';' find returns npos, which min turns into the rest of the list.
        // "wayland;xcb:a=1" first gives end 7 and leaves "xcb:a=1"; the second round takes all 7
        // characters and empties the list, ending the loop.
        const std::size_t end = std::min(list.find(';'), list.size());
        std::string_view text = list.substr(0, end);
        list.remove_prefix(std::min(end + 1, list.size()));
        std::string_view name = text;
        while (name.starts_with(':')) {
            name.remove_prefix(1);
        }
        name = name.substr(0, name.find(':'));
        // Nameless entries are dropped, so positions count kept entries only: in "xcb;;wayland",
        // wayland is entry 1.
        if (!name.empty()) {
            entries.push_back({std::string(name), std::string(text), KindOf(name, pluginPathSet)});
        }
    }
    return entries;
}

bool PluginPathSet(const EnvironmentLookup& environment, int argc, const char* const* argv) {
    // The starting list matters even here: with "xcb", `-geometry -platformpluginpath /p` swallows
    // the second option as a value, while with "wayland;xcb" it names a plugin path.
    if (ReadToolkitArguments(ListFromEnvironment(environment).list, argc, argv).pluginPathNamed) {
        return true;
    }
    return IsSet(environment, "QT_PLUGIN_PATH") ||
           IsSet(environment, "QT_QPA_PLATFORM_PLUGIN_PATH");
}

std::string KnownPlatformNames() {
    std::string names;
    for (const KnownPlatform& known : kKnownPlatforms) {
        names += names.empty() ? "" : ", ";
        names += known.name;
    }
    return names;
}

PlatformDecision ChoosePlatform(const std::vector<PlatformEntry>& entries, std::string_view list,
                                const std::function<PlatformReach(const PlatformEntry&)>& reach) {
    PlatformDecision decision;
    bool displayNamed = false;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const PlatformEntry& entry = entries[i];
        if (entry.kind == PlatformKind::Other) {
            // Returns a fresh decision, so a problem noted for an earlier entry is dropped once a
            // later one is chosen.
            return {i, {}};
        }
        if (entry.kind == PlatformKind::Unknown) {
            continue;
        }
        // Set before asking, so that a display that fails without a stated problem ends in "cannot
        // open a display" and not in "names no platform".
        displayNamed = true;
        const PlatformReach found = reach(entry);
        if (found.reached) {
            return {i, {}};
        }
        // The first stated problem is kept: if wayland reports a timeout and xcb then fails with
        // one of its own, the line tells of the timeout.
        if (decision.line.empty()) {
            decision.line = found.problem;
        }
    }
    // Also reached with no entries at all, as for a list of ";" alone.
    if (!displayNamed) {
        decision.line = "\"" + std::string(list) + "\" names no platform: the platforms are " +
                        KnownPlatformNames();
    } else if (decision.line.empty()) {
        decision.line = "cannot open a display: set DISPLAY or WAYLAND_DISPLAY";
    }
    return decision;
}

}  // namespace huewright
