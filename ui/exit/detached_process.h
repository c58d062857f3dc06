#pragma once

#include <QByteArray>
#include <QDeadlineTimer>

#include <csignal>

#include <sys/types.h>

namespace huewright {

// The two programs that keep the copied text after Huewright ends (its
// clipboard keeper on X11, wl-copy on Wayland) start and are fed the same way.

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
// folder (it holds no folder of the user's busy), with the signals that end
// processes at their defaults, none blocked but kTerminalSignals (any of
// them sent to the caller's group as the child starts stays pending: the
// keeper drops those and unblocks them; wl-copy keeps them blocked, which
// only a signal aimed at it would notice), and with `input` as its standard
// input. It holds nothing else of its caller: its standard output
// and error are /dev/null and every other descriptor is closed, so that no
// one waiting for the end of the caller's output (`out=$(huewright)`, a
// launcher reading its log) waits for the helper's end as well.
// `environment` is the helper's (null-terminated), or null for the caller's.
// Returns its process id, or 0.
pid_t StartDetached(const char* const* arguments, int input,
                    const char* const* environment = nullptr);

}  // namespace huewright
