#include "clipboard_keeper.h"

#include "detached_process.h"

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

#include <chrono>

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

// Starts the keeper with the channel's reading end as its standard input;
// false when it could not start.
bool StartKeeper(InputChannel& channel) {
    const QString path = KeeperPath();
    if (!channel.IsOpen() || !QFileInfo(path).isExecutable())
        return false;
    const QByteArray keeper = QFile::encodeName(path);
    const char* const arguments[] = {keeper.constData(), nullptr};
    const pid_t started = StartDetached(arguments, channel.ChildEnd(), ChildOutput::Inherited);
    channel.CloseChildEnd();
    return started != 0;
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
    InputChannel channel;
    if (!StartKeeper(channel))
        return;  // Qt's own hand-off at exit is then all there is.
    // Its length, a line break and the text: the keeper takes nothing unless
    // all of it arrives.
    const QByteArray utf8 = text.toUtf8();
    const bool sent = channel.SendAll(QByteArray::number(utf8.size()) + '\n' + utf8, deadline);
    channel.CloseOurEnd();
    if (!sent)
        return;
    // Past the deadline the program ends all the same; a keeper slow to start
    // still takes the clipboard over once it runs.
    WaitUntilClipboardIsTaken(*clipboard, deadline);
}

}  // namespace huewright
