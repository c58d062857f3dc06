#pragma once

#include <QClipboard>
#include <QObject>
#include <QString>

class QLineEdit;
class QPoint;

namespace huewright {

// Pastes into a field read no more of the clipboard than the field can hold.
// Qt 6.4's own paste fetches the whole text before the field cuts it to its
// limit, at three times the text's size at the peak: 150 MB for a paste of
// 50 MB, and its context menu fetches it whole only to decide whether Paste
// is enabled. On X11 a paste here (Ctrl+V, Shift+Insert, the context menu's
// Paste, the middle button's paste of the selection) reads the other
// program's text through ReadX11SelectionPrefix and keeps only what fits;
// the context menu is Qt's menu rebuilt, with Qt's texts. The program's own
// copy, a text offered only in Latin-1, drag and drop and every other
// platform go through Qt, as before.
class BoundedPaste final : public QObject {
public:
    // Watches field, and is owned by it.
    static void Install(QLineEdit& field);

    // At most `longest` characters of the clipboard's or the selection's text.
    static QString Text(QClipboard::Mode mode, int longest);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit BoundedPaste(QLineEdit& field);
    void Paste(QClipboard::Mode mode);
    void ShowContextMenu(const QPoint& globalPosition);

    QLineEdit& field;
};

}  // namespace huewright
