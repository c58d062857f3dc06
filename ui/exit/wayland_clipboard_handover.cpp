#include "wayland_clipboard_handover.h"

#include "detached_process.h"
#include "ui/wayland/compositor_globals.h"

#include <QApplication>
#include <QByteArray>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QFile>
#include <QStandardPaths>
#include <QString>

#include <chrono>
#include <csignal>
#include <string_view>
#include <thread>

#include <sys/wait.h>

namespace huewright {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Bounds on the hand-over, so that Quit ends the program at once whatever
// wl-copy does: writing the text, then wl-copy's first process going to the
// background once it serves the selection.
constexpr auto kWriteWait = 300ms;
constexpr auto kServeWait = 400ms;
// ... and before both, the compositor's list of globals.
constexpr auto kGlobalsWait = 500ms;

// The data-control protocols through which clipboard tools keep a selection
// alive: the wlroots one and its standard successor.
constexpr std::string_view kDataControlGlobals[] = {"zwlr_data_control_manager_v1",
                                                    "ext_data_control_manager_v1"};

// wl-copy's first process ends once its background copy serves the
// selection. Past the bound it is left to finish on its own.
void AwaitServing(pid_t child) {
    const auto deadline = Clock::now() + kServeWait;
    while (::waitpid(child, nullptr, WNOHANG) == 0) {
        if (Clock::now() >= deadline) {
            return;
        }
        std::this_thread::sleep_for(2ms);
    }
}

}  // namespace

void HandClipboardToWlCopy() {
    if (QGuiApplication::platformName() != QStringLiteral("wayland")) {
        return;
    }
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard->ownsClipboard()) {
        return;
    }
    const QByteArray text = clipboard->text(QClipboard::Clipboard).toUtf8();
    if (text.isEmpty()) {
        return;
    }
    const QString program = QStandardPaths::findExecutable(QStringLiteral("wl-copy"));
    if (program.isEmpty() || !CompositorOffersGlobal(kDataControlGlobals, kGlobalsWait)) {
        return;
    }

    InputChannel channel;
    if (!channel.IsOpen()) {
        return;
    }
    const QByteArray path = QFile::encodeName(program);
    // The type is given, or wl-copy would guess it with other programs.
    const char* const arguments[] = {path.constData(), "--type", "text/plain;charset=utf-8",
                                     nullptr};
    const pid_t child =
        StartDetached(arguments, channel.ChildEnd(), TerminalSignals::kHeldThroughExec);
    channel.CloseChildEnd();
    if (child == 0) {
        return;
    }
    // wl-copy reads until the end of its input.
    const bool sent = channel.SendAll(text, QDeadlineTimer(kWriteWait));
    if (!sent) {
        // Ended before its input is, so that no part of the text is served.
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    channel.CloseOurEnd();
    if (sent) {
        AwaitServing(child);
    }
}

}  // namespace huewright
