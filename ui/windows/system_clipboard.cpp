#include "system_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QString>

namespace huewright {

// Nothing is released here: PutText replaces the clipboard whole, which
// leaves it holding no other format. Releasing the X11 selection as a step of
// its own would leave the clipboard ownerless for a moment, and a clipboard
// manager that restores its last entry into an empty clipboard would then
// take it back from under the tag.
void SystemClipboard::Clear() {}

void SystemClipboard::PutText(std::string_view text) {
    auto* data = new QMimeData;
    data->setText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
    QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
}

}  // namespace huewright
