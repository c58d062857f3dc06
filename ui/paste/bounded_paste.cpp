#include "bounded_paste.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <optional>

#include "ui/xcb/toolkit_x11_display.h"
#include "x11_compound_text.h"
#include "x11_paste_connection.h"
#include "x11_selection_prefix.h"

namespace huewright {
namespace {

// The text an owner had sent when a paste's deadline passed, by mode
// (CLIPBOARD, PRIMARY): the next paste from that owner takes it at once
// rather than waiting again. It is forgotten once the selection changes
// hands, which Qt reports (through the XFixes extension) also when the same
// window takes the selection anew.
struct Unanswered {
    std::uint32_t owner = 0;
    X11SelectionText kept;
};
using UnansweredOwners = std::array<std::optional<Unanswered>, 2>;

UnansweredOwners& Remembered() {
    static UnansweredOwners owners;
    return owners;
}

std::size_t Index(QClipboard::Mode mode) { return mode == QClipboard::Selection ? 1 : 0; }

const char* SelectionName(QClipboard::Mode mode) {
    return mode == QClipboard::Selection ? "PRIMARY" : "CLIPBOARD";
}

void ForgetOwnersOnChange() {
    static QPointer<QObject> watcher;
    if (watcher) {
        return;
    }
    Remembered() = {};
    QClipboard* clipboard = QGuiApplication::clipboard();
    watcher = new QObject(clipboard);
    QObject::connect(clipboard, &QClipboard::changed, watcher, [](QClipboard::Mode mode) {
        if (mode == QClipboard::Clipboard || mode == QClipboard::Selection) {
            Remembered()[Index(mode)].reset();
        }
    });
}

std::function<bool()>& StopWanted() {
    static std::function<bool()> wanted;
    return wanted;
}

// The first `longest` UTF-16 units, without half of a character.
QString Cut(QString text, int longest) {
    longest = std::max(longest, 0);
    if (text.size() > longest) {
        text.truncate(longest);
        if (!text.isEmpty() && text.back().isHighSurrogate()) {
            text.chop(1);
        }
    }
    return text;
}

std::optional<QString> Decoded(const X11SelectionText& text, qsizetype enough, int longest) {
    qsizetype size = text.bytes.size();
    if (!text.cutShort && size < enough && text.bytes.endsWith('\0')) {
        --size;  // as Qt reads a text
    }
    const QByteArrayView bytes(text.bytes.constData(), size);
    switch (text.encoding) {
    case X11TextEncoding::Latin1:
        return Cut(QString::fromLatin1(bytes), longest);
    case X11TextEncoding::CompoundText: {
        const std::optional<QString> decoded = FromCompoundText(bytes.toByteArray());
        return decoded ? std::optional(Cut(*decoded, longest)) : std::nullopt;
    }
    case X11TextEncoding::Utf8:
        break;
    }
    // A stateful decoder keeps back a character cut in two at the end, where
    // the bound or the deadline ended the transfer.
    QStringDecoder utf8(QStringDecoder::Utf8);
    return Cut(utf8(bytes), longest);
}

bool Ours(QClipboard::Mode mode) {
    const QClipboard& clipboard = *QGuiApplication::clipboard();
    return mode == QClipboard::Selection ? clipboard.ownsSelection() : clipboard.ownsClipboard();
}

}  // namespace

BoundedPaste::BoundedPaste(QLineEdit& field) : QObject(&field), field(field) {}

void BoundedPaste::Install(QLineEdit& field) {
    ForgetOwnersOnChange();
    X11PasteConnection::Open();
    field.installEventFilter(new BoundedPaste(field));
}

void BoundedPaste::StopWhen(std::function<bool()> stopWanted) {
    StopWanted() = std::move(stopWanted);
}

std::optional<QString> BoundedPaste::Text(QClipboard::Mode mode, int longest) {
    const QDeadlineTimer deadline(BoundedPaste::kPatience);
    QClipboard& clipboard = *QGuiApplication::clipboard();
    // The program's own copy is at hand, and asking the display for it would
    // wait on this very thread to answer.
    xcb_connection_t* x11 = ToolkitX11Connection();
    if (Ours(mode) || x11 == nullptr) {
        return Cut(clipboard.text(mode), longest);
    }
    ForgetOwnersOnChange();
    const std::uint32_t owner = X11SelectionOwner(x11, SelectionName(mode));
    if (owner == 0) {
        return {};
    }
    std::optional<Unanswered>& unanswered = Remembered()[Index(mode)];
    // Three bytes at most to each UTF-16 unit, and two more units' worth, so
    // that a character cut in two lies beyond what is kept.
    const qsizetype enough = 3 * static_cast<qsizetype>(longest) + 6;
    if (unanswered && unanswered->owner == owner) {
        return Decoded(unanswered->kept, enough, longest);
    }
    const auto read = ReadX11SelectionPrefix(x11, X11PasteConnection::Get(), SelectionName(mode),
                                             enough, deadline, StopWanted());
    if (!read) {
        // No connection of the paste's own, a stop asked for, or an owner
        // gone to this process meanwhile, whose copy is at hand.
        if (Ours(mode)) {
            return Cut(clipboard.text(mode), longest);
        }
        return std::nullopt;
    }
    if (read->cutShort) {
        unanswered = {read->owner, *read};
    } else {
        unanswered.reset();
    }
    return Decoded(*read, enough, longest);
}

bool BoundedPaste::Offered(QClipboard::Mode mode) {
    xcb_connection_t* x11 = ToolkitX11Connection();
    if (!Ours(mode) && x11 != nullptr) {
        return X11SelectionOwner(x11, SelectionName(mode)) != 0;
    }
    const QMimeData* offered = QGuiApplication::clipboard()->mimeData(mode);
    return offered != nullptr && offered->hasText();
}

bool BoundedPaste::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &field || field.isReadOnly()) {
        return false;
    }
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
            Paste(QClipboard::Clipboard);
            return true;
        }
        return false;
    case QEvent::MouseButtonRelease:
        // Qt's field pastes the selection on the middle button's release; its
        // press has placed the cursor already.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton &&
            QGuiApplication::clipboard()->supportsSelection()) {
            field.deselect();
            Paste(QClipboard::Selection);
            return true;
        }
        return false;
    case QEvent::ContextMenu:
        ShowContextMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    default:
        return false;
    }
}

