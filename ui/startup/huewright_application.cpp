#include "huewright_application.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QString>

#include "startup_tuning.h"
#include "ui/looks/icon_and_wordmark.h"
#include "ui/looks/window_style.h"
#include "ui/placement/compositor_sizes_fixed_windows.h"
#include "ui/placement/x11_window_class.h"

namespace huewright {

namespace detail {

BeforeToolkit::BeforeToolkit() {
    UseOneMallocArena();
    fonts.Start();
    // Only the application name: a display name would be appended to every
    // window caption on X11.
    QCoreApplication::setApplicationName(QStringLiteral("HUEWRT"));
    // The desktop entry's name, which shells match to the window (Wayland's
    // app_id) to find its launcher and icon.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopFileName));
}

}  // namespace detail

HuewrightApplication::HuewrightApplication(int& argc, char** argv)
    : BeforeToolkit(), QApplication(argc, argv) {
    // Before any widget asks for a style, so the desktop's is never built.
    UseWindowStyle();
    setWindowIcon(PaletteIcon());
    InstallX11WindowClass(*this);
    LetCompositorsSizeFixedWindows(*this);
    fonts.Wait();
}

}  // namespace huewright
