/*
 * Turns a quit signal into an ordinary end of the event loop through a pipe: the handler writes,
 * the notifier wakes and Drain quits. The pipe is ready before any handler is installed, and
 * closed only after the handlers are gone, so the handler has a valid end to write to. The state
 * is global because a signal handler receives no object.
 */
#include "quit_on_signal.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace huewright {
namespace {

constexpr std::array<int, 3> kQuitSignals{SIGTERM, SIGINT, SIGHUP};

// Only what a signal handler may touch.
volatile std::sig_atomic_t received = 0;
int writeEnd = -1;

std::array<struct sigaction, kQuitSignals.size()> previous{};
std::array<bool, kQuitSignals.size()> installed{};

void OnQuitSignal(int number) {
    if (received != 0) {
        return;
    }
    received = number;
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    for (int signal : kQuitSignals) {
        sigaction(signal, &fallback, nullptr);
    }
    // The write may change errno under the code that was interrupted, so it is put back.
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(writeEnd, &byte, 1);
    errno = savedErrno;
}

}  // namespace

QuitOnSignal::QuitOnSignal() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    readEnd = ends[0];
    writeEnd = ends[1];
    received = 0;
    notifier = new QSocketNotifier(readEnd, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &QuitOnSignal::Drain);

    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : kQuitSignals) {
        // Blocks all three while the handler runs, so that one cannot interrupt another halfway.
        sigaddset(&action.sa_mask, signal);
    }
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kQuitSignals.size(); ++i) {
        sigaction(kQuitSignals[i], nullptr, &previous[i]);
        if (previous[i].sa_handler == SIG_IGN) {
            continue;
        }
        installed[i] = sigaction(kQuitSignals[i], &action, nullptr) == 0;
    }
}

QuitOnSignal::~QuitOnSignal() {
    for (std::size_t i = 0; i < kQuitSignals.size(); ++i) {
        // After a signal the default actions stay in place, so a second one still ends the
        // program.
        if (installed[i] && received == 0) {
            sigaction(kQuitSignals[i], &previous[i], nullptr);
        }
        installed[i] = false;
    }
    // Deleted before its descriptor is closed, so it does not watch a closed one.
    delete notifier;
    if (readEnd >= 0) {
        ::close(readEnd);
        ::close(writeEnd);
        writeEnd = -1;
    }
}

int QuitOnSignal::Received() const { return received; }

void QuitOnSignal::EndBySignalReceived() const {
    const int number = received;
    if (number == 0) {
        return;
    }
    // The default action ends the process without running destructors, so clean-up must come
    // before this call.
    std::signal(number, SIG_DFL);
    std::raise(number);
}

void QuitOnSignal::Drain() {
    char bytes[16];
    // The read end is non-blocking, so the loop stops once the pipe is empty.
    while (::read(readEnd, bytes, sizeof bytes) > 0) {
    }
    QCoreApplication::quit();
}

}  // namespace huewright
