// A window centred before it is first shown, under an X11 window manager that
// answers the request for the frame's extents (openbox), with Qt scaling the
// monitors: the window appears where it stays, centred with its frame on the
// monitor the pointer is on. Qt's scaling is set by the caller's environment
// (QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS); under_manager.sh runs it.
//
// Where the extents were turned into the window's pixels by the wrong ratio,
// the window would first be placed off the middle, and moved there only once
// the manager had framed it: a visible jump.

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QtTest>

#include "ui/placement/centre_on_screen.h"

using namespace huewright;

class FirstPlacementTest : public QObject {
    Q_OBJECT

private slots:
    void appearsCentredWhereItStays();
};

void FirstPlacementTest::appearsCentredWhereItStays() {
    QScreen* pointerScreen = QGuiApplication::screenAt(QCursor::pos());
    QVERIFY(pointerScreen != nullptr);
    QWidget window;
    window.setWindowTitle(QStringLiteral("first placement"));
    window.setFixedSize(400, 240);
    window.winId();
    CentreOnScreen(window);
    const QRect placed = window.geometry();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Framed: the manager has reparented the window and Qt reads the frame.
    QTRY_VERIFY(window.frameGeometry() != window.geometry());
    // Time for the window to be placed again, had it needed to be.
    QTest::qWait(300);
    QCOMPARE(window.geometry(), placed);

    // Centred with its frame, within the pixel lost in rounding.
    const QRect screen = pointerScreen->geometry();
    const QRect frame = window.frameGeometry();
    const int dx = 2 * (frame.left() - screen.left()) + frame.width() - screen.width();
    const int dy = 2 * (frame.top() - screen.top()) + frame.height() - screen.height();
    QVERIFY2(std::abs(dx) <= 2 && std::abs(dy) <= 2,
             qPrintable(QStringLiteral("frame %1,%2 %3x%4 on screen %5,%6 %7x%8 at ratio %9")
                            .arg(frame.left())
                            .arg(frame.top())
                            .arg(frame.width())
                            .arg(frame.height())
                            .arg(screen.left())
                            .arg(screen.top())
                            .arg(screen.width())
                            .arg(screen.height())
                            .arg(pointerScreen->devicePixelRatio())));
}

QTEST_MAIN(FirstPlacementTest)
#include "first_placement_test.moc"
