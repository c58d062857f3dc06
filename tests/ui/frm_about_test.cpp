/*
 * Tests the About window in three stages: how it is built and drawn, how it takes the focus, keys
 * and clicks, and how it behaves as a modal window over another. The tests of the first two stages
 * make their own FrmAbout on the stack, and those that send keys open it without blocking through
 * OpenActive and then type through Press. The last two let the program open the window, which
 * blocks the caller, so they act from a callback given to WithModalAbout and record what they see.
 * Those records are checked once the window is gone. Object names tie the tests to the controls
 * and often serve as the data tags too.
 */
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <functional>

#include "modal_about.h"
#include "ui/looks/icon_and_wordmark.h"
#include "ui/windows/frm_about.h"
#include "ui/windows/frm_main.h"
#include "version/version.h"

using namespace huewright;
using huewright::testing::WithModalAbout;

namespace {

// Opaque, because it is compared with whole ARGB32 pixels, alpha included.
constexpr QRgb kGround = 0xFFC0C0C0;

// Uses open() rather than exec(), so that control comes back to the test while the dialog is up.
// False means the window did not become active in time; focus and access keys cannot be relied on
// then, so callers verify the result.
[[nodiscard]] bool OpenActive(FrmAbout& about) {
    about.open();
    return QTest::qWaitForWindowActive(&about);
}

// Through the window, so the key reaches whatever has the focus, as a user's would.
void Press(FrmAbout& about, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // A widget has a window handle only once its native window exists, so OpenActive has to come
    // first.
    QTest::keyClick(about.windowHandle(), key, modifiers);
}

// How far the outer frame's middle lies from the screen's, in pixels.
QPointF OffCentre(const QWidget& window) {
    // The sums are done in QRectF because QRect::center() rounds to whole pixels. On a screen 1920
    // wide the middle is 960; a frame 283 wide placed at 818 has its middle at 959.5, and the
    // result is -0.5.
    const QRectF screen = window.screen()->geometry();
    const QRectF frame = window.frameGeometry();
    return frame.center() - screen.center();
}

bool Centred(const QWidget& window) {
    const QPointF off = OffCentre(window);
    // An odd difference between screen and frame cannot be split evenly, so up to a pixel either
    // way on each axis still counts as centred.
    return qAbs(off.x()) <= 1.0 && qAbs(off.y()) <= 1.0;
}

// Failure text for the checks made with Centred, which by itself gives only yes or no.
QString Describe(const QPointF& off) {
    return QStringLiteral("frame centre is off by (%1, %2)").arg(off.x()).arg(off.y());
}

// Controls of the window itself, not of a window it owns.
template <typename Control>
QList<Control*> ControlsOf(const QWidget& window) {
    QList<Control*> controls = window.findChildren<Control*>();
    // findChildren also descends into dialogs parented to the window. Without this filter the open
    // About window's own labels would join the main window's list, and a snapshot taken while it
    // is open could not equal one taken before.
    controls.removeIf([&](const Control* control) { return control->window() != &window; });
    return controls;
}

// What the main window shows: every label's caption and colours, every box's
// text and every list's selection, one line per control.
QStringList Showing(const QWidget& window) {
    QStringList lines;
    for (const QLabel* label : ControlsOf<QLabel>(window)) {
        // The four strings go into one arg() call, which fills the places in a single pass. In a
        // chain of calls, a caption that itself contained something like %2 would be filled in by
        // the next call.
        lines << QStringLiteral("%1 \"%2\" on %3 in %4")
                     .arg(label->objectName(), label->text(),
                          label->palette().color(QPalette::Window).name(),
                          label->palette().color(QPalette::WindowText).name());
    }
    for (const QLineEdit* box : ControlsOf<QLineEdit>(window)) {
        lines << QStringLiteral("%1 \"%2\"").arg(box->objectName(), box->text());
    }
    for (const QComboBox* list : ControlsOf<QComboBox>(window)) {
        lines << QStringLiteral("%1 at %2").arg(list->objectName()).arg(list->currentIndex());
    }
    return lines;
}

}  // namespace

