#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>

#include "core/body_attribute.h"
#include "default_colours.h"
#include "ui/windows/frm_main.h"

using namespace huewright;

// A paste of any size into a component box is cut to the box's 32767
// characters, as in the lists' fields; leaving the box then reads the cut
// text by the usual rule, and the window goes on answering keys.
class HugePasteTest : public QObject {
    Q_OBJECT

private slots:
    void pasteIsCutAndRead_data() {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shownAfterLeaving");
        QTest::addColumn<QString>("code");

        // The pastes go into TEXT's red box: its code, with red put to each
        // value read.
        const auto textWithRed = [](int red) {
            return test::DefaultCodeWith(BodyAttribute::TEXT, ColourComponent::Red, red);
        };
        constexpr qsizetype kFiftyMegabytes = 50 * 1024 * 1024;
        QTest::newRow("50 MB of digits")
            << QString(kFiftyMegabytes, u'7') << QStringLiteral("255") << textWithRed(255);
        // Cut within the zeros, the text is the zeros alone.
        QTest::newRow("leading zeros beyond the limit, then 200")
            << QString(40000, u'0') + QStringLiteral("200") << QString(32767, u'0')
            << textWithRed(0);
        QTest::newRow("a number that ends just at the limit")
            << QString(32764, u'0') + QStringLiteral("200")
            << QString(32764, u'0') + QStringLiteral("200") << textWithRed(200);
        // Cut before the letters, what remains is a plain number.
        QTest::newRow("digits, then text beyond the limit")
            << QString(32767, u'0') + QStringLiteral("abc") << QString(32767, u'0')
            << textWithRed(0);
    }

    void pasteIsCutAndRead() {
        QFETCH(QString, pasted);
        QFETCH(QString, shownAfterLeaving);
        QFETCH(QString, code);

        FrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QGuiApplication::clipboard()->setText(pasted);
        pasted.clear();

        QLineEdit& box = *window.findChild<QLineEdit*>(QStringLiteral("txtTEXTRed"));
        auto* next = window.findChild<QLineEdit*>(QStringLiteral("txtTEXTGreen"));
        const auto* codeLabel = window.findChild<QLabel*>(QStringLiteral("lblTEXT1"));
        box.setFocus(Qt::TabFocusReason);
        QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box.text().size(), 32767);
        QGuiApplication::clipboard()->clear();

        QTest::keyClick(&box, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
        QCOMPARE(box.text(), shownAfterLeaving);
        QCOMPARE(codeLabel->text(), code);

        // The window still takes keys: a value typed in the next box counts.
        QTest::keyClicks(next, QStringLiteral("\b\b\b16"));
        QTest::keyClick(next, Qt::Key_Tab);
        QCOMPARE(codeLabel->text(), code.left(2) + QStringLiteral("10") + code.right(2));
    }

    // The context menu's Paste goes the same bounded way as the keys.
    void contextMenuPasteIsCut() {
        FrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QGuiApplication::clipboard()->setText(QString(40000, u'7'));
        QLineEdit& box = *window.findChild<QLineEdit*>(QStringLiteral("txtBGGreen"));
        box.setFocus(Qt::TabFocusReason);
        box.selectAll();

        QContextMenuEvent request(QContextMenuEvent::Mouse, box.rect().center(),
                                  box.mapToGlobal(box.rect().center()));
        QApplication::sendEvent(&box, &request);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu != nullptr);
        QAction* paste = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->text().startsWith(QStringLiteral("&Paste"))) {
                paste = action;
            }
        }
        QVERIFY(paste != nullptr);
        QVERIFY(paste->isEnabled());
        paste->trigger();
        menu->close();
        QCOMPARE(box.text(), QString(32767, u'7'));
    }
};

QTEST_MAIN(HugePasteTest)
#include "huge_paste_test.moc"
