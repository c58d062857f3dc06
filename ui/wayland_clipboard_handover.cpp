#include "wayland_clipboard_handover.h"

#include <QApplication>
#include <QByteArray>
#include <QClipboard>
#include <QFile>
#include <QStandardPaths>
#include <QString>
#include <QWidget>

#include <wayland-client.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace huewright {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Bounds on the hand-over, so that Quit ends the program at once whatever
// wl-copy does: writing the text, then wl-copy's first process going to the
// background once it serves the selection.
constexpr auto kWriteWait = 300ms;
constexpr auto kServeWait = 400ms;

// The data-control protocols through which clipboard tools keep a selection
// alive: the wlroots one and its standard successor.
constexpr std::string_view kDataControlGlobals[] = {"zwlr_data_control_manager_v1",
                                                    "ext_data_control_manager_v1"};

void NoteGlobal(void* found, wl_registry*, std::uint32_t, const char* interface, std::uint32_t) {
    for (const std::string_view name : kDataControlGlobals) {
        if (name == interface)
            *static_cast<bool*>(found) = true;
    }
}

void IgnoreRemoval(void*, wl_registry*, std::uint32_t) {}

// Asked on a connection of its own: Qt 6.4 lends its Wayland display only
// through private interfaces. A socket handed over in WAYLAND_SOCKET serves
// one connection only, so there the answer is no.
bool CompositorOffersDataControl() {
    if (const char* socket = std::getenv("WAYLAND_SOCKET"); socket != nullptr && *socket != '\0')
        return false;
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr)
        return false;
    bool found = false;
    static const wl_registry_listener listener{&NoteGlobal, &IgnoreRemoval};
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &listener, &found);
    wl_display_roundtrip(display);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return found;
}

class Descriptor {
public:
    explicit Descriptor(int value = -1) : value(value) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { Close(); }
    int Get() const { return value; }
    void Close() {
        if (value >= 0)
            ::close(value);
        value = -1;
    }

private:
    int value;
};

// Starts wl-copy with the pipe's reading end as its standard input, nothing
// else of Huewright's, in a session of its own (closing the terminal does not
// take the tag with it), with default signal handling and the root folder as
// its working folder. Returns its process id, or 0.
pid_t StartWlCopy(const QByteArray& program, int input) {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, "/");
    sigset_t none;
    sigemptyset(&none);
    sigset_t handled;
    sigemptyset(&handled);
    for (const int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGCHLD})
        sigaddset(&handled, signal);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &handled);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    // The type is given, or wl-copy would guess it with other programs.
    const char* arguments[] = {program.constData(), "--type", "text/plain;charset=utf-8", nullptr};
    pid_t child = 0;
    const int error = posix_spawn(&child, program.constData(), &actions, &attributes,
                                  const_cast<char* const*>(arguments), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? child : 0;
}

// Writes all of data within the bound; wl-copy reads until the end of input.
bool WriteAll(int output, const QByteArray& data) {
    const auto deadline = Clock::now() + kWriteWait;
    qsizetype written = 0;
    while (written < data.size()) {
        const ssize_t count = ::write(output, data.constData() + written,
                                      static_cast<std::size_t>(data.size() - written));
        if (count > 0) {
            written += count;
            continue;
        }
        if (count < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left <= 0ms)
            return false;
        pollfd ready{output, POLLOUT, 0};
        ::poll(&ready, 1, static_cast<int>(left.count()));
    }
    return true;
}

// wl-copy's first process ends once its background copy serves the
// selection. Past the bound it is left to finish on its own.
void AwaitServing(pid_t child) {
    const auto deadline = Clock::now() + kServeWait;
    while (::waitpid(child, nullptr, WNOHANG) == 0) {
        if (Clock::now() >= deadline)
            return;
        std::this_thread::sleep_for(2ms);
    }
}

}  // namespace

void HandClipboardToWlCopy() {
    if (QGuiApplication::platformName() != QStringLiteral("wayland"))
        return;
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard->ownsClipboard())
        return;
    const QByteArray text = clipboard->text(QClipboard::Clipboard).toUtf8();
    if (text.isEmpty())
        return;
    const QString program = QStandardPaths::findExecutable(QStringLiteral("wl-copy"));
    if (program.isEmpty() || !CompositorOffersDataControl())
        return;

    for (QWidget* window : QApplication::topLevelWidgets())
        window->hide();

    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return;
    Descriptor input(ends[0]);
    Descriptor output(ends[1]);
    const pid_t child = StartWlCopy(QFile::encodeName(program), input.Get());
    input.Close();
    if (child == 0)
        return;
    ::fcntl(output.Get(), F_SETFL, O_NONBLOCK);
    // A signal for a reader that went away would end the program here.
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    const bool sent = WriteAll(output.Get(), text);
    if (!sent) {
        // Ended before its input is, so that no part of the text is served.
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    output.Close();
    std::signal(SIGPIPE, previous);
    if (sent)
        AwaitServing(child);
}

}  // namespace huewright
