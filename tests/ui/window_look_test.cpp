// Both windows look the same whatever the desktop's palette and font: they
// are drawn in their own colours and fonts, their drop-down lists too, while
// the tooltips and context menus keep the desktop's font, also once the
// program has made the windows' font the application's.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMetaEnum>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>
#include <QToolTip>
#include <QtTest>

#include <cmath>
#include <memory>
#include <utility>

#include "ui/looks/window_palette.h"
#include "ui/placement/twips.h"
#include "ui/windows/frm_about.h"
#include "ui/windows/frm_main.h"
#include "ui/windows/main_window_start.h"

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

enum class DesktopFont { AsGiven, LargeBold, StretchedSpacedUnderlined };

QFont Font(DesktopFont kind) {
    QFont font(QStringLiteral("DejaVu Sans"));
    switch (kind) {
    case DesktopFont::AsGiven:
        return QApplication::font();
    case DesktopFont::LargeBold:
        font.setPointSizeF(14);
        font.setBold(true);
        break;
    case DesktopFont::StretchedSpacedUnderlined:
        // What a window's font does not name itself, it takes from here
        // unless it is marked as wholly its own.
        font.setStretch(QFont::Expanded);
        font.setLetterSpacing(QFont::AbsoluteSpacing, 3);
        font.setWordSpacing(4);
        font.setUnderline(true);
        font.setCapitalization(QFont::AllUppercase);
        break;
    }
    return font;
}

struct Pictures {
    QImage main;
    QImage about;
    QStringList fonts;  // every control's, in the order found
};

std::unique_ptr<FrmMain> BuildMainWindow() { return std::make_unique<FrmMain>(); }

// Both windows, the main one built by build: by itself, or as the program
// starts it.
Pictures Draw(std::unique_ptr<FrmMain> (*build)() = &BuildMainWindow) {
    Pictures pictures;
    const std::unique_ptr<FrmMain> main = build();
    main->show();
    pictures.main = main->grab().toImage();
    FrmAbout about(main.get());
    pictures.about = about.grab().toImage();
    for (const QWidget* window :
         {static_cast<const QWidget*>(main.get()), static_cast<const QWidget*>(&about)}) {
        for (const QWidget* control : window->findChildren<QWidget*>()) {
            pictures.fonts.append(control->objectName() + QLatin1Char(' ') +
                                  control->font().toString());
        }
    }
    return pictures;
}

// The program's popup of the kind named that is showing, if any.
QWidget* ShowingPopup(const char* className) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->inherits(className) && widget->isVisible()) {
            return widget;
        }
    }
    return nullptr;
}

}  // namespace

Q_DECLARE_METATYPE(DesktopFont)

class WindowLookTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void desktopSettingsChangeNoPixel_data();
    void desktopSettingsChangeNoPixel();
    void windowsKeepTheirOwnPaletteRoleByRole_data();
    void windowsKeepTheirOwnPaletteRoleByRole();
    void everyFieldIsWhite();
    void tooltipsAndDropDownsKeepTheWindowsColours();
    void popupsKeepTheDesktopFontAsTheWindowsTheirOwn();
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
    QTest::addColumn<DesktopFont>("font");

    QTest::newRow("dark palette") << true << DesktopFont::AsGiven;
    QTest::newRow("large bold font") << false << DesktopFont::LargeBold;
    QTest::newRow("both") << true << DesktopFont::LargeBold;
    QTest::newRow("stretched, spaced, underlined font")
        << false << DesktopFont::StretchedSpacedUnderlined;
}

void WindowLookTest::desktopSettingsChangeNoPixel() {
    QFETCH(bool, dark);
    QFETCH(DesktopFont, font);

    const Pictures plain = Draw();
    if (dark) {
        QApplication::setPalette(DarkDesktop());
    }
    if (font != DesktopFont::AsGiven) {
        QApplication::setFont(Font(font));
    }
    const Pictures changed = Draw();
    // Each control's font as resolved, every property in its text form.
    QCOMPARE(changed.fonts.size(), plain.fonts.size());
    QStringList differences;
    for (qsizetype i = 0; i < plain.fonts.size(); ++i) {
        if (changed.fonts[i] != plain.fonts[i]) {
            differences << plain.fonts[i] + QStringLiteral(" became ") + changed.fonts[i];
        }
    }
    QVERIFY2(differences.isEmpty(),
             qPrintable(QStringLiteral("%1 fonts changed, among them: ").arg(differences.size()) +
                        differences.mid(0, 3).join(QLatin1String("; "))));
    QVERIFY2(changed.main == plain.main, "the main window changed");
    QVERIFY2(changed.about == plain.about, "the About window changed");
}

