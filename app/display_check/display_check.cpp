#include "display_check.h"

#include <cstdio>

#if defined(__unix__) && !defined(__APPLE__)
#define HUEWRIGHT_CHECK_DISPLAY 1
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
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

// What a connection attempt tells about a server.
enum class Reach { Present, Absent, Unknown };

class Socket {
public:
    explicit Socket(int descriptor) : descriptor(descriptor) {}
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    ~Socket() {
        if (descriptor >= 0)
            ::close(descriptor);
    }
    int Descriptor() const { return descriptor; }

private:
    int descriptor;
};

// A missing socket file and a socket nobody listens on mean no server; any
// other failure (permissions, resources) proves nothing either way.
Reach FromConnectError(int error) {
    return error == ENOENT || error == ECONNREFUSED ? Reach::Absent : Reach::Unknown;
}

// path may start with a NUL byte, naming a socket in Linux's abstract namespace.
Reach ConnectLocal(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() > sizeof address.sun_path)
        return Reach::Unknown;
    std::memcpy(address.sun_path, path.data(), path.size());
    const Socket socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (socket.Descriptor() < 0)
        return Reach::Unknown;
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() +
                                               (path.front() == '\0' ? 0 : 1));
    if (::connect(socket.Descriptor(), reinterpret_cast<const sockaddr*>(&address), length) == 0)
        return Reach::Present;
    return FromConnectError(errno);
}

// A remote display gets a short, bounded try: one that neither answers nor
// refuses is left for Qt to wait on.
Reach ConnectTcp(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int lookup = ::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found);
    if (lookup == EAI_NONAME)
        return Reach::Absent;
    if (lookup != 0)
        return Reach::Unknown;
    Reach result = Reach::Absent;
    for (const addrinfo* entry = found; entry != nullptr && result != Reach::Present;
         entry = entry->ai_next) {
        const Socket socket(::socket(entry->ai_family, entry->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK,
                                     entry->ai_protocol));
        if (socket.Descriptor() < 0) {
            result = Reach::Unknown;
            continue;
        }
        int error = 0;
        if (::connect(socket.Descriptor(), entry->ai_addr, entry->ai_addrlen) != 0) {
            error = errno;
            if (error == EINPROGRESS) {
                pollfd waiting{socket.Descriptor(), POLLOUT, 0};
                constexpr int kTimeoutMs = 1000;
                if (::poll(&waiting, 1, kTimeoutMs) != 1) {
                    result = Reach::Unknown;
                    continue;
                }
                socklen_t size = sizeof error;
                ::getsockopt(socket.Descriptor(), SOL_SOCKET, SO_ERROR, &error, &size);
            }
        }
        if (error == 0)
            result = Reach::Present;
        else if (error != ECONNREFUSED && error != ENETUNREACH && error != EHOSTUNREACH)
            result = Reach::Unknown;
    }
    ::freeaddrinfo(found);
    return result;
}

// Reads DISPLAY the way libxcb does: [protocol/][host]:number[.screen]. An
// empty host or "unix" means this machine's socket, first in the abstract
// namespace, then in /tmp/.X11-unix; a host given by name is reached by TCP on
// port 6000 + number.
Reach ReachX11(const std::string& display) {
    const auto colon = display.rfind(':');
    if (colon == std::string::npos)
        return Reach::Absent;
    const std::string after = display.substr(colon + 1);
    const auto dot = after.find('.');
    const std::string number = after.substr(0, dot);
    const auto isDigits = [](const std::string& text) {
        return !text.empty() && text.size() <= 5 &&
               text.find_first_not_of("0123456789") == std::string::npos;
    };
    if (!isDigits(number) || (dot != std::string::npos && !isDigits(after.substr(dot + 1))))
        return Reach::Absent;

    std::string protocol;
    std::string host = display.substr(0, colon);
    if (const auto slash = host.find('/'); slash != std::string::npos && slash != 0) {
        protocol = host.substr(0, slash);
        host = host.substr(slash + 1);
    }
    if (!host.empty() && host.front() == '/')
        return ConnectLocal(host);
    if (host.empty() || host == "unix" || protocol == "unix") {
        const std::string path = "/tmp/.X11-unix/X" + number;
        const Reach abstract = ConnectLocal(std::string(1, '\0') + path);
        return abstract == Reach::Absent ? ConnectLocal(path) : abstract;
    }
    return ConnectTcp(host, 6000 + std::stoi(number));
}

Reach ReachWayland(const std::string& display) {
    if (display.front() == '/')
        return ConnectLocal(display);
    const auto runtimeDir = Environment("XDG_RUNTIME_DIR");
    if (!runtimeDir)
        return Reach::Absent;
    return ConnectLocal(*runtimeDir + "/" + display);
}

}  // namespace
#endif  // HUEWRIGHT_CHECK_DISPLAY

bool CanOpenDisplay(std::string_view program, int argc, const char* const* argv) {
#ifdef HUEWRIGHT_CHECK_DISPLAY
    // Qt reads these two of its own options before it opens the platform.
    std::optional<std::string> display = Environment("DISPLAY");
    for (int i = 1; i + 1 < argc; ++i) {
        std::string_view argument = argv[i];
        if (argument.starts_with("--"))
            argument.remove_prefix(1);
        if (argument == "-platform")
            return true;
        if (argument == "-display")
            display = std::string(argv[i + 1]);
    }
    if (Environment("QT_QPA_PLATFORM") || Environment("WAYLAND_SOCKET"))
        return true;

    const auto wayland = Environment("WAYLAND_DISPLAY");
    if (wayland && ReachWayland(*wayland) != Reach::Absent)
        return true;
    if (display && ReachX11(*display) != Reach::Absent)
        return true;

    std::fprintf(stderr, "%.*s: cannot open a display: set DISPLAY or WAYLAND_DISPLAY\n",
                 static_cast<int>(program.size()), program.data());
    return false;
#else
    (void)program;
    (void)argc;
    (void)argv;
    return true;
#endif
}

}  // namespace huewright
