#pragma once

#include <QHash>
#include <QObject>

#include <functional>

class QEvent;
class QWidget;

namespace huewright {

// Runs a control's handler when the input focus leaves it for another control
// of its window. Focus lost to the window being deactivated (another program,
// a modal window), to a popup (a list's drop-down, a context menu) or to the
// menu bar is not leaving: the focus comes back to the same control.
class FocusLeaveFilter final : public QObject {
public:
    using QObject::QObject;

    void Watch(QWidget& control, std::function<void()> onLeave);

    // Runs the handler of the control if it is watched, as if the focus had
    // left it; for buttons activated without taking the focus.
    void RunFor(const QWidget* control) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QHash<const QObject*, std::function<void()>> handlers;
};

}  // namespace huewright
