// huewright-clipboard-keeper [SECONDS] < LENGTH "\n" TEXT
//
// On X11 the clipboard's text lives in the program that copied it. Huewright
// starts this small process when it ends while it owns the clipboard, so that
// the copied tag can still be pasted after Quit. The text arrives on standard
// input, never on the command line, where every user of the machine could
// read it: its length in bytes in decimal digits, a line break, then the
// text, UTF-8, of any length. The keeper reads all of it before it connects
// to the display, and ends with status 1, touching nothing, when less
// arrives.
//
// It then puts the text on the CLIPBOARD selection as plain text and serves
// it until another program changes the clipboard, or until SECONDS have
// passed (an hour unless given), then ends at once, without waiting on a
// clipboard manager. One keeper at most stays: one second after it put the
// text on the clipboard, and every second after that, a keeper that does not
// own the clipboard (another keeper or program took it first) ends too.

#include "app/display_check/display_check.h"
#include "ui/xcb_reply.h"

#include <QtGui/qguiapplication_platform.h>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QString>
#include <QTimer>

#include <xcb/xcb.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include <unistd.h>

namespace {

using namespace std::chrono_literals;

constexpr const char* kProgram = "huewright-clipboard-keeper";
constexpr int kDefaultSeconds = 60 * 60;
constexpr int kLongestSeconds = 24 * 60 * 60;
constexpr auto kOwnershipCheck = 1s;

// A whole number of seconds from 1 to a day, or 0 for anything else.
int ParseSeconds(const char* text) {
    int seconds = 0;
    const char* end = text + std::strlen(text);
    const auto [rest, error] = std::from_chars(text, end, seconds);
    if (error != std::errc() || rest != end || seconds < 1 || seconds > kLongestSeconds)
        return 0;
    return seconds;
}

// Reads up to count bytes into text; false on an error or an early end.
bool ReadExactly(std::string& text, std::size_t count) {
    std::size_t done = text.size();
    text.resize(done + count);
    while (done < text.size()) {
        const ssize_t got = ::read(STDIN_FILENO, text.data() + done, text.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

// The whole text from standard input, or nothing when it did not all arrive.
std::optional<QString> ReadText() {
    std::string header;
    char digit = 0;
    while (header.size() < 20) {
        const ssize_t got = ::read(STDIN_FILENO, &digit, 1);
        if (got < 0 && errno == EINTR)
            continue;
        if (got != 1 || digit == '\n')
            break;
        header.push_back(digit);
    }
    std::size_t length = 0;
    const char* end = header.data() + header.size();
    const auto [rest, error] = std::from_chars(header.data(), end, length);
    if (digit != '\n' || header.empty() || error != std::errc() || rest != end || length == 0)
        return std::nullopt;
    std::string text;
    if (!ReadExactly(text, length))
        return std::nullopt;
    char extra = 0;
    if (::read(STDIN_FILENO, &extra, 1) != 0)
        return std::nullopt;
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The keeper takes over the clipboard only while it is empty or still holds
// the text: if another program has copied since Huewright did, its copy stays.
bool MayTakeOver(QClipboard& clipboard, const QString& text) {
    const QMimeData* current = clipboard.mimeData(QClipboard::Clipboard);
    return current == nullptr || current->formats().isEmpty() ||
           (current->hasText() && current->text() == text);
}

// Asks the X server itself. QClipboard::ownsClipboard() answers from Qt's own
// record, which says yes after a take-over that the server ignored because
// another keeper's came first.
bool OwnsClipboard(xcb_connection_t* connection) {
    const xcb_atom_t clipboard = huewright::InternAtom(connection, "CLIPBOARD");
    if (clipboard == XCB_ATOM_NONE)
        return false;
    const huewright::XcbReply<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, clipboard), nullptr));
    if (!owner)
        return false;
    // Every window a client creates has an id from the range the server gave
    // that client's connection.
    const xcb_setup_t* setup = xcb_get_setup(connection);
    return owner->owner != XCB_NONE &&
           (owner->owner & ~setup->resource_id_mask) == setup->resource_id_base;
}

}  // namespace

int main(int argc, char** argv) {
    const int seconds = argc == 2 ? ParseSeconds(argv[1]) : kDefaultSeconds;
    if (argc > 2 || seconds == 0) {
        std::fprintf(stderr, "usage: %s [SECONDS (1 to %d)] < LENGTH NEWLINE TEXT\n", kProgram,
                     kLongestSeconds);
        return 2;
    }

    // Qt sees only the program's name.
    int qtArgc = 1;
    if (!huewright::CanOpenDisplay(kProgram, qtArgc, argv))
        return 1;
    const std::optional<QString> text = ReadText();
    if (!text) {
        std::fprintf(stderr, "%s: the text did not arrive whole on standard input\n", kProgram);
        return 1;
    }

#if defined(__unix__)
    // A session of its own, so that closing the terminal Huewright was started
    // from, or Ctrl+C there, does not take the tag with it. Huewright starts
    // it in one already; this is for a keeper started by hand.
    ::setsid();
#endif

    QGuiApplication app(qtArgc, argv);
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!MayTakeOver(*clipboard, *text)) {
        std::fprintf(stderr, "%s: the clipboard holds something else now; it stays\n", kProgram);
        return 1;
    }
    clipboard->setText(*text, QClipboard::Clipboard);
    if (!clipboard->ownsClipboard()) {
        std::fprintf(stderr, "%s: could not take the clipboard\n", kProgram);
        return 1;
    }

    // Qt announces a change of the clipboard's owner only when it was another
    // program's doing, so the first change means the text has been replaced.
    // ownsClipboard() cannot tell: when the other program clears the
    // clipboard before it copies, as some do, Qt takes the clearing for its
    // own and goes on believing that it owns the clipboard.
    QObject::connect(clipboard, &QClipboard::changed, &app, [](QClipboard::Mode mode) {
        if (mode == QClipboard::Clipboard)
            QCoreApplication::quit();
    });
    if (auto* x11 = app.nativeInterface<QNativeInterface::QX11Application>()) {
        auto* check = new QTimer(&app);
        QObject::connect(check, &QTimer::timeout, &app, [connection = x11->connection()] {
            if (!OwnsClipboard(connection))
                QCoreApplication::quit();
        });
        check->start(kOwnershipCheck);
    }
    QTimer::singleShot(std::chrono::seconds(seconds), &app, &QCoreApplication::quit);
    const int status = QGuiApplication::exec();

    // Leaves without QGuiApplication's destructor, which would hand the text
    // to a clipboard manager while Qt believes it owns the clipboard, and can
    // block for seconds on one (xfce4-clipman) that never answers. At the
    // bound the text is given up; a manager that keeps a history has had it
    // since it was copied.
    std::fflush(stderr);
    std::_Exit(status);
}
