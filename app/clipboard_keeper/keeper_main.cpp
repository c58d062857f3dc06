// huewright-clipboard-keeper [SECONDS] < LENGTH "\n" TEXT
//
// On X11 the clipboard's text lives in the program that copied it. Huewright
// starts this small process when it ends while it owns the clipboard, so that
// the copied tag can still be pasted after Quit. The text arrives on standard
// input, never on the command line, where every user of the machine could
// read it: its length in bytes in decimal digits, a line break, then the
// text, UTF-8. The program never sends more than a box holds, so a length
// above kLongestText, or a first line that is not a length, is refused
// before anything is taken for the text. Once it has checked that the
// display opens, the keeper reads all of it before the toolkit starts, and
// ends with status 1 and one line, touching nothing, when the input is
// refused or less or more arrives.
//
// It then puts the text on the CLIPBOARD selection as plain text and serves
// it until another program changes the clipboard, or until SECONDS have
// passed on the monotonic clock (an hour unless given), then ends at once,
// without waiting on a clipboard manager. One keeper at most stays: right
// after it took the clipboard a keeper asks the server whether the take-over
// held, and ends if another keeper or program came first; from then on the
// server tells it when it loses the clipboard. Between those events it
// sleeps: it asks the server for nothing else (no root window events, no word
// of PRIMARY). At its bound it gives the clipboard up and answers what was
// asked of it before it ends.
//
// Whoever starts it, it starts with every signal at its default action and
// none blocked, as the program starts it.

#include "app/display_check/display_check.h"
#include "ui/xcb/xcb_reply.h"

#include <QtGui/qguiapplication_platform.h>
#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QClipboard>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMimeData>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <optional>
#include <string>

#include <sys/timerfd.h>
#include <unistd.h>

namespace {

constexpr const char* kProgram = "huewright-clipboard-keeper";
constexpr int kDefaultSeconds = 60 * 60;
constexpr int kLongestSeconds = 24 * 60 * 60;
// The longest text the program hands over: a box holds 32,767 characters of
// at most 4 UTF-8 bytes each (128 KiB), and the tag is far shorter; the rest
// is a margin. Anything longer did not come from the program.
constexpr std::size_t kLongestText = std::size_t{256} * 1024;
// Digits in a length line, leading zeros included; more is not a length.
constexpr int kLongestLengthLine = 20;

// A whole number of seconds from 1 to a day, or 0 for anything else.
int ParseSeconds(const char* text) {
    int seconds = 0;
    const char* end = text + std::strlen(text);
    const auto [rest, error] = std::from_chars(text, end, seconds);
    if (error != std::errc() || rest != end || seconds < 1 || seconds > kLongestSeconds) {
        return 0;
    }
    return seconds;
}

// Reads count more bytes onto the end of text; false on an error or an early end.
bool ReadExactly(std::string& text, std::size_t count) {
    std::size_t done = text.size();
    text.resize(done + count);
    while (done < text.size()) {
        const ssize_t got = ::read(STDIN_FILENO, text.data() + done, text.size() - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(got);
    }
    return true;
}

enum class LengthLine { kRead, kNotALength, kTooLong, kCut };

// Reads the first line a byte at a time, so that nothing after it is taken
// before it is judged, and stops at the first byte that decides: a byte that
// is not a digit, or a value past kLongestText.
LengthLine ReadLengthLine(std::size_t& length) {
    std::uint64_t value = 0;
    int digits = 0;
    for (;;) {
        char byte = 0;
        const ssize_t got = ::read(STDIN_FILENO, &byte, 1);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got != 1) {
            return LengthLine::kCut;
        }
        if (byte == '\n') {
            break;
        }
        if (byte < '0' || byte > '9' || ++digits > kLongestLengthLine) {
            return LengthLine::kNotALength;
        }
        value = value * 10 + static_cast<std::uint64_t>(byte - '0');
        if (value > kLongestText) {
            return LengthLine::kTooLong;
        }
    }
    if (value == 0) {
        return LengthLine::kNotALength;
    }
    length = static_cast<std::size_t>(value);
    return LengthLine::kRead;
}

// The whole text from standard input, or nothing, with the one line that
// says why, when it was refused or did not all arrive.
std::optional<QString> ReadText() {
    std::size_t length = 0;
    switch (ReadLengthLine(length)) {
    case LengthLine::kRead:
        break;
    case LengthLine::kNotALength:
        std::fprintf(stderr,
                     "%s: the first line is not a length of 1 to %zu bytes in decimal digits\n",
                     kProgram, kLongestText);
        return std::nullopt;
    case LengthLine::kTooLong:
        std::fprintf(stderr,
                     "%s: the text is longer than the %zu bytes Huewright ever hands over\n",
                     kProgram, kLongestText);
        return std::nullopt;
    case LengthLine::kCut:
        std::fprintf(stderr, "%s: the text did not arrive whole on standard input\n", kProgram);
        return std::nullopt;
    }
    std::string text;
    if (!ReadExactly(text, length)) {
        std::fprintf(stderr, "%s: the text did not arrive whole on standard input\n", kProgram);
        return std::nullopt;
    }
    // The program writes the text's exact length: more after it means the
    // input is not the program's, and no part of it is served.
    char extra = 0;
    ssize_t more = 0;
    do {
        more = ::read(STDIN_FILENO, &extra, 1);
    } while (more < 0 && errno == EINTR);
    if (more != 0) {
        std::fprintf(stderr, "%s: the input goes on past the length on its first line\n", kProgram);
        return std::nullopt;
    }
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The keeper takes over the clipboard only while it is empty or still holds
// the text: if another program has copied since Huewright did, its copy stays.
// Qt 6.4 drops one NUL from the end of a text it reads from another owner
// (QXcbMime's conversion of text/plain), so a text that ends in NUL, as a
// paste can leave in a box, is compared as Qt reads it; without this the
// keeper refused the very text the program served.
bool MayTakeOver(QClipboard& clipboard, const QString& text) {
    const QMimeData* current = clipboard.mimeData(QClipboard::Clipboard);
    if (current == nullptr || current->formats().isEmpty()) {
        return true;
    }
    if (!current->hasText()) {
        return false;
    }
    const QString served = current->text();
    return served == text || (text.endsWith(QChar(0)) && served == text.chopped(1));
}

// Asks the X server itself. QClipboard::ownsClipboard() answers from Qt's own
// record, which says yes after a take-over that the server ignored because
// another keeper's came first.
bool OwnsClipboard(xcb_connection_t* connection, xcb_atom_t clipboard) {
    const huewright::XcbReply<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, clipboard), nullptr));
    if (!owner) {
        return false;
    }
    // Every window a client creates has an id from the range the server gave
    // that client's connection.
    const xcb_setup_t* setup = xcb_get_setup(connection);
    return owner->owner != XCB_NONE &&
           (owner->owner & ~setup->resource_id_mask) == setup->resource_id_base;
}

