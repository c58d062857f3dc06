#pragma once

#include <QObject>

#include <chrono>

class QSocketNotifier;

namespace huewright {

// While it lives, SIGTERM, SIGINT and SIGHUP end the event loop as Quit does,
// so that what runs as the program ends (the clipboard's hand-over to the
// keeper, HandOverOnEnding) runs for them too. The handler only writes a byte to a pipe, whose other
// end a socket notifier reads on the window thread.
//
// Only the first signal counts: any number of them after it, of any of the
// three and at any moment, change nothing, so that the hand-over runs once
// and the program ends by the first. A terminal that closes sends two SIGHUPs
// (the shell's, then the kernel's when the shell exits), and a second signal
// that ended the program at once would lose the tag in the gap between them.
// Should the program not have ended by the first signal kEndingBound after it
// (a hand-over that cannot finish: a server that stopped answering), it ends
// by that signal then; only the bound's own timer counts as that, not a
// signal sent to look like one. A signal that was ignored when the program
// started (nohup, a shell's background job) stays ignored; one that was
// blocked (by a launcher) is unblocked on the thread that makes this.
//
// One at a time; made after the QCoreApplication.
class QuitOnSignal final : public QObject {
public:
    static constexpr std::chrono::milliseconds kEndingBound{2000};

    QuitOnSignal();
    ~QuitOnSignal() override;
    QuitOnSignal(const QuitOnSignal&) = delete;
    QuitOnSignal& operator=(const QuitOnSignal&) = delete;

    // The first signal received, or 0.
    int Received() const;

    // When a signal came, ends the process by the first one, so that its
    // sender (a shell reporting 128 + n, a session manager) sees it as the
    // cause; otherwise returns.
    void EndBySignalReceived() const;

private:
    void Drain();

    int readEnd = -1;
    QSocketNotifier* notifier = nullptr;
};

}  // namespace huewright
