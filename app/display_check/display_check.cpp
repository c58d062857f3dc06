#include "display_check.h"

#include <cstdio>

#if defined(__unix__) && !defined(__APPLE__)
#define HUEWRIGHT_CHECK_DISPLAY 1
#include <cstdlib>
#include <optional>
#include <string>

#include <fcntl.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xcb/xcb.h>
#endif

namespace huewright {

#ifdef HUEWRIGHT_CHECK_DISPLAY
namespace {

std::optional<std::string> Environment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0')
        return std::nullopt;
    return std::string(value);
}

bool WaylandAnswers() {
    wl_display* display = wl_display_connect(nullptr);
    if (display != nullptr)
        wl_display_disconnect(display);
    return display != nullptr;
}

// Nothing when the X server takes the connection; else the line that says
// why not, or an empty text where no server answered at all.
//
// libxcb writes a server's reason for refusing straight to standard error,
// with no line break; a pipe in its place catches it for the program's one
// line. A reason is at most 255 bytes, well within what a pipe holds.
std::optional<std::string> X11Problem(const std::string& display, const std::string& program) {
    int caught[2] = {-1, -1};
    std::fflush(stderr);
    const int saved = ::pipe2(caught, O_CLOEXEC | O_NONBLOCK) == 0 ? ::dup(STDERR_FILENO) : -1;
    if (saved >= 0)
        ::dup2(caught[1], STDERR_FILENO);
    int screen = 0;
    xcb_connection_t* connection = xcb_connect(display.c_str(), &screen);
    const int error = xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    std::string reason;
    if (saved >= 0) {
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
        char buffer[256];
        for (ssize_t count; (count = ::read(caught[0], buffer, sizeof buffer)) > 0;)
            reason.append(buffer, static_cast<std::size_t>(count));
    }
    for (int end : caught)
        if (end >= 0)
            ::close(end);
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' '))
        reason.pop_back();

    if (error == 0)
        return std::nullopt;
    if (error == XCB_CONN_CLOSED_INVALID_SCREEN)
        return program + ": the X server at " + display + " has no screen " +
               std::to_string(screen);
    if (!reason.empty())
        return program + ": the X server at " + display + " refused the connection: " + reason;
    return std::string();
}

}  // namespace
#endif  // HUEWRIGHT_CHECK_DISPLAY

bool CanOpenDisplay(std::string_view program, int argc, const char* const* argv) {
#ifdef HUEWRIGHT_CHECK_DISPLAY
    // Qt reads these two of its own options before it opens the platform.
    std::optional<std::string> platform = Environment("QT_QPA_PLATFORM");
    std::optional<std::string> display = Environment("DISPLAY");
    for (int i = 1; i + 1 < argc; ++i) {
        std::string_view argument = argv[i];
        if (argument.starts_with("--"))
            argument.remove_prefix(1);
        if (argument == "-platform")
            platform = std::string(argv[i + 1]);
        if (argument == "-display")
            display = std::string(argv[i + 1]);
    }
    // Qt takes a plugin's name up to its first option ("xcb:..."); a list of
    // plugins ("wayland;xcb") is left to Qt.
    const std::string plugin = platform ? platform->substr(0, platform->find(':')) : std::string();
    const bool x11Named = plugin == "xcb";
    const bool waylandNamed =
        plugin.starts_with("wayland") && plugin.find(';') == std::string::npos;
    if ((platform && !x11Named && !waylandNamed) || (!x11Named && Environment("WAYLAND_SOCKET")))
        return true;
    if (!x11Named && Environment("WAYLAND_DISPLAY") && WaylandAnswers())
        return true;

    const std::string name(program);
    std::string line = name + ": cannot open a display: set DISPLAY or WAYLAND_DISPLAY";
    if (!waylandNamed && display) {
        const auto problem = X11Problem(*display, name);
        if (!problem)
            return true;
        if (!problem->empty())
            line = *problem;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
    return false;
#else
    (void)program;
    (void)argc;
    (void)argv;
    return true;
#endif
}

}  // namespace huewright