// Qt Test runs the private slots as tests, in the order declared. A slot ending in _data is no
// test of its own: it fills the table for the slot it is named after, which then runs once per
// row.
class FrmAboutTest : public QObject {
    Q_OBJECT

private slots:
    void controlsAreCreatedInTableOrder();
    void controlGeometryAt96Dpi_data();
    void controlGeometryAt96Dpi();
    void windowIsAFixedDialogWithoutMinimiseOrMaximise();
    void captions_data();
    void captions();
    void titleLabelsUseTheBoldTitleFont_data();
    void titleLabelsUseTheBoldTitleFont();
    void everyTextFitsOnOneLine();
    void picture1ShowsTheWordmarkUnscaledAtItsCorner();
    void groundShowsAroundTheControls();

    void centredBeforeItIsFirstShown();
    void focusStartsOnOk();
    void tabOrderIsOkThenPicture();
    void keysThatCloseNothing_data();
    void keysThatCloseNothing();
    void waysToClose_data();
    void waysToClose();

    void eachOpeningIsANewCentredModalWindow();
    void mnuAboutOpensItOverABlockedMainWindow();
};

void FrmAboutTest::controlsAreCreatedInTableOrder() {
    FrmAbout about;
    QStringList created;
    for (const QObject* child : about.children()) {
        // children() also holds objects that are not widgets, such as layouts and actions. Among
        // sibling widgets, the order is also the stacking order, so raising or lowering one would
        // change this list as well.
        if (child->isWidgetType()) {
            created << child->objectName();
        }
    }
    QCOMPARE(created,
             (QStringList{"Picture1", "cmdOK", "Label5", "Label4", "Label3", "Label2", "Label1"}));
}

void FrmAboutTest::controlGeometryAt96Dpi_data() {
    // The row's tag is the control's object name, and this column its exact class name: a subclass
    // with its own Q_OBJECT would not match.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("pixels");
    // The twips of the layout divided by 15.
    QTest::newRow("Picture1") << "QLabel" << QRect(32, 16, 98, 49);
    // A twip is 1/1440 inch, which makes 15 to the pixel at 96 DPI: this button's left edge is at
    // 1560 twips, and 1560 / 15 = 104.
    QTest::newRow("cmdOK") << "QPushButton" << QRect(104, 136, 81, 33);
    QTest::newRow("Label5") << "QLabel" << QRect(136, 40, 129, 25);
    QTest::newRow("Label4") << "QLabel" << QRect(32, 112, 217, 17);
    QTest::newRow("Label3") << "QLabel" << QRect(16, 88, 257, 17);
    QTest::newRow("Label2") << "QLabel" << QRect(16, 72, 257, 17);
    QTest::newRow("Label1") << "QLabel" << QRect(136, 16, 129, 25);
}

void FrmAboutTest::controlGeometryAt96Dpi() {
    QFETCH(QString, kind);
    QFETCH(QRect, pixels);
    FrmAbout about;
    // The table holds for 96 DPI only. Checking that first makes a run at another DPI fail here,
    // with the cause, and not as a wrong rectangle.
    QCOMPARE(about.screen()->logicalDotsPerInch(), 96.0);
    const auto* control = about.findChild<QWidget*>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(control != nullptr);
    QCOMPARE(control->metaObject()->className(), kind);
    QCOMPARE(control->geometry(), pixels);
}

void FrmAboutTest::windowIsAFixedDialogWithoutMinimiseOrMaximise() {
    FrmAbout about;
    QCOMPARE(about.objectName(), QStringLiteral("frmAbout"));
    // windowType() leaves out the hint bits, which are tested one by one below.
    QCOMPARE(about.windowType(), Qt::Dialog);
    const Qt::WindowFlags flags = about.windowFlags();
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    // The client area, 4230 x 2730 twips, and no way to resize it.
    QCOMPARE(about.size(), QSize(282, 182));
    // The size is 4230 / 15 = 282 by 2730 / 15 = 182 pixels, and equal limits leave the user no
    // other.
    QCOMPARE(about.minimumSize(), about.maximumSize());
    QVERIFY(about.findChild<QMenuBar*>() == nullptr);
    // Compared as images, since that compares the pixels.
    QCOMPARE(about.windowIcon().pixmap(QSize(32, 32)).toImage(), PalettePixmap().toImage());
}

