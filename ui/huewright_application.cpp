#include "huewright_application.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QString>

#include "compositor_window_sizes.h"
#include "pictures.h"
#include "startup_tuning.h"
#include "window_style.h"
#include "x11_window_class.h"

namespace huewright {

namespace detail {

BeforeToolkit::BeforeToolkit() {
    UseOneMallocArena();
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
    InstallCompositorWindowSizes(*this);
    fonts.Wait();
}

}  // namespace huewright
