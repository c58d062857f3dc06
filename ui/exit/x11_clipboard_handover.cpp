#include "x11_clipboard_handover.h"

#include "detached_process.h"
#include "ui/xcb/toolkit_x11_display.h"

#include <QApplication>
#include <QByteArray>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include <sys/wait.h>

extern char** environ;

namespace huewright {
namespace {

using namespace std::chrono_literals;

// The whole hand-over, the text's journey and the take-over, ends within this.
constexpr auto kTakeOverWait = 500ms;

// Installed, the keeper lives in its own folder, HUEWRIGHT_KEEPER_DIR relative
// to the program's; in the build tree it is built beside the program. The
// installed place comes first, so that a keeper left in bin/ by an older
// install is never the one started.
QString KeeperPath() {
    const QDir programDir(QCoreApplication::applicationDirPath());
    const QString name = QStringLiteral("huewright-clipboard-keeper");
    const QString installed =
        QDir::cleanPath(programDir.filePath(QStringLiteral(HUEWRIGHT_KEEPER_DIR "/") + name));
    if (QFileInfo(installed).isExecutable()) {
        return installed;
    }
    return programDir.filePath(name);
}

// The program's environment with DISPLAY naming the display it ran on, which
// the keeper reads: DISPLAY may be unset, or name another server, when the
// program was started with -display.
class KeeperEnvironment {
public:
    KeeperEnvironment() {
        // The display the toolkit opened, from -display or DISPLAY.
        const QByteArray display(ToolkitX11Display());
        for (char** entry = environ; *entry != nullptr; ++entry) {
            if (display.isEmpty() || !QByteArray(*entry).startsWith("DISPLAY=")) {
                pointers.push_back(*entry);
            }
        }
        if (!display.isEmpty()) {
            displayEntry = "DISPLAY=" + display;
            pointers.push_back(displayEntry.constData());
        }
        pointers.push_back(nullptr);
    }

    const char* const* Entries() const { return pointers.data(); }

private:
    QByteArray displayEntry;
    std::vector<const char*> pointers;
};

// Said on the program's standard error, since the tag is lost with the
// program: a clipboard manager, where one runs, may still have it.
void ReportNotKept(const QString& why) {
    std::fprintf(stderr, "huewright: %s: the copied text is not kept\n", qPrintable(why));
}

// Starts the keeper with the channel's reading end as its standard input;
// returns its process id, or 0, said in one line, when it could not start.
pid_t StartKeeper(InputChannel& channel) {
    const QString path = KeeperPath();
    const QFileInfo keeperFile(path);
    if (!keeperFile.exists()) {
        ReportNotKept(QStringLiteral("no clipboard keeper at %1").arg(path));
        return 0;
    }
    if (!channel.IsOpen()) {
        ReportNotKept(QStringLiteral("no channel to the clipboard keeper could be opened"));
        return 0;
    }
    pid_t started = 0;
    if (keeperFile.isExecutable()) {
        const QByteArray keeper = QFile::encodeName(path);
        const char* const arguments[] = {keeper.constData(), nullptr};
        const KeeperEnvironment environment;
        started = StartDetached(arguments, channel.ChildEnd(), TerminalSignals::kHeldThroughExec,
                                environment.Entries());
    }
    channel.CloseChildEnd();
    if (started == 0) {
        ReportNotKept(QStringLiteral("the clipboard keeper %1 cannot be started").arg(path));
    }
    return started;
}

// The keeper's standard error is /dev/null, so that it holds nothing of the
// program's; a keeper that ended before the deadline without taking the
// clipboard (it refused the text, or it was killed or crashed) is reported
// here instead. One that still runs may yet take the clipboard over.
void ReportEarlyEnd(pid_t keeper, const QDeadlineTimer& deadline) {
    int status = 0;
    pid_t ended = 0;
    for (;;) {
        ended = ::waitpid(keeper, &status, WNOHANG);
        if (ended != 0 || deadline.hasExpired()) {
            break;
        }
        std::this_thread::sleep_for(5ms);
    }
    if (ended != keeper) {
        return;
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
        ReportNotKept(QStringLiteral("the clipboard keeper ended with status %1")
                          .arg(WEXITSTATUS(status)));
    } else if (WIFSIGNALED(status)) {
        ReportNotKept(
            QStringLiteral("the clipboard keeper ended by signal %1 before it held the clipboard")
                .arg(WTERMSIG(status)));
    } else {
        ReportNotKept(QStringLiteral("the clipboard keeper ended before it held the clipboard"));
    }
}

// Returns once the program no longer owns the clipboard, or at the deadline.
void WaitUntilClipboardIsTaken(QClipboard& clipboard, const QDeadlineTimer& deadline) {
    QEventLoop loop;
    QObject::connect(&clipboard, &QClipboard::changed, &loop, [&clipboard, &loop] {
        if (!clipboard.ownsClipboard()) {
            loop.quit();
        }
    });
    QTimer::singleShot(std::chrono::milliseconds(deadline.remainingTime()), &loop,
                       &QEventLoop::quit);
    if (clipboard.ownsClipboard()) {
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
}

}  // namespace

void HandClipboardToKeeper() {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
        return;
    }
    QClipboard* clipboard = QGuiApplication::clipboard();

    // Whatever a box's selection put on PRIMARY is not handed over, and owning
    // it at exit would make Qt wait on a clipboard manager.
    if (clipboard->ownsSelection()) {
        clipboard->clear(QClipboard::Selection);
    }

    if (!clipboard->ownsClipboard()) {
        return;
    }
    const QString text = clipboard->text(QClipboard::Clipboard);
    if (text.isEmpty()) {
        return;
    }

    const QDeadlineTimer deadline(kTakeOverWait);
    InputChannel channel;
    const pid_t keeper = StartKeeper(channel);
    if (keeper == 0) {
        return;  // Qt's own hand-off at exit is then all there is.
    }
    // Its length, a line break and the text: the keeper takes nothing unless
    // all of it arrives.
    const QByteArray utf8 = text.toUtf8();
    const bool sent = channel.SendAll(QByteArray::number(utf8.size()) + '\n' + utf8, deadline);
    channel.CloseOurEnd();
    // Past the deadline the program ends all the same; a keeper slow to start
    // still takes the clipboard over once it runs.
    if (sent) {
        WaitUntilClipboardIsTaken(*clipboard, deadline);
    }
    if (clipboard->ownsClipboard()) {
        ReportEarlyEnd(keeper, deadline);
    }
}

}  // namespace huewright