void FrmAboutTest::captions_data() {
    QTest::addColumn<QString>("caption");
    // The version macro has to be a string literal, as it is joined to the text before it at
    // compile time.
    QTest::newRow("frmAbout") << "About the Huewright " HUEWRIGHT_CAPTION_VERSION;
    QTest::newRow("cmdOK") << "&OK";
    QTest::newRow("Label5") << "Huewright " HUEWRIGHT_CAPTION_VERSION;
    QTest::newRow("Label2") << "Developed for use with the Tagora only";
    QTest::newRow("Label1") << "The";
}

void FrmAboutTest::captions() {
    QFETCH(QString, caption);
    FrmAbout about;
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    // The window's own name needs a branch of its own, because findChild searches the children and
    // never returns the object it is called on.
    if (name == about.objectName()) {
        QCOMPARE(about.windowTitle(), caption);
    } else if (auto* button = about.findChild<QPushButton*>(name)) {
        // text() keeps the ampersand that marks the access key, so the table has "&OK". That mark
        // is what makes Alt+O work in waysToClose.
        QCOMPARE(button->text(), caption);
    } else {
        auto* label = about.findChild<QLabel*>(name);
        QVERIFY(label != nullptr);
        QCOMPARE(label->text(), caption);
    }
}

void FrmAboutTest::titleLabelsUseTheBoldTitleFont_data() {
    QTest::addColumn<bool>("title");
    QTest::newRow("Label1") << true;
    QTest::newRow("Label5") << true;
    QTest::newRow("Label2") << false;
    QTest::newRow("Label3") << false;
    QTest::newRow("Label4") << false;
    QTest::newRow("cmdOK") << false;
}

void FrmAboutTest::titleLabelsUseTheBoldTitleFont() {
    QFETCH(bool, title);
    FrmAbout about;
    const auto* control = about.findChild<QWidget*>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(control != nullptr);
    const QFont font = control->font();
    if (!title) {
        // The other controls have to keep the window's font unchanged; the checks below are for
        // the title labels.
        QCOMPARE(font, about.font());
        return;
    }
    // The size requested: 13.5 points are 13.5 * 96 / 72 = 18 pixels at 96 DPI. These four checks
    // read the request, those below the face found for it.
    QCOMPARE(font.pointSizeF(), 13.5);
    QCOMPARE(font.weight(), QFont::Bold);
    QVERIFY(!font.italic());
    QVERIFY(!font.underline());
    // The face actually drawn: MS Sans Serif where the system has it,
    // otherwise a sans serif, never a serif face or the fallback default.
    const QFontInfo drawn(font);
    if (QFontDatabase::families().contains(QStringLiteral("MS Sans Serif"))) {
        QCOMPARE(drawn.family(), QStringLiteral("MS Sans Serif"));
    } else {
        QVERIFY2(drawn.family().contains(QStringLiteral("Sans")), qPrintable(drawn.family()));
    }
    // Asking for bold does not ensure that the matched face is bold, so the match is checked too.
    QVERIFY(drawn.bold());
}

void FrmAboutTest::everyTextFitsOnOneLine() {
    FrmAbout about;
    for (const QLabel* label : about.findChildren<QLabel*>()) {
        // Picture1 is a label as well, but it holds the bitmap and would fail the check for text.
        if (label == testing::AboutControl<QLabel>(about, "Picture1")) {
            continue;
        }
        QVERIFY2(!label->text().isEmpty(), qPrintable(label->objectName()));
        QVERIFY(!label->text().contains(QLatin1Char('\n')));
        // With neither wrapping nor a line break, the advance of the whole string is the width the
        // label needs, which the comparison below relies on.
        QVERIFY(!label->wordWrap());
        QVERIFY(label->alignment() & Qt::AlignHCenter);
        const QFontMetrics metrics(label->font());
        QVERIFY2(metrics.horizontalAdvance(label->text()) <= label->width() &&
                     metrics.height() <= label->height(),
                 qPrintable(QStringLiteral("%1 needs %2 x %3 pixels, has %4 x %5")
                                .arg(label->objectName())
                                .arg(metrics.horizontalAdvance(label->text()))
                                .arg(metrics.height())
                                .arg(label->width())
                                .arg(label->height())));
    }
}

