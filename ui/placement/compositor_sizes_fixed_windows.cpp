#include "compositor_sizes_fixed_windows.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>
#include <QWindow>

#include "ui/wayland/compositor_globals.h"

#include <chrono>
#include <string_view>

namespace huewright {
namespace {

// Offered by KWin alone, which draws its title bars (KDecoration) from the
// window's own hints.
constexpr std::string_view kKdeDecorationGlobals[] = {
    "org_kde_kwin_server_decoration_palette_manager"};
// A compositor slower than this to list its globals is taken for one that
// draws no KDE decorations.
constexpr std::chrono::milliseconds kGlobalsWait{500};

constexpr QSize kAnySize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);

// Keeps a window's native maximum lifted: the widget sets it again whenever
// its layout fixes its size anew.
void KeepMaximumLifted(QWindow& window) {
    window.setMaximumSize(kAnySize);
    const auto lift = [&window] { window.setMaximumSize(kAnySize); };
    QObject::connect(&window, &QWindow::maximumWidthChanged, &window, lift);
    QObject::connect(&window, &QWindow::maximumHeightChanged, &window, lift);
}

// Outside the maximised and full-screen states the window goes back to its
// fixed size (its minimum) whenever the compositor makes it larger, as a
// resize dragged at its border or asked for by the compositor would.
class FixedSizeKeeper final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            auto* window = static_cast<QWindow*>(watched);
            const bool filling =
                (window->windowStates() & (Qt::WindowMaximized | Qt::WindowFullScreen)) != 0;
            if (!filling && window->size() != window->minimumSize()) {
                window->resize(window->minimumSize());
            }
        }
        return false;
    }
};

class FirstExposureFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose) {
            auto* window = qobject_cast<QWindow*>(watched);
            if (window != nullptr && window->isTopLevel() && window->isExposed() &&
                window->type() != Qt::Popup && window->type() != Qt::ToolTip &&
                !window->property(kLifted).toBool()) {
                window->setProperty(kLifted, true);
                // Queued: the first frame, which maps the window with its
                // fixed size, is drawn and committed while the exposure is
                // handled.
                QMetaObject::invokeMethod(
                    window,
                    [pointer = QPointer<QWindow>(window)] {
                        if (pointer) {
                            KeepMaximumLifted(*pointer);
                            pointer->installEventFilter(new FixedSizeKeeper(pointer));
                        }
                    },
                    Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    static constexpr char kLifted[] = "huewrightMaximumLifted";
};

}  // namespace

void LetCompositorsSizeFixedWindows(QCoreApplication& application) {
    if (QGuiApplication::platformName() != QStringLiteral("wayland") ||
        CompositorOffersGlobal(kKdeDecorationGlobals, kGlobalsWait)) {
        return;
    }
    application.installEventFilter(new FirstExposureFilter(&application));
}

}  // namespace huewright