// Ends the event loop when the server sends the SelectionClear that tells an
// owner it has lost CLIPBOARD, whether to another client or to none. Qt 6.4
// passes a loss on (QClipboard::changed) only when the new owner's time stamp
// is later than its own take-over's, but the server also grants the clipboard
// at an equal time, as two keepers started in the same millisecond may ask;
// the server's word needs no such comparison.
class ClipboardLossFilter final : public QAbstractNativeEventFilter {
public:
    explicit ClipboardLossFilter(xcb_atom_t clipboard) : clipboard_(clipboard) {}

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") {
            return false;
        }
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & ~0x80) == XCB_SELECTION_CLEAR &&
            reinterpret_cast<const xcb_selection_clear_event_t*>(event)->selection == clipboard_) {
            // Queued: Qt also handles this event inside its own waits for a
            // selection, before the event loop runs.
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                      Qt::QueuedConnection);
        }
        return false;
    }

private:
    xcb_atom_t clipboard_;
};

// Answers the requests for the clipboard that the server delivered while this
// keeper held it, before the keeper ends, beaten at its take-over or later;
// their senders, other keepers among them, would otherwise wait out Qt's
// five-second clipboard timeout. Ending the event loop, or one
// QCoreApplication::processEvents(), leaves some unanswered: Qt 6.4's event
// reader thread may have yet to queue what the server sent. A message the
// keeper sends itself now comes back after every one of them, and Qt handles
// X events in order; the answers are then flushed, which Leave() would not.
class DeliveredRequestsAnswered final : public QAbstractNativeEventFilter {
public:
    explicit DeliveredRequestsAnswered(xcb_connection_t* connection) : connection_(connection) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        marker_ = xcb_generate_id(connection);
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, marker_, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    }

    // Returns once the message is back, or after a second on a server that
    // stopped answering.
    void Wait() {
        QCoreApplication::instance()->installNativeEventFilter(this);
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = marker_;
        message.type = XCB_ATOM_STRING;
        // With no event mask the server sends it to the window's own client.
        xcb_send_event(connection_, 0, marker_, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(connection_);
        QTimer::singleShot(std::chrono::seconds(1), &loop_, &QEventLoop::quit);
        loop_.exec();
        QCoreApplication::instance()->removeNativeEventFilter(this);
        xcb_flush(connection_);
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if (type == "xcb_generic_event_t" && (event->response_type & ~0x80) == XCB_CLIENT_MESSAGE &&
            reinterpret_cast<const xcb_client_message_event_t*>(event)->window == marker_) {
            loop_.quit();
            return true;
        }
        return false;
    }

private:
    xcb_connection_t* connection_;
    xcb_window_t marker_ = XCB_WINDOW_NONE;
    QEventLoop loop_;
};