void FrmAboutTest::picture1ShowsTheWordmarkUnscaledAtItsCorner() {
    FrmAbout about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    // Both images are brought to one format, so that their pixels compare as equal numbers.
    const QImage shown = testing::AboutControl<QLabel>(about, "Picture1")
                             ->grab()
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32);
    const QImage wordmark = WordmarkPixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    // grab() gives device pixels, so this also fails where the screen scales the window.
    QCOMPARE(shown.size(), QSize(98, 49));
    // The box cuts the bitmap's two rightmost columns off and shows its own
    // ground in the seven rows below it.
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            // The box is 49 rows high and the bitmap 49 - 7 = 42, so y = 41 is the last row read
            // from the bitmap and y = 42 to 48 must be ground. x stops at 97 and leaves the
            // bitmap's columns 98 and 99 unread.
            const QRgb expected = y < wordmark.height() ? wordmark.pixel(x, y) : kGround;
            QVERIFY2(shown.pixel(x, y) == expected,
                     qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
        }
    }
}

void FrmAboutTest::groundShowsAroundTheControls() {
    FrmAbout about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    // Of the points below, (281, 181) is the last pixel of a window of 282 x 182. (8, 68) lies
    // between Picture1, whose last row is 16 + 49 - 1 = 64, and Label2, which starts at row 72.
    const QImage shown = about.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // The window's corners, the gap between picture and credits, and Label1's
    // own corner beside its text.
    for (const QPoint point :
         {QPoint(0, 0), QPoint(281, 181), QPoint(8, 68),
          testing::AboutControl<QLabel>(about, "Label1")->geometry().topLeft() + QPoint(1, 1)}) {
        QVERIFY2(shown.pixel(point) == kGround,
                 qPrintable(QStringLiteral("(%1, %2)").arg(point.x()).arg(point.y())));
    }
}

void FrmAboutTest::centredBeforeItIsFirstShown() {
    FrmAbout about;
    // Checked once as the constructor leaves it and again when shown, since the window system's
    // frame or placement could still shift the middle.
    QVERIFY2(Centred(about), qPrintable(Describe(OffCentre(about))));
    QVERIFY(OpenActive(about));
    QVERIFY2(Centred(about), qPrintable(Describe(OffCentre(about))));
}

void FrmAboutTest::focusStartsOnOk() {
    FrmAbout about;
    QVERIFY(OpenActive(about));
    QCOMPARE(QApplication::focusWidget(), testing::AboutControl<QPushButton>(about, "cmdOK"));
    // Having the focus must not make it the default button, or Enter would press it from Picture1
    // too; keysThatCloseNothing checks that side.
    QVERIFY(!testing::AboutControl<QPushButton>(about, "cmdOK")->isDefault());
}

void FrmAboutTest::tabOrderIsOkThenPicture() {
    FrmAbout about;
    QVERIFY(OpenActive(about));
    // Two steps each way lead back to the start, which shows that the chain has these two stops
    // and no third.
    const struct {
        Qt::Key key;
        QWidget* focus;
    } steps[] = {
        {Qt::Key_Tab, testing::AboutControl<QLabel>(about, "Picture1")},
        {Qt::Key_Tab, testing::AboutControl<QPushButton>(about, "cmdOK")},
        {Qt::Key_Backtab, testing::AboutControl<QLabel>(about, "Picture1")},
        {Qt::Key_Backtab, testing::AboutControl<QPushButton>(about, "cmdOK")},
    };
    for (const auto& step : steps) {
        // Every step starts from the focus the one before it left, so the order of the table
        // matters.
        Press(about, step.key);
        QCOMPARE(QApplication::focusWidget(), step.focus);
    }
}

// A plain QDialog closes on Esc, so the first two rows check behaviour this window has to
// override. Enter and Space on cmdOK are missing here because they do close it; waysToClose has
// them.
void FrmAboutTest::keysThatCloseNothing_data() {
    QTest::addColumn<bool>("onPicture");
    QTest::addColumn<int>("key");
    QTest::newRow("Esc on cmdOK") << false << int(Qt::Key_Escape);
    QTest::newRow("Esc on Picture1") << true << int(Qt::Key_Escape);
    // cmdOK is not the default button.
    QTest::newRow("Enter on Picture1") << true << int(Qt::Key_Return);
    QTest::newRow("Space on Picture1") << true << int(Qt::Key_Space);
}

