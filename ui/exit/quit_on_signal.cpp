#include "quit_on_signal.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <ctime>

#include <fcntl.h>
#include <pthread.h>
#include <sys/random.h>
#include <unistd.h>

namespace huewright {
namespace {

constexpr std::array<int, 3> kQuitSignals{SIGTERM, SIGINT, SIGHUP};

// Once the bound has passed, the timer fires again at this interval: a
// standard signal that is already pending when a timer expires is not sent
// again (Linux counts the expiry as an overrun), and one of a storm of
// signals from outside may be pending just then.
constexpr long kBoundRetryNanoseconds = 50'000'000;

// Only what a signal handler may touch. The toolkit runs threads of its own,
// any of which may take a signal sent to the process, so two handlers can run
// at once: the first signal is the one that swaps `received` from 0.
std::atomic<int> received{0};
static_assert(std::atomic<int>::is_always_lock_free, "used in a signal handler");
int writeEnd = -1;
// One timer per quit signal, sending that signal itself when the bound
// passes, so that the end comes by the first signal without taking over a
// signal of the program's such as SIGALRM. Made beforehand: timer_create may
// not be called in a handler, timer_settime may.
std::array<timer_t, kQuitSignals.size()> boundTimers{};
std::array<bool, kQuitSignals.size()> boundTimerMade{};
// What the bound's timers carry in their signals' si_value, drawn at random:
// any process of the user's may send a quit signal with si_code SI_TIMER
// (rt_sigqueueinfo allows every negative code), but not one carrying this.
std::uintptr_t boundToken = 0;

std::array<struct sigaction, kQuitSignals.size()> previous{};
std::array<bool, kQuitSignals.size()> installed{};

void EndNowBy(int number) {
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(number, &fallback, nullptr);
    // Blocked (as it is inside its handler), it is delivered, and its default
    // action ends the process, as soon as it is unblocked.
    std::raise(number);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, number);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
}

void OnQuitSignal(int number, siginfo_t* info, void*) {
    int first = 0;
    if (!received.compare_exchange_strong(first, number)) {
        // The bound's timer: the hand-over did not finish in time.
        if (number == first && info != nullptr && info->si_code == SI_TIMER &&
            reinterpret_cast<std::uintptr_t>(info->si_value.sival_ptr) == boundToken) {
            EndNowBy(number);
        }
        return;
    }
    const int savedErrno = errno;
    for (std::size_t i = 0; i < kQuitSignals.size(); ++i) {
        if (kQuitSignals[i] == number && boundTimerMade[i]) {
            const auto bound = std::chrono::nanoseconds(QuitOnSignal::kEndingBound).count();
            itimerspec when{};
            when.it_value.tv_sec = static_cast<time_t>(bound / 1'000'000'000);
            when.it_value.tv_nsec = static_cast<long>(bound % 1'000'000'000);
            when.it_interval.tv_nsec = kBoundRetryNanoseconds;
            timer_settime(boundTimers[i], 0, &when, nullptr);
        }
    }
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(writeEnd, &byte, 1);
    errno = savedErrno;
}

sigset_t QuitSignalSet() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : kQuitSignals) {
        sigaddset(&set, signal);
    }
    return set;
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

    // Never zero, so that a forged signal with no value is never the bound.
    // Without the kernel's random numbers, the clock's nanoseconds are still
    // beyond a sender's guess.
    if (boundToken == 0 &&
        ::getrandom(&boundToken, sizeof boundToken, GRND_NONBLOCK) != sizeof boundToken) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        boundToken = static_cast<std::uintptr_t>(now.tv_nsec) ^
                     (static_cast<std::uintptr_t>(now.tv_sec) << 32);
    }
    boundToken |= 1;

    struct sigaction action {};
    action.sa_sigaction = OnQuitSignal;
    action.sa_mask = QuitSignalSet();
    action.sa_flags = SA_RESTART | SA_SIGINFO;
    for (std::size_t i = 0; i < kQuitSignals.size(); ++i) {
        sigaction(kQuitSignals[i], nullptr, &previous[i]);
        if (previous[i].sa_handler == SIG_IGN) {
            continue;
        }
        sigevent event{};
        event.sigev_notify = SIGEV_SIGNAL;
        event.sigev_signo = kQuitSignals[i];
        event.sigev_value.sival_ptr = reinterpret_cast<void*>(boundToken);
        boundTimerMade[i] = timer_create(CLOCK_MONOTONIC, &event, &boundTimers[i]) == 0;
        installed[i] = sigaction(kQuitSignals[i], &action, nullptr) == 0;
    }
    // A launcher that blocked a quit signal passed the block on; the program
    // promises to end by these, so each it handles is unblocked, on this
    // thread, which then takes it (the toolkit's threads, started earlier,
    // keep it blocked). One pending since before is taken at once.
    sigset_t handled;
    sigemptyset(&handled);
    for (std::size_t i = 0; i < kQuitSignals.size(); ++i) {
        if (installed[i]) {
            sigaddset(&handled, kQuitSignals[i]);
        }
    }
    pthread_sigmask(SIG_UNBLOCK, &handled, nullptr);
}

QuitOnSignal::~QuitOnSignal() {
    // After a signal the process is ending by it, and the bound stays armed
    // until it has.
    if (received == 0) {
        const sigset_t quitSignals = QuitSignalSet();
        sigset_t before;
        pthread_sigmask(SIG_BLOCK, &quitSignals, &before);
        for (std::size_t i = 0; i < kQuitSignals.size(); ++i) {
            if (installed[i]) {
                sigaction(kQuitSignals[i], &previous[i], nullptr);
            }
            installed[i] = false;
            if (boundTimerMade[i]) {
                timer_delete(boundTimers[i]);
            }
            boundTimerMade[i] = false;
        }
        pthread_sigmask(SIG_SETMASK, &before, nullptr);
    }
    // No handler writes any more: only the first signal does.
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
    if (number != 0) {
        EndNowBy(number);
    }
}

void QuitOnSignal::Drain() {
    char bytes[16];
    while (::read(readEnd, bytes, sizeof bytes) > 0) {
    }
    QCoreApplication::quit();
}

}  // namespace huewright
