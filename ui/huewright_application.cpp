#include "huewright_application.h"

#include <QCoreApplication>
#include <QString>

#include <malloc.h>

#include "pictures.h"

namespace huewright {

namespace detail {

BeforeToolkit::BeforeToolkit() {
    // One heap for every thread: the font preload and the toolkit's X event
    // reader would each get an arena of their own for a few small blocks.
    mallopt(M_ARENA_MAX, 1);
    // Only the application name: a display name would be appended to every
    // window caption on X11.
    QCoreApplication::setApplicationName(QStringLiteral("HUEWRT"));
}

}  // namespace detail

HuewrightApplication::HuewrightApplication(int& argc, char** argv)
    : BeforeToolkit(), QApplication(argc, argv) {
    setWindowIcon(PaletteIcon());
    fonts.Wait();
}

}  // namespace huewright