void FrmAboutTest::keysThatCloseNothing() {
    QFETCH(bool, onPicture);
    QFETCH(int, key);
    FrmAbout about;
    QVERIFY(OpenActive(about));
    QSignalSpy finished(&about, &QDialog::finished);
    if (onPicture) {
        Press(about, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), testing::AboutControl<QLabel>(about, "Picture1"));
    }
    Press(about, Qt::Key(key));
    // Anything the key left in the event queue gets its turn before the test concludes that
    // nothing happened.
    QCoreApplication::processEvents();
    QVERIFY(about.isVisible());
    QCOMPARE(finished.count(), 0);
}

// Enter is the main key, Qt::Key_Return; KeypadEnter is Qt::Key_Enter, a different key code that
// needs its own case.
enum class Closing { Click, Enter, KeypadEnter, Space, AltO, AltOFromPicture, CloseBox };

void FrmAboutTest::waysToClose_data() {
    QTest::addColumn<int>("closing");
    QTest::newRow("click on cmdOK") << int(Closing::Click);
    QTest::newRow("Enter on cmdOK") << int(Closing::Enter);
    QTest::newRow("keypad Enter on cmdOK") << int(Closing::KeypadEnter);
    QTest::newRow("Space on cmdOK") << int(Closing::Space);
    QTest::newRow("Alt+O") << int(Closing::AltO);
    QTest::newRow("Alt+O from Picture1") << int(Closing::AltOFromPicture);
    QTest::newRow("close box") << int(Closing::CloseBox);
}

void FrmAboutTest::waysToClose() {
    QFETCH(int, closing);
    FrmAbout about;
    QVERIFY(OpenActive(about));
    // Set up before the action, since a spy records only what is emitted after it was made.
    QSignalSpy finished(&about, &QDialog::finished);
    switch (Closing(closing)) {
    case Closing::Click:
        QTest::mouseClick(testing::AboutControl<QPushButton>(about, "cmdOK"), Qt::LeftButton);
        break;
    case Closing::Enter:
        Press(about, Qt::Key_Return);
        break;
    case Closing::KeypadEnter:
        Press(about, Qt::Key_Enter, Qt::KeypadModifier);
        break;
    case Closing::Space:
        Press(about, Qt::Key_Space);
        break;
    case Closing::AltO:
        Press(about, Qt::Key_O, Qt::AltModifier);
        break;
    case Closing::AltOFromPicture:
        Press(about, Qt::Key_Tab);
        // Confirms that the focus has left cmdOK; otherwise this case would only repeat the one
        // above.
        QCOMPARE(QApplication::focusWidget(), testing::AboutControl<QLabel>(about, "Picture1"));
        Press(about, Qt::Key_O, Qt::AltModifier);
        break;
    case Closing::CloseBox:
        // What the platform's close box asks of the window.
        about.windowHandle()->close();
        break;
    }
    // Waits rather than checks at once, because an access key presses the button with a short
    // animation and the dialog finishes later.
    QTRY_COMPARE(finished.count(), 1);
    QVERIFY(!about.isVisible());
}

void FrmAboutTest::eachOpeningIsANewCentredModalWindow() {
    QWidget owner;
    owner.show();
    QVERIFY(QTest::qWaitForWindowActive(&owner));

    // What the callback saw, kept for checking afterwards. QVERIFY and QCOMPARE fail by returning
    // from the function they stand in, so inside the callback they would leave only the lambda,
    // with the modal window still open.
    struct Opening {
        QPointer<FrmAbout> window;
        bool applicationModal = false;
        bool centred = false;
        QPointF offCentre;
        QString focus;
        bool closedByOk = false;
    };
    // Two openings, because a window that was kept and reused, or that remembered its place, would
    // look right the first time.
    Opening openings[2];
    for (Opening& opening : openings) {
        WithModalAbout([&] { ShowAboutWindow(&owner); },
                       [&](FrmAbout& about) {
                           opening.window = &about;
                           // isModal() is also true of a window that blocks only its parent, so
                           // the kind of modality is checked as well.
                           opening.applicationModal =
                               about.isModal() && about.windowModality() == Qt::ApplicationModal;
                           opening.centred = Centred(about);
                           opening.offCentre = OffCentre(about);
                           opening.focus = QApplication::focusWidget() != nullptr
                                               ? QApplication::focusWidget()->objectName()
                                               : QString();
                           // Moved away, so that the next opening has to centre again.
                           about.move(about.pos() + QPoint(90, 70));
                           QCoreApplication::processEvents();
                           QTest::mouseClick(testing::AboutControl<QPushButton>(about, "cmdOK"),
                                             Qt::LeftButton);
                           // The window is hidden by now but not yet destroyed, so it can still be
                           // asked; the pointer is checked for null after the call returns.
                           opening.closedByOk = !about.isVisible();
                       });
        // ShowAboutWindow is back only once its window is gone.
        QVERIFY(opening.window.isNull());
        QVERIFY(owner.findChildren<FrmAbout*>().isEmpty());
    }
    // Checked after both openings have closed, so that a failure leaves no modal window behind.
    for (const Opening& opening : openings) {
        QVERIFY(opening.applicationModal);
        QVERIFY2(opening.centred, qPrintable(Describe(opening.offCentre)));
        QCOMPARE(opening.focus, QStringLiteral("cmdOK"));
        QVERIFY(opening.closedByOk);
    }
}