// A caller that ignored or blocked a signal (a launcher, nohup, a shell's
// background job) would otherwise pass that on to the keeper, which outlives
// it for an hour: SIGTERM ignored would leave a keeper that only SIGKILL ends.
// The program starts it with the terminal's signals blocked
// (StartDetached in ui/exit/detached_process.h says why): any of those that
// reached it before its own session began are dropped first, by ignoring
// them, which discards a pending signal, before all are unblocked.
void DefaultSignals() {
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    struct sigaction ignore = fallback;
    ignore.sa_handler = SIG_IGN;
    for (const int terminal : {SIGHUP, SIGINT, SIGQUIT}) {
        sigaction(terminal, &ignore, nullptr);
    }
    for (int number = 1; number < NSIG; ++number) {
        struct sigaction current {};
        if (number != SIGKILL && number != SIGSTOP && sigaction(number, nullptr, &current) == 0 &&
            current.sa_handler == SIG_IGN) {
            sigaction(number, &fallback, nullptr);
        }
    }
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
}

// Qt 6.4 selects on the root window, for its own connection, property
// changes, entering and leaving and structure changes, and asks XFixes, on
// its clipboard window, for every new owner of PRIMARY: each wakes the
// keeper's two threads, though none concerns it. Called once the keeper
// holds the clipboard: Qt reads the server's time through a root property
// change (getTimestamp) while it takes the clipboard, and would wait for it
// for good afterwards. What remains is what the keeper needs: requests for
// the clipboard, its loss (SelectionClear and XFixes' word of a new
// CLIPBOARD owner) and its own marker message.
void SleepThroughOthersEvents(xcb_connection_t* connection, xcb_atom_t clipboard) {
    for (auto screen = xcb_setup_roots_iterator(xcb_get_setup(connection)); screen.rem > 0;
         xcb_screen_next(&screen)) {
        const std::uint32_t noEvents = XCB_EVENT_MASK_NO_EVENT;
        xcb_change_window_attributes(connection, screen.data->root, XCB_CW_EVENT_MASK, &noEvents);
    }
    const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(connection, &xcb_xfixes_id);
    const huewright::XcbReply<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, clipboard), nullptr));
    if (xfixes != nullptr && xfixes->present != 0 && owner) {
        // XFixes answers only a client that said which version it speaks.
        std::free(xcb_xfixes_query_version_reply(
            connection,
            xcb_xfixes_query_version(connection, XCB_XFIXES_MAJOR_VERSION,
                                     XCB_XFIXES_MINOR_VERSION),
            nullptr));
        xcb_xfixes_select_selection_input(connection, owner->owner, XCB_ATOM_PRIMARY, 0);
    }
    xcb_flush(connection);
}

// Gives the clipboard up, when it is still the keeper's, before its last
// answers: from then on the server itself refuses new requests at once,
// where a request delivered to a keeper that has ended is never answered.
// Under a grab, so that no owner that came meanwhile loses the clipboard.
void GiveUpClipboard(xcb_connection_t* connection, xcb_atom_t clipboard) {
    xcb_grab_server(connection);
    if (OwnsClipboard(connection, clipboard)) {
        xcb_set_selection_owner(connection, XCB_NONE, clipboard, XCB_CURRENT_TIME);
    }
    xcb_ungrab_server(connection);
    xcb_flush(connection);
}

// Ends the event loop once SECONDS have passed on the monotonic clock. A
// timerfd rather than a QTimer: Qt 6.4 runs timers of two seconds and more as
// coarse ones, which may fire 5 % early (a keeper of 3 s ended at 2.91 s).
class Bound final {
public:
    explicit Bound(int seconds)
        : fd_(::timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK)) {
        itimerspec when{};
        when.it_value.tv_sec = seconds;
        if (fd_ >= 0 && ::timerfd_settime(fd_, 0, &when, nullptr) == 0) {
            notifier_ =
                new QSocketNotifier(fd_, QSocketNotifier::Read, QCoreApplication::instance());
            QObject::connect(notifier_, &QSocketNotifier::activated, QCoreApplication::instance(),
                             &QCoreApplication::quit);
        } else {
            QTimer::singleShot(std::chrono::seconds(seconds), Qt::PreciseTimer,
                               QCoreApplication::instance(), &QCoreApplication::quit);
        }
    }
    Bound(const Bound&) = delete;
    Bound& operator=(const Bound&) = delete;
    ~Bound() = default;  // The keeper leaves by Leave(), never by destructors.

