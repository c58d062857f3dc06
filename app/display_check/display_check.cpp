#include "display_check.h"

#include <cstdio>

#if defined(__unix__) && !defined(__APPLE__)
#define HUEWRIGHT_CHECK_DISPLAY 1
#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xcb/xcb.h>

#include "app/platform_choice/platform_choice.h"
#include "ui/wayland/bounded_round_trip.h"
#endif

namespace huewright {

#ifdef HUEWRIGHT_CHECK_DISPLAY
namespace {

using namespace std::chrono_literals;

// Long enough for a compositor busy starting up, short enough that a hung
// one does not look like a hung program.
constexpr auto kWaylandAnswer = 2s;

// What Qt 6.4's Wayland plugin needs to show the program's windows: it
// crashes where the compositor offers no wl_compositor (measured: SIGSEGV
// 60 ms after start), and draws the widgets into shared memory. Any of the
// shells its plugins speak will do.
constexpr std::array<std::string_view, 2> kNeededGlobals{"wl_compositor", "wl_shm"};
constexpr std::array<std::string_view, 3> kShellGlobals{"xdg_wm_base", "wl_shell",
                                                        "ivi_application"};

// The compositor chosen, by the name it was asked by.
std::optional<std::string>& ChosenCompositor() {
    static std::optional<std::string> chosen;
    return chosen;
}

void NoteGlobal(void* data, wl_registry*, std::uint32_t, const char* interface, std::uint32_t) {
    static_cast<std::set<std::string>*>(data)->insert(interface);
}

void IgnoreRemoval(void*, wl_registry*, std::uint32_t) {}

std::optional<std::string> Environment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::string(value);
}

// The screen text of an X display name, after the display number's '.';
// "0" where none is given.
std::string ScreenText(const std::string& display) {
    const std::size_t colon = display.rfind(':');
    const std::size_t dot = display.find('.', colon == std::string::npos ? 0 : colon + 1);
    return dot == std::string::npos ? "0" : display.substr(dot + 1);
}

// A number as libxcb 1.15 reads one, with strtoul: white space, a sign, then
// digits, up to the first other character. The value is exact up to `cap`,
// and only known to pass it beyond.
struct LibxcbNumber {
    bool negative = false;
    long long value = 0;
    bool beyondCap = false;
    std::size_t end = 0;  // where the digits stop
};

LibxcbNumber ReadLibxcbNumber(const std::string& text, std::size_t at, long long cap) {
    LibxcbNumber number;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) {
        ++at;
    }
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        number.negative = text[at] == '-';
        ++at;
    }
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0; ++at) {
        if (!number.beyondCap) {
            number.value = number.value * 10 + (text[at] - '0');
            number.beyondCap = number.value > cap;
        }
    }
    number.end = at;
    return number;
}

// Whether the screen text names one of the server's screens. libxcb 1.15
// reads it into an int, so that "-1" and "2147483648" come out negative and
// "4294967296" as 0, and refuses only a number past the last screen; Qt 6.4
// indexes its screens with a negative one and crashes.
bool ScreenExists(const std::string& text, int screens) {
    const LibxcbNumber screen = ReadLibxcbNumber(text, 0, screens - 1LL);
    return screen.end == text.size() && !screen.beyondCap && (!screen.negative || screen.value == 0);
}

// Whether the display number of a name libxcb can parse is the number
// libxcb 1.15 will use: it reads it into an int, so that ":4294967438" opens
// display 142 and ":-1" display -1.
bool DisplayNumberInRange(const std::string& display) {
    const std::size_t slash = display.rfind('/');
    const std::string name = slash == std::string::npos ? display : display.substr(slash + 1);
    const std::size_t colon = name.rfind(':');
    if (colon == std::string::npos) {
        return true;
    }
    const LibxcbNumber number =
        ReadLibxcbNumber(name, colon + 1, std::numeric_limits<int>::max());
    return !number.beyondCap && (!number.negative || number.value == 0);
}

std::string Trimmed(std::string text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.pop_back();
    }
    std::size_t start = 0;
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) {
        ++start;
    }
    return text.substr(start);
}

// Reached where the X server takes the connection and has the screen; else
// the line that says why not, or no line where no server answered at all.
//
// libxcb writes a server's reason for refusing straight to standard error,
// with no line break; a pipe in its place catches it for the program's one
// line. A reason is at most 255 bytes, well within what a pipe holds.
PlatformReach AskX11(const std::optional<std::string>& display) {
    if (!display) {
        return {};
    }
    const std::string named = "\"" + *display + "\" is not a display name";
    if (!DisplayNumberInRange(*display)) {
        return {false, named + ": its number is out of range"};
    }
    int caught[2] = {-1, -1};
    std::fflush(stderr);
    const int saved = ::pipe2(caught, O_CLOEXEC | O_NONBLOCK) == 0 ? ::dup(STDERR_FILENO) : -1;
    if (saved >= 0) {
        ::dup2(caught[1], STDERR_FILENO);
    }
    int screen = 0;
    xcb_connection_t* connection = xcb_connect(display->c_str(), &screen);
    const int error = xcb_connection_has_error(connection);
    const int screens = error == 0 ? xcb_setup_roots_length(xcb_get_setup(connection)) : 0;
    xcb_disconnect(connection);
    std::string reason;
    if (saved >= 0) {
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
        char buffer[256];
        for (ssize_t count; (count = ::read(caught[0], buffer, sizeof buffer)) > 0;) {
            reason.append(buffer, static_cast<std::size_t>(count));
        }
    }
    for (int end : caught) {
        if (end >= 0) {
            ::close(end);
        }
    }
    reason = Trimmed(reason);

    if (error == XCB_CONN_CLOSED_PARSE_ERR) {
        return {false, named};
    }
    const std::string server = "the X server at " + *display;
    if (error == XCB_CONN_CLOSED_INVALID_SCREEN ||
        (error == 0 && !ScreenExists(ScreenText(*display), screens))) {
        return {false, server + " has no screen " + Trimmed(ScreenText(*display))};
    }
    if (error == 0) {
        return {true, {}};
    }
    if (!reason.empty()) {
        return {false, server + " refused the connection: " + reason};
    }
    return {};
}

