#pragma once

#include <QObject>

#include <functional>

class QEvent;
class QWidget;

namespace huewright {

// Hands the copied text to the keeper (HandClipboardToKeeper) as the program
// begins to end, while its windows are still shown, rather than once the
// event loop has returned.
//
// KWin 5.27's Wayland session passes an XWayland program's clipboard on to
// Wayland programs only while an X11 window is active when its owner
// changes: a keeper that takes the clipboard after the windows have closed is
// seen by X11 programs alone, and `wl-paste` waits in vain. Every way the
// program ends passes, with the windows still shown, through one of two
// events, and the hand-over runs at the first of them, once:
// - the application's Quit event, which QCoreApplication::quit sends (Quit,
//   and the quit signals through QuitOnSignal), as does the session manager
//   when the session ends; Qt 6.4 closes every window only as it handles it;
// - the main window's Close event (its close button, the manager's close
//   key), which hides the window before its closing ends the event loop.
// While the hand-over waits, another Quit or Close (a signal after Quit) is
// dropped: the end already under way follows it, and ending the event loop
// then would cut the wait short.
//
// Made after the main window, and gone before it.
class HandOverOnEnding final : public QObject {
public:
    // The hand-over is the clipboard's to the keeper.
    explicit HandOverOnEnding(QWidget& mainWindow);
    // Any other hand-over, for tests.
    HandOverOnEnding(QWidget& mainWindow, std::function<void()> handOver);
    ~HandOverOnEnding() override;
    HandOverOnEnding(const HandOverOnEnding&) = delete;
    HandOverOnEnding& operator=(const HandOverOnEnding&) = delete;

    // For an event loop ended some other way: hands over unless it was done.
    void HandOverIfNotYet();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Stage { Running, HandingOver, HandedOver };

    bool IsEnding(const QObject* watched, const QEvent& event) const;
    // True when the event is to be dropped.
    bool OnEnding(QEvent& event);

    QWidget& mainWindow;
    std::function<void()> handOver;
    Stage stage = Stage::Running;
};

}  // namespace huewright