void WindowLookTest::windowsKeepTheirOwnPaletteRoleByRole_data() {
    QTest::addColumn<QPalette::ColorRole>("role");
    QTest::addColumn<QRgb>("normal");  // active and inactive windows
    QTest::addColumn<QRgb>("disabled");

    // The light scheme the windows' fixed colours were chosen for is the
    // Fusion style's own standard palette, which Qt keeps whatever the
    // desktop; the program writes it out so that no theme reaches it. Every
    // role, from Qt's enumeration; a Qt whose Fusion changes fails here.
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QVERIFY(fusion != nullptr);
    const QPalette standard = fusion->standardPalette();
    const QMetaEnum roles = QMetaEnum::fromType<QPalette::ColorRole>();
    for (int i = 0; i < roles.keyCount(); ++i) {
        const auto role = static_cast<QPalette::ColorRole>(roles.value(i));
        if (role == QPalette::NoRole || role == QPalette::NColorRoles) {
            continue;
        }
        // Compared by value: QColor's == also compares how a colour was made,
        // and Fusion derives some of its shades.
        QTest::newRow(roles.key(i)) << role << standard.color(QPalette::Active, role).rgba()
                                    << standard.color(QPalette::Disabled, role).rgba();
        QCOMPARE(standard.color(QPalette::Inactive, role).rgba(),
                 standard.color(QPalette::Active, role).rgba());
    }
}

void WindowLookTest::windowsKeepTheirOwnPaletteRoleByRole() {
    QFETCH(QPalette::ColorRole, role);
    QFETCH(QRgb, normal);
    QFETCH(QRgb, disabled);
    // The About window is filled with its own grey, in every state.
    constexpr QRgb kAboutGround = 0xFFC0C0C0;

    QApplication::setPalette(DarkDesktop());
    FrmMain main;
    FrmAbout about(&main);
    for (const auto& [group, expected] :
         {std::pair{QPalette::Active, normal}, std::pair{QPalette::Inactive, normal},
          std::pair{QPalette::Disabled, disabled}}) {
        QCOMPARE(main.palette().color(group, role).rgba(), expected);
        QCOMPARE(about.palette().color(group, role).rgba(),
                 role == QPalette::Window ? kAboutGround : expected);
    }
}

// Every box and every list's field shows white, also the three boxes that
// take the platform's field background rather than a white of their own.
void WindowLookTest::everyFieldIsWhite() {
    QApplication::setPalette(DarkDesktop());
    FrmMain main;
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    const QImage picture = main.grab().toImage();
    QStringList grey;
    const auto check = [&](const QWidget& field, const QString& name) {
        // Right of any text, clear of the frame.
        const QPoint inside(field.width() - 4, field.height() / 2);
        const QRgb seen = picture.pixel(field.mapTo(&main, inside));
        if (seen != 0xFFFFFFFF) {
            grey << QStringLiteral("%1 %2").arg(name, QColor(seen).name());
        }
    };
    int fields = 0;
    for (const QLineEdit* box : main.clientArea()->findChildren<QLineEdit*>()) {
        if (box->objectName().startsWith(QLatin1String("txt"))) {
            check(*box, box->objectName());
            ++fields;
        }
    }
    for (const QComboBox* list : main.clientArea()->findChildren<QComboBox*>()) {
        check(*list->lineEdit(), list->objectName());
        ++fields;
    }
    QCOMPARE(fields, 20);
    QVERIFY2(grey.isEmpty(), qPrintable(grey.join(QLatin1String(", "))));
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

// The program starts its main window with the windows' font as the
// application's; the popups Qt draws for it keep the desktop's font, here
// one that differs from the windows' in face, size and weight, and the
// windows look as they do when built by themselves under that desktop font.
void WindowLookTest::popupsKeepTheDesktopFontAsTheWindowsTheirOwn() {
    const QFont desktop = Font(DesktopFont::LargeBold);
    QApplication::setFont(desktop);
    const Pictures byThemselves = Draw();
    const Pictures started = Draw(&StartMainWindow);
    QCOMPARE(started.fonts, byThemselves.fonts);
    QVERIFY2(started.main == byThemselves.main, "the main window changed");
    QVERIFY2(started.about == byThemselves.about, "the About window changed");

    const auto main = StartMainWindow();
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main.get()));
    QCOMPARE_NE(main->font(), desktop);

    auto* sample = main->findChild<QLabel*>(QStringLiteral("lblExampleText"));
    QToolTip::showText(sample->mapToGlobal(QPoint(5, 5)), sample->toolTip(), sample);
    QWidget* tip = nullptr;
    QVERIFY(QTest::qWaitFor([&] { return (tip = ShowingPopup("QTipLabel")) != nullptr; }));
    QCOMPARE(tip->font(), desktop);
    QToolTip::hideText();

    // A box's context menu, and a list's field's.
    for (const char* name : {"txtBGRed", "NSCOLORSCombo"}) {
        auto* field = main->findChild<QWidget*>(QLatin1String(name));
        if (auto* list = qobject_cast<QComboBox*>(field)) {
            field = list->lineEdit();
        }
        const QPoint inside(field->width() / 2, field->height() / 2);
        QContextMenuEvent click(QContextMenuEvent::Mouse, inside, field->mapToGlobal(inside));
        QApplication::sendEvent(field, &click);
        QWidget* menu = nullptr;
        QVERIFY2(QTest::qWaitFor([&] { return (menu = ShowingPopup("QMenu")) != nullptr; }), name);
        QVERIFY2(menu->font() == desktop, name);
        menu->close();
        QVERIFY(QTest::qWaitFor([&] { return ShowingPopup("QMenu") == nullptr; }));
    }

    // The lists' drop-downs are the windows' own.
    auto* list = main->findChild<QComboBox*>(QStringLiteral("NSCOLORSCombo"));
    list->showPopup();
    QVERIFY(QTest::qWaitFor([&] { return list->view()->isVisible(); }));
    QCOMPARE(list->view()->font(), main->font());
    list->hidePopup();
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
