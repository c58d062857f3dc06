#pragma once

#include <QClipboard>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

class QLineEdit;
class QPoint;

namespace huewright {

// Pastes into a field read no more of the clipboard than the field can hold,
// and wait less than a second for the program that holds it. Qt 6.4's own
// paste fetches the whole text before the field cuts it to its limit, at
// three times the text's size at the peak (150 MB for a paste of 50 MB),
// waits 5 s for an owner that does not answer, on every paste, and its
// context menu fetches the text whole only to decide whether Paste is
// enabled. On X11 a paste here (Ctrl+V, Shift+Insert, the context menu's
// Paste, the middle button's paste of the selection) reads the other
// program's text through ReadX11SelectionPrefix, in whatever text form it
// offers, and keeps what fits beside the text the field keeps, in whole
// characters; an owner that let the deadline pass is not waited for again
// until the selection changes hands. Where the paste's own connection to the
// server cannot be had, a paste gives up at once and the field stays as it
// was: Qt's own fetch is never used for another program's text on X11. The
// context menu is Qt's menu rebuilt, with Qt's texts. The program's own
// copy, drag and drop and every other platform go through Qt, as before.
class BoundedPaste final : public QObject {
public:
    // The longest a paste may wait for the other program, so that the whole
    // paste holds the window for less than a second. Qt's own clipboard waits
    // 5 s for each step of a transfer, and again on every paste. The X
    // server's own answers (the connection, the atoms, the owner) are not
    // bounded: a server that stops answering stops the whole window anyway.
    // Public so that the tests measure against it.
    static constexpr std::chrono::milliseconds kPatience{750};

    // Watches field, and is owned by it.
    static void Install(QLineEdit& field);

    // A paste in progress gives up at once, the field as it was, when
    // `stopWanted` turns true: a quit signal's hand-over of the clipboard,
    // which has a bound of its own, must not wait for another program.
    static void StopWhen(std::function<bool()> stopWanted);

    // At most `longest` UTF-16 units of the clipboard's or the selection's
    // text, never half a character; nothing where the paste gave up.
    static std::optional<QString> Text(QClipboard::Mode mode, int longest);

    // Whether a paste may find text: on X11, whether another program holds
    // the selection at all, which asks the server and not that program.
    static bool Offered(QClipboard::Mode mode);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit BoundedPaste(QLineEdit& field);
    void Paste(QClipboard::Mode mode);
    void ShowContextMenu(const QPoint& globalPosition);

    QLineEdit& field;
};

}  // namespace huewright