// Qt's field cuts an insertion to its room by UTF-16 units, which may split
// a character in two, so the paste is cut to the room left beside what the
// field keeps (all but the selection, which the paste replaces).
void BoundedPaste::Paste(QClipboard::Mode mode) {
    const qsizetype kept = field.text().size() - field.selectedText().size();
    const auto room = static_cast<int>(std::max<qsizetype>(field.maxLength() - kept, 0));
    if (room == 0) {
        return;  // a full field takes nothing, and waits for no one
    }
    const std::optional<QString> text = Text(mode, room);
    if (text && (!text->isEmpty() || field.hasSelectedText())) {
        field.insert(*text);
    }
}

// The menu Qt's field shows, rebuilt: Qt's own asks for the clipboard's whole
// text only to decide whether Paste is enabled, where whether another program
// holds the clipboard at all is enough. The texts are Qt's, in its
// translations.
void BoundedPaste::ShowContextMenu(const QPoint& globalPosition) {
    auto* menu = new QMenu(&field);
    menu->setObjectName(QStringLiteral("qt_edit_menu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const auto add = [this, menu](const char* text, QKeySequence::StandardKey key, const char* icon,
                                  bool enabled, auto action) {
        QString caption = QCoreApplication::translate("QLineEdit", text);
        if (key != QKeySequence::UnknownKey) {
            const QKeySequence shortcut(key);
            if (!shortcut.isEmpty()) {
                caption += u'\t' + shortcut.toString(QKeySequence::NativeText);
            }
        }
        QAction* item = menu->addAction(caption);
        item->setIcon(QIcon::fromTheme(QString::fromLatin1(icon)));
        item->setEnabled(enabled);
        connect(item, &QAction::triggered, this, action);
    };
    const bool selected = field.hasSelectedText() && field.echoMode() == QLineEdit::Normal;
    add("&Undo", QKeySequence::Undo, "edit-undo", field.isUndoAvailable(),
        [this] { field.undo(); });
    add("&Redo", QKeySequence::Redo, "edit-redo", field.isRedoAvailable(),
        [this] { field.redo(); });
    menu->addSeparator();
    add("Cu&t", QKeySequence::Cut, "edit-cut", selected, [this] { field.cut(); });
    add("&Copy", QKeySequence::Copy, "edit-copy", selected, [this] { field.copy(); });
    add("&Paste", QKeySequence::Paste, "edit-paste", Offered(QClipboard::Clipboard),
        [this] { Paste(QClipboard::Clipboard); });
    add("Delete", QKeySequence::UnknownKey, "edit-delete", field.hasSelectedText(),
        [this] { field.del(); });
    menu->addSeparator();
    add("Select All", QKeySequence::SelectAll, "edit-select-all",
        !field.text().isEmpty() && field.selectedText().size() != field.text().size(),
        [this] { field.selectAll(); });
    menu->popup(globalPosition);
}

}  // namespace huewright
