#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace huewright {

// A COMPOUND_TEXT value as text, by Xlib's own conversion
// (Xutf8TextPropertyToTextList), on the toolkit's Xlib display: its escape
// sequences switch between character sets that no byte-for-byte reading
// knows. Pieces separated by NUL are kept, joined by U+0000 as a Latin-1
// STRING's would be. Nothing where Xlib cannot convert it, or where the
// toolkit lends no Xlib display.
std::optional<QString> FromCompoundText(const QByteArray& bytes);

}  // namespace huewright
