#include "focus_leave_filter.h"

#include <QApplication>
#include <QFocusEvent>
#include <QWidget>

#include <utility>

namespace huewright {

namespace {

bool LeavesForAnotherControl(const QEvent& event) {
    if (event.type() != QEvent::FocusOut) {
        return false;
    }
    switch (static_cast<const QFocusEvent&>(event).reason()) {
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
        return false;
    default:
        // Opening a combo's drop-down also moves the focus into its list view
        // with a plain reason, while the popup is up.
        return QApplication::activePopupWidget() == nullptr;
    }
}

}  // namespace

void FocusLeaveFilter::Watch(QWidget& control, std::function<void()> onLeave) {
    handlers.insert(&control, std::move(onLeave));
    control.installEventFilter(this);
}

void FocusLeaveFilter::RunFor(const QWidget* control) const {
    const auto handler = handlers.constFind(control);
    if (handler != handlers.cend()) {
        (*handler)();
    }
}

bool FocusLeaveFilter::eventFilter(QObject* watched, QEvent* event) {
    if (LeavesForAnotherControl(*event)) {
        RunFor(static_cast<QWidget*>(watched));
    }
    return false;
}

}  // namespace huewright
