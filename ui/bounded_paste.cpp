#include "bounded_paste.h"

#include <QtGui/qguiapplication_platform.h>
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

#include <chrono>

#include "x11_selection_prefix.h"

namespace huewright {
namespace {

using namespace std::chrono_literals;

// What Qt's own clipboard waits for an owner that does not answer.
constexpr auto kPatience = 5000ms;

}  // namespace

BoundedPaste::BoundedPaste(QLineEdit& field) : QObject(&field), field(field) {}

void BoundedPaste::Install(QLineEdit& field) { field.installEventFilter(new BoundedPaste(field)); }

QString BoundedPaste::Text(QClipboard::Mode mode, int longest) {
    QClipboard& clipboard = *QGuiApplication::clipboard();
    const bool selection = mode == QClipboard::Selection;
    // The program's own copy is at hand, and asking the display for it would
    // wait on this very thread to answer.
    const bool ours = selection ? clipboard.ownsSelection() : clipboard.ownsClipboard();
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!ours && x11 != nullptr) {
        // Three bytes at most to each UTF-16 unit, and two more units'
        // worth, so that a character cut in two lies beyond what is kept.
        const qsizetype enough = 3 * static_cast<qsizetype>(longest) + 6;
        if (const auto bytes = ReadX11SelectionPrefix(
                x11->connection(), selection ? "PRIMARY" : "CLIPBOARD", enough, kPatience)) {
            qsizetype size = bytes->size();
            if (size < enough && bytes->endsWith('\0')) {
                --size;  // as Qt reads a text
            }
            return QString::fromUtf8(bytes->constData(), size).left(longest);
        }
    }
    return clipboard.text(mode).left(longest);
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

void BoundedPaste::Paste(QClipboard::Mode mode) {
    const QString text = Text(mode, field.maxLength());
    if (!text.isEmpty() || field.hasSelectedText()) {
        field.insert(text);
    }
}

// The menu Qt's field shows, rebuilt: Qt's own asks for the clipboard's whole
// text only to decide whether Paste is enabled, where whether it holds text
// at all is enough. The texts are Qt's, in its translations.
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
    const QMimeData* offered = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    add("&Undo", QKeySequence::Undo, "edit-undo", field.isUndoAvailable(),
        [this] { field.undo(); });
    add("&Redo", QKeySequence::Redo, "edit-redo", field.isRedoAvailable(),
        [this] { field.redo(); });
    menu->addSeparator();
    add("Cu&t", QKeySequence::Cut, "edit-cut", selected, [this] { field.cut(); });
    add("&Copy", QKeySequence::Copy, "edit-copy", selected, [this] { field.copy(); });
    add("&Paste", QKeySequence::Paste, "edit-paste", offered != nullptr && offered->hasText(),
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
