// huewright-clipboard-keeper TEXT [SECONDS]
//
// On X11 the clipboard's text lives in the program that copied it. Huewright
// starts this small process when it ends while it owns the clipboard, so that
// the copied tag can still be pasted after Quit. The keeper puts TEXT on the
// CLIPBOARD selection as plain text and serves it until another program
// changes the clipboard, or until SECONDS have passed (an hour unless given),
// then ends at once, without waiting on a clipboard manager.

#include "app/display_check/display_check.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QString>
#include <QTimer>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#if defined(__unix__)
#include <unistd.h>
#endif

namespace {

constexpr const char* kProgram = "huewright-clipboard-keeper";
constexpr int kDefaultSeconds = 60 * 60;
constexpr int kLongestSeconds = 24 * 60 * 60;

// A whole number of seconds from 1 to a day, or 0 for anything else.
int ParseSeconds(const char* text) {
    int seconds = 0;
    const char* end = text + std::strlen(text);
    const auto [rest, error] = std::from_chars(text, end, seconds);
    if (error != std::errc() || rest != end || seconds < 1 || seconds > kLongestSeconds)
        return 0;
    return seconds;
}

// The keeper takes over the clipboard only while it is empty or still holds
// the text: if another program has copied since Huewright did, its copy stays.
bool MayTakeOver(QClipboard& clipboard, const QString& text) {
    const QMimeData* current = clipboard.mimeData(QClipboard::Clipboard);
    return current == nullptr || current->formats().isEmpty() ||
           (current->hasText() && current->text() == text);
}

}  // namespace

int main(int argc, char** argv) {
    const int seconds = argc == 3 ? ParseSeconds(argv[2]) : kDefaultSeconds;
    if (argc < 2 || argc > 3 || seconds == 0) {
        std::fprintf(stderr, "usage: %s TEXT [SECONDS (1 to %d)]\n", kProgram, kLongestSeconds);
        return 2;
    }
    const QString text = QString::fromLocal8Bit(argv[1]);

    // Qt sees only the program's name, never TEXT: a copied "-reverse" must
    // stay text, not turn into one of Qt's options.
    int qtArgc = 1;
    if (!huewright::CanOpenDisplay(kProgram, qtArgc, argv))
        return 1;

#if defined(__unix__)
    // A session of its own, so that closing the terminal Huewright was started
    // from, or Ctrl+C there, does not take the tag with it.
    ::setsid();
#endif

    QGuiApplication app(qtArgc, argv);
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!MayTakeOver(*clipboard, text)) {
        std::fprintf(stderr, "%s: the clipboard holds something else now; it stays\n", kProgram);
        return 1;
    }
    clipboard->setText(text, QClipboard::Clipboard);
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