private:
    int fd_;
    QSocketNotifier* notifier_ = nullptr;
};

// Leaves without QGuiApplication's destructor, which would hand the text to a
// clipboard manager while Qt believes it owns the clipboard, and can block for
// seconds on one (xfce4-clipman) that never answers. At the bound the text is
// given up; a manager that keeps a history has had it since it was copied.
// Even without the clipboard, Qt 6.4's destructor first loads fontconfig's
// whole configuration (in QFontconfigDatabase's), which took seconds on a
// busy machine while keepers started together waited to end.
[[noreturn]] void Leave(int status) {
    std::fflush(stderr);
    std::_Exit(status);
}

void LeaveAtExit() { Leave(1); }

int Keep(int argc, char** argv) {
    const int seconds = argc == 2 ? ParseSeconds(argv[1]) : kDefaultSeconds;
    if (argc > 2 || seconds == 0) {
        std::fprintf(stderr, "usage: %s [SECONDS (1 to %d)] < LENGTH NEWLINE TEXT\n", kProgram,
                     kLongestSeconds);
        return 2;
    }

    // Qt sees only the program's name.
    int qtArgc = 1;
    if (!huewright::CanOpenDisplay(kProgram, qtArgc, argv)) {
        return 1;
    }
    const std::optional<QString> text = ReadText();
    if (!text) {
        return 1;
    }

#if defined(__unix__)
    // A session of its own, so that closing the terminal Huewright was started
    // from, or Ctrl+C there, does not take the tag with it. Huewright starts
    // it in one already; this is for a keeper started by hand.
    ::setsid();
#endif

    QGuiApplication app(qtArgc, argv);
    // Qt 6.4 ends a program whose X server went away with exit(1) from its
    // event dispatch, and exit's destructors of Qt's statics can then block
    // for good (keepers were seen waiting on a futex hours after their Xvfb
    // ended). Registered after the toolkit's statics, this runs before them.
    std::atexit(LeaveAtExit);
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!MayTakeOver(*clipboard, *text)) {
        std::fprintf(stderr, "%s: the clipboard holds something else now; it stays\n", kProgram);
        Leave(1);
    }
    auto* x11 = app.nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    const xcb_atom_t clipboardAtom = connection != nullptr
                                         ? huewright::InternAtom(connection, "CLIPBOARD")
                                         : xcb_atom_t{XCB_ATOM_NONE};
    ClipboardLossFilter lossFilter(clipboardAtom);
    app.installNativeEventFilter(&lossFilter);

    clipboard->setText(*text, QClipboard::Clipboard);
    if (!clipboard->ownsClipboard()) {
        std::fprintf(stderr, "%s: could not take the clipboard\n", kProgram);
        Leave(1);
    }
    // The server answers after it has handled the take-over, so a keeper that
    // owns the clipboard now is sent a SelectionClear for any later owner,
    // and one that does not was beaten to it: of keepers started together,
    // only the last to take the clipboard stays.
    if (connection != nullptr && !OwnsClipboard(connection, clipboardAtom)) {
        DeliveredRequestsAnswered(connection).Wait();
        Leave(0);
    }

    // What Qt itself sees of another owner, besides the loss filter.
    QObject::connect(clipboard, &QClipboard::changed, &app, [](QClipboard::Mode mode) {
        if (mode == QClipboard::Clipboard) {
            QCoreApplication::quit();
        }
    });
    const Bound bound(seconds);
    if (connection != nullptr) {
        SleepThroughOthersEvents(connection, clipboardAtom);
    }
    const int status = QGuiApplication::exec();
    if (connection != nullptr) {
        // Giving the clipboard up brings the keeper its own SelectionClear,
        // which must not end the wait for the last answers.
        app.removeNativeEventFilter(&lossFilter);
        QObject::disconnect(clipboard, &QClipboard::changed, &app, nullptr);
        GiveUpClipboard(connection, clipboardAtom);
        DeliveredRequestsAnswered(connection).Wait();
    }
    Leave(status);
}

}  // namespace

// No exception ends the keeper without its one line.
int main(int argc, char** argv) {
    DefaultSignals();
    try {
        return Keep(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "%s: not enough memory for the text\n", kProgram);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", kProgram, error.what());
    } catch (...) {
        std::fprintf(stderr, "%s: stopped by an unexpected error\n", kProgram);
    }
    return 1;
}
