#pragma once

#include <QObject>

class QSocketNotifier;

namespace huewright {

// While it lives, SIGTERM, SIGINT and SIGHUP end the event loop as Quit does,
// so that what runs after the loop (the clipboard's hand-over to the keeper)
// runs for them too. The handler only writes a byte to a pipe, whose other
// end a socket notifier reads on the window thread. The first signal also
// gives all three back their default action: a second one ends the program
// at once, even during the hand-over. A signal that was ignored when the
// program started (nohup, a shell's background job) stays ignored.
//
// One at a time; made after the QCoreApplication.
class QuitOnSignal final : public QObject {
public:
    QuitOnSignal();
    ~QuitOnSignal() override;
    QuitOnSignal(const QuitOnSignal&) = delete;
    QuitOnSignal& operator=(const QuitOnSignal&) = delete;

    // The signal that ended the loop, or 0.
    int Received() const;

    // When a signal ended the loop, ends the process by that signal, so that
    // its sender (a shell reporting 128 + n, a session manager) sees it as
    // the cause; otherwise returns.
    void EndBySignalReceived() const;

private:
    void Drain();

    int readEnd = -1;
    QSocketNotifier* notifier = nullptr;
};

}  // namespace huewright
