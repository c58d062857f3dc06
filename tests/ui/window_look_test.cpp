// Both windows look the same whatever the desktop's palette and font: they
// are drawn in their own colours and fonts, their tooltips and drop-down
// lists too, while the application's own font, which tooltips follow, is
// left as the desktop gives it.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QStyleOptionGroupBox>
#include <QToolTip>
#include <QtTest>

#include <cmath>
#include <memory>

#include "ui/frm_about.h"
#include "ui/frm_main.h"
#include "ui/main_window_start.h"
#include "ui/twips.h"
#include "ui/window_palette.h"

using namespace huewright;

namespace {

// A desktop's dark scheme: light text on dark ground in every role.
QPalette DarkDesktop() {
    QPalette dark(QColor(0xF0, 0xF0, 0xF0), QColor(0x32, 0x32, 0x32));
    dark.setColor(QPalette::Base, QColor(0x24, 0x24, 0x24));
    dark.setColor(QPalette::Text, QColor(0xF0, 0xF0, 0xF0));
    dark.setColor(QPalette::ToolTipBase, QColor(0x31, 0x36, 0x3B));
    dark.setColor(QPalette::ToolTipText, QColor(0xEF, 0xF0, 0xF1));
    return dark;
}

QFont LargeDesktopFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(14);
    font.setBold(true);
    return font;
}

struct Pictures {
    QImage main;
    QImage about;
    QStringList fonts;  // every control's, in the order found
};

Pictures Draw() {
    Pictures pictures;
    FrmMain main;
    main.show();
    pictures.main = main.grab().toImage();
    FrmAbout about(&main);
    pictures.about = about.grab().toImage();
    for (const QWidget* window :
         {static_cast<const QWidget*>(&main), static_cast<const QWidget*>(&about)}) {
        for (const QWidget* control : window->findChildren<QWidget*>()) {
            pictures.fonts.append(control->objectName() + QLatin1Char(' ') +
                                  control->font().toString());
        }
    }
    return pictures;
}

// Counts the changes of the application's font, which the application is told of.
class FontChangeCounter : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == qApp && event->type() == QEvent::ApplicationFontChange) {
            ++count;
        }
        return false;
    }
};

}  // namespace

class WindowLookTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void desktopSettingsChangeNoPixel_data();
    void desktopSettingsChangeNoPixel();
    void tooltipsAndDropDownsKeepTheWindowsColours();
    void buildingTheWindowsLeavesTheApplicationFontAlone();
    void frameLinesRunThroughTheCaptions();

private:
    QPalette desktopPalette;
    QFont desktopFont;
};

void WindowLookTest::init() {
    desktopPalette = QApplication::palette();
    desktopFont = QApplication::font();
}

void WindowLookTest::cleanup() {
    QApplication::setPalette(desktopPalette);
    QApplication::setFont(desktopFont);
}

void WindowLookTest::desktopSettingsChangeNoPixel_data() {
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("largeFont");

    QTest::newRow("dark palette") << true << false;
    QTest::newRow("large bold font") << false << true;
    QTest::newRow("both") << true << true;
}

void WindowLookTest::desktopSettingsChangeNoPixel() {
    QFETCH(bool, dark);
    QFETCH(bool, largeFont);

    const Pictures plain = Draw();
    if (dark) {
        QApplication::setPalette(DarkDesktop());
    }
    if (largeFont) {
        QApplication::setFont(LargeDesktopFont());
    }
    const Pictures changed = Draw();
    QCOMPARE(changed.fonts, plain.fonts);
    QVERIFY2(changed.main == plain.main, "the main window changed");
    QVERIFY2(changed.about == plain.about, "the About window changed");
}

void WindowLookTest::tooltipsAndDropDownsKeepTheWindowsColours() {
    QApplication::setPalette(DarkDesktop());
    QToolTip::setPalette(DarkDesktop());
    const QPalette own = WindowPalette();

    FrmMain main;
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    auto* sample = main.findChild<QLabel*>(QStringLiteral("lblExampleText"));
    QToolTip::showText(sample->mapToGlobal(QPoint(5, 5)), sample->toolTip(), sample);
    QWidget* tip = nullptr;
    QVERIFY(QTest::qWaitFor([&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->inherits("QTipLabel") && widget->isVisible()) {
                tip = widget;
            }
        }
        return tip != nullptr;
    }));
    QCOMPARE(tip->palette().color(QPalette::ToolTipBase), own.color(QPalette::ToolTipBase));
    QCOMPARE(tip->palette().color(QPalette::ToolTipText), own.color(QPalette::ToolTipText));
    // The tooltip's text follows the desktop's font, not the window's.
    QCOMPARE(tip->font().family(), QToolTip::font().family());
    QToolTip::hideText();

    auto* list = main.findChild<QComboBox*>(QStringLiteral("NSCOLORSCombo"));
    list->showPopup();
    QAbstractItemView* entries = list->view();
    QVERIFY(QTest::qWaitFor([&] { return entries->isVisible(); }));
    QCOMPARE(entries->palette().color(QPalette::Base), own.color(QPalette::Base));
    QCOMPARE(entries->palette().color(QPalette::Text), own.color(QPalette::Text));
    QCOMPARE(entries->font(), list->font());
    list->hidePopup();
}

// Setting the application's font, even for a moment, marks it as the
// program's: a font the desktop changes later would no longer reach
// tooltips and the other windows that follow the desktop's.
void WindowLookTest::buildingTheWindowsLeavesTheApplicationFontAlone() {
    const QFont before = QGuiApplication::font();
    FontChangeCounter changes;
    qApp->installEventFilter(&changes);
    {
        const auto main = StartMainWindow();
        main->show();
        FrmAbout about(main.get());
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
    }
    qApp->removeEventFilter(&changes);
    QCOMPARE(changes.count, 0);
    QCOMPARE(QGuiApplication::font(), before);
}

// Each frame's top edge runs through the middle of its caption's capitals,
// and the caption starts where the frame's controls do.
void WindowLookTest::frameLinesRunThroughTheCaptions() {
    FrmMain main;
    for (QGroupBox* frame : main.findChildren<QGroupBox*>()) {
        QStyleOptionGroupBox option;
        option.initFrom(frame);
        option.text = frame->title();
        option.textAlignment = frame->alignment();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect line = frame->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                          QStyle::SC_GroupBoxFrame, frame);
        const QRect caption = frame->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                             QStyle::SC_GroupBoxLabel, frame);
        const QFontMetrics metrics(frame->font());
        const double capitalsMiddle = caption.top() + metrics.ascent() - metrics.capHeight() / 2.0;
        QVERIFY2(std::abs(line.top() - capitalsMiddle) <= 1.0, qPrintable(frame->objectName()));
        QCOMPARE(caption.left(), TwipsToPixels(120, frame));
        QVERIFY2(frame->rect().contains(caption), qPrintable(frame->objectName()));
        QVERIFY2(caption.width() >= metrics.horizontalAdvance(frame->title()),
                 qPrintable(frame->objectName()));
    }
}

QTEST_MAIN(WindowLookTest)
#include "window_look_test.moc"
