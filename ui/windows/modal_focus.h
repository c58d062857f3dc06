#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

namespace huewright {

// Keeps the keyboard with a modal window while it is open over its owner,
// and gives it back to the owner, where it was, once the modal window has
// closed: constructed as the modal window opens, destroyed once it has been
// closed.
//
// A click on the blocked owner makes the window manager give the owner the
// X input focus. Qt 6.4 hands it on to the modal window, asking the manager
// with the time of the last event it has read, which is older than the click
// the manager has just seen: KWin 5.27 refuses the request as focus
// stealing. The owner then holds the input focus with no active Qt
// window, and once the modal window closes no focus event follows, so that
// access keys type their letters into the focused box. herbstluftwm 0.9 may
// leave the input focus on the owner as the modal window opens, where Alt+A
// follows the main window's start closely. Here the
// modal window takes the input focus itself whenever it is open and the
// owner holds it, and the owner is made active again once it has closed.
class ModalFocus {
public:
    ModalFocus(QWidget& modal, QWidget* owner);
    ~ModalFocus();
    ModalFocus(const ModalFocus&) = delete;
    ModalFocus& operator=(const ModalFocus&) = delete;

private:
    class ClickWatch;

    QPointer<QWidget> owner;
    // Where the owner's focus was as the modal window opened.
    QPointer<QWidget> focus;
    std::unique_ptr<ClickWatch> clicks;
};

}  // namespace huewright