void FrmAboutTest::mnuAboutOpensItOverABlockedMainWindow() {
    FrmMain main;
    main.show();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    auto* box = main.findChild<QLineEdit*>(QStringLiteral("txtBGRed"));
    // Three Backspaces empty a box of up to three digits whether or not taking the focus selected
    // its text, so the result is "16" whatever stood there.
    box->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), box);
    // Typed but not applied: opening the About window is not the focus
    // leaving the box, so the value label must not take it up.
    for (const Qt::Key key :
         {Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_1, Qt::Key_6}) {
        QTest::keyClick(main.windowHandle(), key);
    }
    QCOMPARE(box->text(), QStringLiteral("16"));
    // Taken with the "16" still unapplied, so the snapshot pairs the new text with the label's old
    // value. If the box applied its text on losing the focus, the later snapshots would differ.
    const QStringList before = Showing(main);

    bool menuActionEnded = false;
    bool modalOverMain = false;
    QStringList whileOpen;
    bool stayedOpen = false;
    bool closed = false;
    WithModalAbout(
        [&] {
            // trigger() returns only when the menu action's handler does. While the About window
            // is up the flag below is therefore still false, and the callback uses that to show
            // that the handler is blocked.
            main.findChild<QAction*>(QStringLiteral("mnuAbout"))->trigger();
            menuActionEnded = true;
        },
        [&](FrmAbout& about) {
            modalOverMain = !menuActionEnded && about.parentWidget() == &main &&
                            QApplication::activeModalWidget() == &about &&
                            about.windowModality() == Qt::ApplicationModal;
            // A key and a click on Reset Defaults, both aimed at the
            // main window; neither may reach it.
            QTest::keyClick(main.windowHandle(), Qt::Key_7);
            const auto* button = main.findChild<QPushButton*>(QStringLiteral("cmdDefault"));
            // The click goes to the window, as real input would, and not straight to the button,
            // so that the modal block decides its fate. That takes the button's centre in the main
            // window's coordinates.
            const QPoint reset = button->mapTo(&main, button->rect().center());
            QTest::mouseClick(main.windowHandle(), Qt::LeftButton, {}, reset);
            QCoreApplication::processEvents();
            // Had the 7 got through, txtBGRed would read "167" here; had the click, the colours
            // could have been reset.
            whileOpen = Showing(main);
            stayedOpen = about.isVisible();
            // An access key presses its button with a short animation.
            Press(about, Qt::Key_O, Qt::AltModifier);
            // The animated press closes the window later, so events have to run until it is
            // hidden.
            closed = QTest::qWaitFor([&] { return !about.isVisible(); });
        });
    QVERIFY(menuActionEnded);
    QVERIFY(modalOverMain);
    QVERIFY(stayedOpen);
    QVERIFY(closed);
    QCOMPARE(whileOpen, before);
    // Compared again after closing, since getting the focus back must not apply the typed text
    // either.
    QCOMPARE(Showing(main), before);
    QVERIFY(main.findChildren<FrmAbout*>().isEmpty());
}

// The Q_OBJECT class is defined in a .cpp file, so its generated meta-object code is included
// after it, where the class is complete.
QTEST_MAIN(FrmAboutTest)
#include "frm_about_test.moc"
