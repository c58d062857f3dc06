#include "clipboard_keeper.h"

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
#include <QWidget>

#include <cerrno>
#include <chrono>
#include <csignal>

#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <unistd.h>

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
    if (QFileInfo(installed).isExecutable())
        return installed;
    return programDir.filePath(name);
}

// The text travels through a socket pair on the keeper's standard input, which
// no other user can read, as they could its command line; a socket rather
// than a pipe because it can be written without SIGPIPE should the keeper
// die. Returns the write end, or -1 when the keeper could not start. The
// keeper starts without a shell, in a session of its own, in the root folder
// so that it holds no folder of the user's busy, with the three signals that
// end the program at their defaults.
int StartKeeper() {
    const QString path = KeeperPath();
    if (!QFileInfo(path).isExecutable())
        return -1;
    const QByteArray keeper = QFile::encodeName(path);
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return -1;
    ::shutdown(ends[0], SHUT_WR);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
    posix_spawn_file_actions_addchdir_np(&actions, "/");
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t set;
    sigemptyset(&set);
    posix_spawnattr_setsigmask(&attributes, &set);
    for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGPIPE})
        sigaddset(&set, signal);
    posix_spawnattr_setsigdefault(&attributes, &set);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    char* const arguments[] = {const_cast<char*>(keeper.constData()), nullptr};
    pid_t keeperId = 0;
    const int failed =
        posix_spawn(&keeperId, keeper.constData(), &actions, &attributes, arguments, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[0]);
    if (failed != 0) {
        ::close(ends[1]);
        return -1;
    }
    return ends[1];
}

// Sends the text's length, a line break and the text; false when it did not
// all go before the deadline, and the keeper then takes nothing.
bool SendText(int channel, const QByteArray& text, const QDeadlineTimer& deadline) {
    const QByteArray message = QByteArray::number(text.size()) + '\n' + text;
    qsizetype sent = 0;
    while (sent < message.size()) {
        const ssize_t count =
            ::send(channel, message.constData() + sent,
                   static_cast<std::size_t>(message.size() - sent), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (count > 0) {
            sent += count;
            continue;
        }
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            return false;
        pollfd writable{channel, POLLOUT, 0};
        const auto left = deadline.remainingTime();
        if (left == 0 || ::poll(&writable, 1, static_cast<int>(left)) == 0)
            return false;
    }
    return true;
}

// Returns once the program no longer owns the clipboard, or at the deadline.
void WaitUntilClipboardIsTaken(QClipboard& clipboard, const QDeadlineTimer& deadline) {
    QEventLoop loop;
    QObject::connect(&clipboard, &QClipboard::changed, &loop, [&clipboard, &loop] {
        if (!clipboard.ownsClipboard())
            loop.quit();
    });
    QTimer::singleShot(std::chrono::milliseconds(deadline.remainingTime()), &loop,
                       &QEventLoop::quit);
    if (clipboard.ownsClipboard())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

void HandClipboardToKeeper() {
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        return;
    QClipboard* clipboard = QGuiApplication::clipboard();

    // Whatever a box's selection put on PRIMARY is not handed over, and owning
    // it at exit would make Qt wait on a clipboard manager.
    if (clipboard->ownsSelection())
        clipboard->clear(QClipboard::Selection);

    if (!clipboard->ownsClipboard())
        return;
    const QString text = clipboard->text(QClipboard::Clipboard);
    if (text.isEmpty())
        return;

    for (QWidget* window : QApplication::topLevelWidgets())
        window->hide();
    const QDeadlineTimer deadline(kTakeOverWait);
    const int channel = StartKeeper();
    if (channel < 0)
        return;  // Qt's own hand-off at exit is then all there is.
    const bool sent = SendText(channel, text.toUtf8(), deadline);
    ::close(channel);
    if (!sent)
        return;
    // Past the deadline the program ends all the same; a keeper slow to start
    // still takes the clipboard over once it runs.
    WaitUntilClipboardIsTaken(*clipboard, deadline);
}

}  // namespace huewright
