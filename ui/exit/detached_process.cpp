#include "detached_process.h"

#include <cerrno>
#include <csignal>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace huewright {

InputChannel::InputChannel() {
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        return;
    }
    childEnd = ends[0];
    ourEnd = ends[1];
    ::shutdown(childEnd, SHUT_WR);
}

InputChannel::~InputChannel() {
    CloseChildEnd();
    CloseOurEnd();
}

// Needed once the child runs: while this process holds a copy, the reader's death would not make a
// send fail. The -1 makes a repeated call harmless.
void InputChannel::CloseChildEnd() {
    if (childEnd >= 0) {
        ::close(childEnd);
    }
    childEnd = -1;
}

void InputChannel::CloseOurEnd() {
    if (ourEnd >= 0) {
        ::close(ourEnd);
    }
    ourEnd = -1;
}

bool InputChannel::SendAll(const QByteArray& data, const QDeadlineTimer& deadline) const {
    qsizetype sent = 0;
    while (sent < data.size()) {
        const ssize_t count =
            ::send(ourEnd, data.constData() + sent, static_cast<std::size_t>(data.size() - sent),
                   MSG_NOSIGNAL | MSG_DONTWAIT);
        if (count > 0) {
            sent += count;
            continue;
        }
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            return false;
        }
        // The socket's buffer is full, so wait for room. A deadline that never expires gives -1,
        // which poll takes as no limit; an interrupted poll goes round again with the time
        // recomputed.
        pollfd writable{ourEnd, POLLOUT, 0};
        const auto left = deadline.remainingTime();
        if (left == 0 || ::poll(&writable, 1, static_cast<int>(left)) == 0) {
            return false;
        }
    }
    return true;
}

pid_t StartDetached(const char* const* arguments, int input, TerminalSignals terminalSignals,
                    const char* const* environment) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (input >= 0) {
        posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // Whatever the caller's own starter left open without close-on-exec
    // (a shell's redirection, a launcher's log pipe) is closed too.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    posix_spawn_file_actions_addchdir_np(&actions, "/");

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Kept blocked through the exec where asked: the keeper was seen ended by
    // a closing terminal's second SIGHUP, before its exec, in 6 of 15 runs of
    // the terminal-closing test.
    sigset_t held;
    sigemptyset(&held);
    if (terminalSignals == TerminalSignals::kHeldThroughExec) {
        for (const int signal : kTerminalSignals) {
            sigaddset(&held, signal);
        }
    }
    posix_spawnattr_setsigmask(&attributes, &held);
    // Every signal, not only those that end processes: an ignored SIGUSR1 or
    // SIGALRM, say, is as much the caller's and not the helper's. glibc skips
    // the two that cannot be caught and its own internal ones.
    sigset_t every;
    sigfillset(&every);
    posix_spawnattr_setsigdefault(&attributes, &every);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t child = 0;
    const int failed = posix_spawn(
        &child, arguments[0], &actions, &attributes, const_cast<char* const*>(arguments),
        environment != nullptr ? const_cast<char* const*>(environment) : environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return failed == 0 ? child : 0;
}

bool StartViewer(const char* const* arguments) {
    const pid_t child = StartDetached(arguments, -1, TerminalSignals::kUnblocked);
    if (child == 0) {
        return false;
    }
    // Reaped as soon as it ends, so that no zombie of it stays while the
    // program runs; a viewer that outlives the program is its own.
    std::thread([child] {
        while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace huewright
