#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include "ui/exit/hand_over_on_ending.h"

using namespace huewright;

namespace {

enum class Ending { Quit, SessionEnd, Close };

void Begin(Ending ending, QWidget& window) {
    switch (ending) {
    case Ending::Quit:
        QCoreApplication::quit();
        break;
    case Ending::SessionEnd: {
        // As the session manager's end of the session does on X11.
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
        break;
    }
    case Ending::Close:
        window.close();
        break;
    }
}

// Runs the event loop until the ending, or a second at most; true when the
// ending ended it.
bool RunUntilEnded(Ending ending, QWidget& window) {
    QTimer::singleShot(0, &window, [ending, &window] { Begin(ending, window); });
    QTimer::singleShot(1000, &window, [] { QCoreApplication::exit(1); });
    return QApplication::exec() == 0;
}

}  // namespace

class HandOverOnEndingTest : public QObject {
    Q_OBJECT

private slots:
    void handsOverWithTheWindowsShown_data();
    void handsOverWithTheWindowsShown();
    void anEndDuringTheHandOverLeavesItsWait_data();
    void anEndDuringTheHandOverLeavesItsWait();
};

void HandOverOnEndingTest::handsOverWithTheWindowsShown_data() {
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<bool>("withDialog");
    QTest::newRow("Quit, a modal dialog open") << Ending::Quit << true;
    QTest::newRow("the session's end, a modal dialog open") << Ending::SessionEnd << true;
    QTest::newRow("the window closed") << Ending::Close << false;
}

// The hand-over runs once, as the end begins, while every window is still
// shown (KWin's Wayland session passes an X11 selection on only while a
// window of its owner is active); the end then goes on.
void HandOverOnEndingTest::handsOverWithTheWindowsShown() {
    QFETCH(Ending, ending);
    QFETCH(bool, withDialog);
    QWidget window;
    QDialog dialog(&window);
    dialog.setModal(true);
    int handOvers = 0;
    bool windowShown = false;
    bool dialogShown = false;
    HandOverOnEnding handOver(window, [&] {
        ++handOvers;
        windowShown = window.isVisible();
        dialogShown = dialog.isVisible();
    });
    window.show();
    if (withDialog) {
        dialog.show();
    }

    QVERIFY2(RunUntilEnded(ending, window), "the event loop did not end");
    QCOMPARE(handOvers, 1);
    QVERIFY(windowShown);
    QCOMPARE(dialogShown, withDialog);
    QVERIFY(!window.isVisible());
    handOver.HandOverIfNotYet();
    QCOMPARE(handOvers, 1);
}

void HandOverOnEndingTest::anEndDuringTheHandOverLeavesItsWait_data() {
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<Ending>("during");
    QTest::newRow("Quit, then a quit signal") << Ending::Quit << Ending::Quit;
    QTest::newRow("the window closed, then a quit signal") << Ending::Close << Ending::Quit;
    QTest::newRow("Quit, then the window closed") << Ending::Quit << Ending::Close;
}

// A second end while the hand-over waits for its helper (a signal just
// after Quit) is dropped: ending the event loop then would end the wait
// under it, and closing the window would close it before the helper took
// over. The end under way then goes on.
void HandOverOnEndingTest::anEndDuringTheHandOverLeavesItsWait() {
    QFETCH(Ending, ending);
    QFETCH(Ending, during);
    QWidget window;
    int handOvers = 0;
    bool waitedToTheEnd = false;
    bool shownThroughout = false;
    HandOverOnEnding handOver(window, [&] {
        ++handOvers;
        // As the helper's take-over is awaited.
        QEventLoop wait;
        bool taken = false;
        QTimer::singleShot(0, &wait, [during, &window] { Begin(during, window); });
        QTimer::singleShot(20, &wait, [&taken, &wait] {
            taken = true;
            wait.quit();
        });
        wait.exec();
        waitedToTheEnd = taken;
        shownThroughout = window.isVisible();
    });
    window.show();

    QVERIFY2(RunUntilEnded(ending, window), "the event loop did not end");
    QCOMPARE(handOvers, 1);
    QVERIFY2(waitedToTheEnd, "the second end cut the hand-over's wait short");
    QVERIFY2(shownThroughout, "the second end closed the window during the hand-over");
    QVERIFY(!window.isVisible());
}

QTEST_MAIN(HandOverOnEndingTest)
#include "hand_over_on_ending_test.moc"
