/*
 * Runs a callback at the first Quit or Close that an application-wide event filter recognises,
 * holding that event back until the callback returns. The stage makes later calls do nothing and
 * tells the filter when to drop events.
 */
#include "hand_over_on_ending.h"

#include "x11_clipboard_handover.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <utility>

namespace huewright {

HandOverOnEnding::HandOverOnEnding(QWidget& mainWindow)
    : HandOverOnEnding(mainWindow, &HandClipboardToKeeper) {}

HandOverOnEnding::HandOverOnEnding(QWidget& mainWindow, std::function<void()> handOver)
    : mainWindow(mainWindow), handOver(std::move(handOver)) {
    // On the application, so that its own Quit event is seen as well as the
    // window's Close.
    QCoreApplication::instance()->installEventFilter(this);
}

HandOverOnEnding::~HandOverOnEnding() {
    QCoreApplication::instance()->removeEventFilter(this);
}

void HandOverOnEnding::HandOverIfNotYet() {
    if (stage != Stage::Running) {
        return;
    }
    // Set before the call: handOver may run a nested event loop, as HandClipboardToKeeper does,
    // and an ending event arriving there re-enters eventFilter.
    stage = Stage::HandingOver;
    handOver();
    stage = Stage::HandedOver;
}

bool HandOverOnEnding::eventFilter(QObject* watched, QEvent* event) {
    return IsEnding(watched, *event) && OnEnding(*event);
}

bool HandOverOnEnding::IsEnding(const QObject* watched, const QEvent& event) const {
    return (event.type() == QEvent::Quit && watched == QCoreApplication::instance()) ||
           (event.type() == QEvent::Close && watched == &mainWindow);
}

bool HandOverOnEnding::OnEnding(QEvent& event) {
    if (stage == Stage::HandingOver) {
        // Returning true only stops delivery; a close event left accepted would still let Qt hide
        // the window.
        event.ignore();
        return true;
    }
    HandOverIfNotYet();
    // The event goes on to its receiver, so the ending proceeds.
    return false;
}

}  // namespace huewright
