#include "clipboard_keeper.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <chrono>

namespace huewright {
namespace {

using namespace std::chrono_literals;

constexpr auto kTakeOverWait = 500ms;

// The longest text handed over, in UTF-8 bytes: a program argument on Linux
// holds up to 128 KiB, and a component box takes text of any length.
constexpr qsizetype kLongestText = 100 * 1024;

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

// The text travels as the keeper's argument: QProcess::startDetached gives a
// detached process no input channel, and an argument needs no pipe or file
// that could outlive or tie the two processes together.
bool StartKeeper(const QString& text) {
    const QString keeper = KeeperPath();
    if (!QFileInfo(keeper).isExecutable())
        return false;
    // The root folder, so that the keeper holds no folder of the user's busy.
    return QProcess::startDetached(keeper, {text}, QDir::rootPath());
}

// Returns once the program no longer owns the clipboard, or at the bound.
void WaitUntilClipboardIsTaken(QClipboard& clipboard) {
    QEventLoop loop;
    QObject::connect(&clipboard, &QClipboard::changed, &loop, [&clipboard, &loop] {
        if (!clipboard.ownsClipboard())
            loop.quit();
    });
    QTimer::singleShot(kTakeOverWait, &loop, &QEventLoop::quit);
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
    if (text.isEmpty() || text.toUtf8().size() > kLongestText || text.contains(QChar(u'\0')))
        return;

    for (QWidget* window : QApplication::topLevelWidgets())
        window->hide();
    if (!StartKeeper(text))
        return;  // Qt's own hand-off at exit is then all there is.
    // Past the bound the program ends all the same; a keeper slow to start
    // still takes the clipboard over once it runs.
    WaitUntilClipboardIsTaken(*clipboard);
}

}  // namespace huewright