PlatformReach AskWayland() {
    // Only one connection may take a socket handed over this way.
    if (Environment("WAYLAND_SOCKET")) {
        return {true, {}};
    }
    const std::string name = Environment("WAYLAND_DISPLAY").value_or("wayland-0");
    // libwayland-client 1.21 finds a relative name only in an absolute
    // XDG_RUNTIME_DIR, and says so on standard error: a second line.
    if (!name.starts_with('/') && !Environment("XDG_RUNTIME_DIR").value_or("").starts_with('/')) {
        return {};
    }
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        return {};
    }
    std::set<std::string> globals;
    static const wl_registry_listener listener{&NoteGlobal, &IgnoreRemoval};
    wl_registry* registry = wl_display_get_registry(display);
    if (registry != nullptr) {
        wl_registry_add_listener(registry, &listener, &globals);
    }
    const bool answered = registry != nullptr && RoundTripWithin(display, kWaylandAnswer);
    if (registry != nullptr) {
        wl_registry_destroy(registry);
    }
    wl_display_disconnect(display);
    const std::string compositor = "the Wayland compositor at " + name;
    if (!answered) {
        return {false, compositor + " did not answer within " +
                           std::to_string(kWaylandAnswer.count()) + " seconds"};
    }
    for (const std::string_view needed : kNeededGlobals) {
        if (!globals.contains(std::string(needed))) {
            return {false, compositor + " offers no " + std::string(needed)};
        }
    }
    if (std::none_of(kShellGlobals.begin(), kShellGlobals.end(), [&globals](std::string_view shell) {
            return globals.contains(std::string(shell));
        })) {
        return {false, compositor + " offers no window shell (xdg_wm_base)"};
    }
    return {true, {}};
}

}  // namespace
#endif  // HUEWRIGHT_CHECK_DISPLAY

bool CanOpenDisplay(std::string_view program, int argc, char** argv) {
#ifdef HUEWRIGHT_CHECK_DISPLAY
    const EnvironmentLookup environment = &std::getenv;
    const PlatformRequest request = RequestedPlatforms(environment, argc, argv);
    const std::vector<PlatformEntry> entries =
        PlatformEntries(request.list, PluginPathSet(environment, argc, argv));

    // The display Qt's X11 plugin opens should this entry be the one taken:
    // the list is narrowed to it then, and which options take a value
    // depends on the platform named.
    const std::optional<std::string> displayVariable = Environment("DISPLAY");
    const auto displayFor = [&](std::size_t index) -> std::optional<std::string> {
        std::vector<const char*> arguments(argv, argv + argc);
        std::string platform = ListFromEnvironment(environment).list;
        if (index > 0 && request.source == PlatformRequest::Source::Argument) {
            arguments[static_cast<std::size_t>(request.argumentIndex)] = entries[index].text.c_str();
        } else if (index > 0) {
            platform = entries[index].text;
        }
        const ToolkitArguments read =
            ReadToolkitArguments(platform, argc, arguments.data());
        // libxcb reads an empty name as DISPLAY's.
        if (read.display && !read.display->empty()) {
            return read.display;
        }
        return displayVariable;
    };

    // The compositor is asked once, however many Wayland entries the list has.
    std::optional<PlatformReach> wayland;
    const PlatformDecision decision =
        ChoosePlatform(entries, request.list, [&](const PlatformEntry& entry) {
            if (entry.kind == PlatformKind::X11) {
                return AskX11(displayFor(static_cast<std::size_t>(&entry - entries.data())));
            }
            if (!wayland) {
                wayland = AskWayland();
            }
            return *wayland;
        });
    ChosenCompositor().reset();
    if (decision.chosen && entries[*decision.chosen].kind == PlatformKind::Wayland) {
        const std::optional<std::string> handed = Environment("WAYLAND_SOCKET");
        ChosenCompositor() = handed ? "WAYLAND_SOCKET=" + *handed
                                    : Environment("WAYLAND_DISPLAY").value_or("wayland-0");
    }
    if (!decision.chosen) {
        std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(program.size()), program.data(),
                     decision.line.c_str());
        return false;
    }
    if (*decision.chosen > 0) {
        // Outlives the check: argv then points into it for Qt.
        static std::string narrowed;
        narrowed = entries[*decision.chosen].text;
        if (request.source == PlatformRequest::Source::Argument) {
            argv[request.argumentIndex] = narrowed.data();
        } else {
            ::setenv("QT_QPA_PLATFORM", narrowed.c_str(), 1);
        }
    }
    return true;
#else
    (void)program;
    (void)argc;
    (void)argv;
    return true;
#endif
}

std::optional<std::string> ChosenWaylandCompositor() {
#ifdef HUEWRIGHT_CHECK_DISPLAY
    return ChosenCompositor();
#else
    return std::nullopt;
#endif
}

}  // namespace huewright
