#pragma once

#include <QByteArray>
#include <QDeadlineTimer>

#include <csignal>

#include <sys/types.h>

namespace huewright {

// Every helper Huewright starts (its clipboard keeper on X11, wl-copy on
// Wayland, the desktop's viewer for the help file) starts the same way; the
// two that keep the copied text after Huewright ends are fed the same way.

// Where the text travels: a socket pair, which no other user can read as they
// could a command line, and which can be written without SIGPIPE should the
// reader die. `childEnd` becomes the child's standard input; both ends are
// closed on exec and by the destructor.
class InputChannel {
public:
    InputChannel();
    InputChannel(const InputChannel&) = delete;
    InputChannel& operator=(const InputChannel&) = delete;
    ~InputChannel();

    bool IsOpen() const { return ourEnd >= 0; }
    int ChildEnd() const { return childEnd; }
    void CloseChildEnd();
    void CloseOurEnd();

    // Sends all of data before the deadline; false when it could not.
    bool SendAll(const QByteArray& data, const QDeadlineTimer& deadline) const;

private:
    int childEnd = -1;
    int ourEnd = -1;
};

// The signals a terminal sends to its foreground process group.
inline constexpr int kTerminalSignals[] = {SIGHUP, SIGINT, SIGQUIT};

// Starts `arguments` (the program's path first, then a null) without a shell,
// in a session and process group of its own (closing the terminal, Ctrl+C
// there or a signal to the caller's group does not reach it), in the root
// folder (it holds no folder of the user's busy), with every signal at its
// default action and none blocked but, where `terminalSignals` says so,
// kTerminalSignals (see below), and with `input` as its standard input
// (/dev/null when it is negative). It holds nothing else of its caller: its
// standard output and error are /dev/null and every other descriptor is
// closed, so that no one waiting for the end of the caller's output
// (`out=$(huewright)`, a launcher reading its log) waits for the helper's end
// as well.
//
// A hand-over helper starts as the program is ending, often just after a
// terminal's first SIGHUP: until its setsid it is still in the caller's
// process group, which the closing terminal signals again, and a signal
// taken then would end it before its exec. kHeldThroughExec keeps those
// signals blocked and pending through the exec: the keeper drops and
// unblocks them itself; wl-copy keeps them blocked, which only a signal
// aimed at it would notice.
enum class TerminalSignals { kUnblocked, kHeldThroughExec };

// `environment` is the helper's (null-terminated), or null for the caller's.
// Returns its process id, or 0.
pid_t StartDetached(const char* const* arguments, int input,
                    TerminalSignals terminalSignals,
                    const char* const* environment = nullptr);

// Starts a viewer as above, with /dev/null as its input, and reaps it when it
// ends, whether before or after the program. False when it could not start.
bool StartViewer(const char* const* arguments);

}  // namespace huewright
