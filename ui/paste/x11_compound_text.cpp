#include "x11_compound_text.h"

#include <QtGui/qguiapplication_platform.h>
#include <QGuiApplication>

// Last, for its macros (None, Status, Bool) clash with names in Qt's headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace huewright {

std::optional<QString> FromCompoundText(const QByteArray& bytes) {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 != nullptr ? x11->display() : nullptr;
    if (display == nullptr) {
        return std::nullopt;
    }
    QByteArray value = bytes;
    XTextProperty property{};
    property.value = reinterpret_cast<unsigned char*>(value.data());
    // Made once by the toolkit's own clipboard; asked only for its number.
    property.encoding = XInternAtom(display, "COMPOUND_TEXT", False);
    property.format = 8;
    property.nitems = static_cast<unsigned long>(value.size());
    char** list = nullptr;
    int count = 0;
    // A positive answer counts characters Xlib put its default in for, which
    // the text keeps; a negative one is a failure.
    if (Xutf8TextPropertyToTextList(display, &property, &list, &count) < 0) {
        return std::nullopt;
    }
    QString text;
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            text += QChar(0);
        }
        text += QString::fromUtf8(list[i]);
    }
    if (list != nullptr) {
        XFreeStringList(list);
    }
    return text;
}

}  // namespace huewright
