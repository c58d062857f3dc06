// The main window at a logical DPI other than 96, set for each run by its
// environment (QT_ENABLE_HIGHDPI_SCALING=0 with QT_FONT_DPI): the layout grows
// with the fonts, so no text is clipped and the preview stays covered, and
// every control lies where the drawing puts it at that DPI.

#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QtTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "ui/windows/frm_main.h"
#include "ui/windows/main_window_layout.h"

using namespace huewright;

namespace {

// Measures a real FrmMain at the DPI the platform reports. A fresh window is shown before each
// test function and data row and destroyed after it, so a test may change labels without
// disturbing the next. Positions come from kDrawn, written by hand, which supplies the data rows
// and doubles as the list of controls that may exist. Text is checked by asking the font, the
// style or the size hint what a control needs and handing that, with what the control has, to
// Shortfalls, which the test reads once at its end.
QString VisibleText(const QString& caption) { return QString(caption).remove(QLatin1Char('&')); }

// Where the label's caption, drawn in the font given on a label as high and
// twice as wide, ends: one past its rightmost pixel of ink.
int InkEnd(const QLabel& label, const QFont& font) {
    QLabel unclipped(label.text());
    unclipped.setFont(font);
    unclipped.setAlignment(label.alignment());
    unclipped.resize(2 * label.width(), label.height());
    const QImage drawn = unclipped.grab().toImage();
    const QRgb ground = drawn.pixel(drawn.width() - 1, 0);
    int end = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            if (drawn.pixel(x, y) != ground) {
                end = std::max(end, x + 1);
            }
        }
    }
    return end;
}

// Notes each control that is too small for its text, so that a failure
// names all of them at once.
class Shortfalls {
public:
    // An exact fit passes. A label lblTEXT that needs 90 pixels and has 89 is noted as "lblTEXT
    // for width needs 90 pixels, has 89" when `what` is "width"; without `what`, the "for" part is
    // left out.
    void Check(const QWidget& widget, int needed, int available, const QString& what = {}) {
        if (needed > available) {
            notes << QStringLiteral("%1%2 needs %3 pixels, has %4")
                         .arg(widget.objectName(), what.isEmpty() ? QString() : " for " + what)
                         .arg(needed)
                         .arg(available);
        }
    }
    bool None() const { return notes.isEmpty(); }
    // QVERIFY2 wants a C string, which the returned QByteArray supplies for as long as the check's
    // expression lasts.
    QByteArray Report() const { return notes.join("; ").toLocal8Bit(); }

private:
    QStringList notes;
};

struct DrawnControl {
    // Serves as the widget's object name, as the tag of its data row and as the key into
    // kMainWindowControls, so it has to be unique and spelled as in the window.
    const char* name;
    const char* container;  // empty: the client area
    QRect twips;            // for the reader, and checked against the table
    QRect at96;
    // Rounding edges instead of sizes keeps neighbours flush: lblExampleAlink ends at 2760 + 1125
    // = 3885 twips, 388.5 pixels, rounded to 389, which is where lblExampleText5 begins. Its width
    // is therefore 389 - 276 = 113.
    QRect at144;
};

// Written from the drawing, not from the layout table: where each control
// lies in twips within its container, and the pixels that gives at 96 and
// 144 DPI, the edges rounded half away from zero (at 144 DPI, 409.5 becomes
// 410). The lines are 60 twips thick, their square ends 30 twips beyond
// their end points. In creation order.
// clang-format off
const std::array<DrawnControl, 52> kDrawn{{
    // name                 container      twips                         at 96 DPI                     at 144 DPI
    {"Frame1",              "",           QRect(5880,    0, 2055, 2655), QRect( 392,    0,  137,  177), QRect( 588,    0,  206,  266)},
    {"NSVLINKCOLORSCombo",  "Frame1",     QRect( 120, 2160, 1815,  315), QRect(   8,  144,  121,   21), QRect(  12,  216,  182,   32)},
    {"NSALINKCOLORSCombo",  "Frame1",     QRect( 120, 1680, 1815,  315), QRect(   8,  112,  121,   21), QRect(  12,  168,  182,   32)},
    {"NSLINKCOLORSCombo",   "Frame1",     QRect( 120, 1200, 1815,  315), QRect(   8,   80,  121,   21), QRect(  12,  120,  182,   32)},
    {"NSTEXTCOLORSCombo",   "Frame1",     QRect( 120,  720, 1815,  300), QRect(   8,   48,  121,   20), QRect(  12,   72,  182,   30)},
    {"NSCOLORSCombo",       "Frame1",     QRect( 120,  240, 1815,  315), QRect(   8,   16,  121,   21), QRect(  12,   24,  182,   32)},
    {"frameATT",            "",           QRect( 120,    0, 3135, 2655), QRect(   8,    0,  209,  177), QRect(  12,    0,  314,  266)},
    {"lblVLINK1",           "frameATT",   QRect(2160, 2160,  735,  375), QRect( 144,  144,   49,   25), QRect( 216,  216,   74,   38)},
    {"lblALINK1",           "frameATT",   QRect(2160, 1680,  735,  375), QRect( 144,  112,   49,   25), QRect( 216,  168,   74,   38)},
    {"lblLINK1",            "frameATT",   QRect(2160, 1200,  735,  375), QRect( 144,   80,   49,   25), QRect( 216,  120,   74,   38)},
    {"lblTEXT1",            "frameATT",   QRect(2160,  720,  735,  375), QRect( 144,   48,   49,   25), QRect( 216,   72,   74,   38)},
    {"lblBGCOLOR1",         "frameATT",   QRect(2160,  240,  735,  375), QRect( 144,   16,   49,   25), QRect( 216,   24,   74,   38)},
    {"lblBGCOLOR",          "frameATT",   QRect( 120,  360, 1935,  255), QRect(   8,   24,  129,   17), QRect(  12,   36,  194,   26)},
    {"lblTEXT",             "frameATT",   QRect( 720,  840, 1335,  255), QRect(  48,   56,   89,   17), QRect(  72,   84,  134,   26)},
    {"lblLINK",             "frameATT",   QRect( 600, 1320, 1455,  255), QRect(  40,   88,   97,   17), QRect(  60,  132,  146,   26)},
    {"lblALINK",            "frameATT",   QRect( 360, 1800, 1695,  255), QRect(  24,  120,  113,   17), QRect(  36,  180,  170,   26)},
    {"lblVLINK",            "frameATT",   QRect( 360, 2280, 1695,  255), QRect(  24,  152,  113,   17), QRect(  36,  228,  170,   26)},
    {"cmdDefault",          "",           QRect( 480, 3360, 1335,  495), QRect(  32,  224,   89,   33), QRect(  48,  336,  134,   50)},
    {"cmdCopy",             "",           QRect( 480, 2760, 1335,  495), QRect(  32,  184,   89,   33), QRect(  48,  276,  134,   50)},
    {"frameBlue",           "",           QRect(5040,    0,  735, 2655), QRect( 336,    0,   49,  177), QRect( 504,    0,   74,  266)},
    {"txtVLINKBlue",        "frameBlue",  QRect( 120, 2160,  495,  375), QRect(   8,  144,   33,   25), QRect(  12,  216,   50,   38)},
    {"txtALINKBlue",        "frameBlue",  QRect( 120, 1680,  495,  375), QRect(   8,  112,   33,   25), QRect(  12,  168,   50,   38)},
    {"txtLINKBlue",         "frameBlue",  QRect( 120, 1200,  495,  375), QRect(   8,   80,   33,   25), QRect(  12,  120,   50,   38)},
    {"txtTEXTBlue",         "frameBlue",  QRect( 120,  720,  495,  375), QRect(   8,   48,   33,   25), QRect(  12,   72,   50,   38)},
    {"txtBGBlue",           "frameBlue",  QRect( 120,  240,  495,  375), QRect(   8,   16,   33,   25), QRect(  12,   24,   50,   38)},
    {"frameGreen",          "",           QRect(4200,    0,  735, 2655), QRect( 280,    0,   49,  177), QRect( 420,    0,   74,  266)},
    {"txtVLINKGreen",       "frameGreen", QRect( 120, 2160,  495,  375), QRect(   8,  144,   33,   25), QRect(  12,  216,   50,   38)},
    {"txtALINKGreen",       "frameGreen", QRect( 120, 1680,  495,  375), QRect(   8,  112,   33,   25), QRect(  12,  168,   50,   38)},
    {"txtLINKGreen",        "frameGreen", QRect( 120, 1200,  495,  375), QRect(   8,   80,   33,   25), QRect(  12,  120,   50,   38)},
    {"txtTEXTGreen",        "frameGreen", QRect( 120,  720,  495,  375), QRect(   8,   48,   33,   25), QRect(  12,   72,   50,   38)},
    {"txtBGGreen",          "frameGreen", QRect( 120,  240,  495,  375), QRect(   8,   16,   33,   25), QRect(  12,   24,   50,   38)},
    {"frameRed",            "",           QRect(3360,    0,  735, 2655), QRect( 224,    0,   49,  177), QRect( 336,    0,   74,  266)},
    {"txtVLINKRed",         "frameRed",   QRect( 120, 2160,  495,  375), QRect(   8,  144,   33,   25), QRect(  12,  216,   50,   38)},
    {"txtALINKRed",         "frameRed",   QRect( 120, 1680,  495,  375), QRect(   8,  112,   33,   25), QRect(  12,  168,   50,   38)},
    {"txtLINKRed",          "frameRed",   QRect( 120, 1200,  495,  375), QRect(   8,   80,   33,   25), QRect(  12,  120,   50,   38)},
    {"txtTEXTRed",          "frameRed",   QRect( 120,  720,  495,  375), QRect(   8,   48,   33,   25), QRect(  12,   72,   50,   38)},
    {"txtBGRed",            "frameRed",   QRect( 120,  240,  495,  375), QRect(   8,   16,   33,   25), QRect(  12,   24,   50,   38)},
    {"cmdQuit",             "",           QRect( 480, 4080, 1335,  495), QRect(  32,  272,   89,   33), QRect(  48,  408,  134,   50)},
    {"lblExampleText7",     "",           QRect(3840, 4200, 1935,  375), QRect( 256,  280,  129,   25), QRect( 384,  420,  194,   38)},
    {"lblExampleText6",     "",           QRect(2280, 4200,  495,  375), QRect( 152,  280,   33,   25), QRect( 228,  420,   50,   38)},
    {"lblExampleVlink",     "",           QRect(2760, 4200, 1095,  375), QRect( 184,  280,   73,   25), QRect( 276,  420,  110,   38)},
    {"lblExampleAlink",     "",           QRect(2760, 3720, 1125,  495), QRect( 184,  248,   75,   33), QRect( 276,  372,  113,   50)},
    {"lblExampleText5",     "",           QRect(3885, 3720, 1890,  495), QRect( 259,  248,  126,   33), QRect( 389,  372,  189,   50)},
    {"lblExampleText4",     "",           QRect(2280, 3720,  495,  495), QRect( 152,  248,   33,   33), QRect( 228,  372,   50,   50)},
    {"lblExampleText3",     "",           QRect(3720, 3240, 2055,  495), QRect( 248,  216,  137,   33), QRect( 372,  324,  206,   50)},
    {"lblExampleLink",      "",           QRect(2760, 3240,  975,  495), QRect( 184,  216,   65,   33), QRect( 276,  324,   98,   50)},
    {"lblExampleText2",     "",           QRect(2280, 3240,  495,  495), QRect( 152,  216,   33,   33), QRect( 228,  324,   50,   50)},
    {"lblExampleText",      "",           QRect(2280, 2760, 3495,  495), QRect( 152,  184,  233,   33), QRect( 228,  276,  350,   50)},
    {"Line4",               "",           QRect(5730, 2730,   60, 1860), QRect( 382,  182,    4,  124), QRect( 573,  273,    6,  186)},
    {"Line3",               "",           QRect(2250, 4530, 3540,   60), QRect( 150,  302,  236,    4), QRect( 225,  453,  354,    6)},
    {"Line2",               "",           QRect(2250, 2730,   60, 1860), QRect( 150,  182,    4,  124), QRect( 225,  273,    6,  186)},
    {"Line1",               "",           QRect(2250, 2730, 3540,   60), QRect( 150,  182,  236,    4), QRect( 225,  273,  354,    6)},
}};
// clang-format on

}  // namespace

class FrmMainDpiTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void runsAtTheRequestedDpi();
    void clientAreaKeepsItsProportions();
    void controlsSitWhereDrawn_data();
    void controlsSitWhereDrawn();
    void everyControlIsDrawnDown();
    void labelsShowTheirTextWhole();
    void valueLabelsShowAnyCodeWhole();
    void buttonsFramesAndBoxesShowTheirTextWhole();
    void previewCaptionsReadWholeInThePreviewFace_data();
    void previewCaptionsReadWholeInThePreviewFace();
    void previewLabelsCoverTheBox();
    void rowsShareTheirTop();
    void neighboursDoNotOverlap();
    void previewLinesMeet();

private:
    // Where a control lies within the client area, its frame's place added.
    QRect InClientArea(const char* name) const {
        const auto* control = window->clientArea()->findChild<QWidget*>(QString::fromLatin1(name));
        if (control == nullptr) {
            return {};
        }
        return {control->mapTo(window->clientArea(), QPoint(0, 0)), control->size()};
    }

    // Collects the controls of one kind in the order of the layout table, wherever they are nested
    // in the window. Control has to be the widget class that belongs to the kind: findChild()
    // gives null for a name of another class, and the callers use the pointers without a check.
    template <typename Control>
    QList<Control*> Controls(ControlKind kind) const {
        QList<Control*> controls;
        for (const ControlRow& row : kMainWindowControls) {
            if (row.kind == kind) {
                controls << window->findChild<Control*>(QString::fromLatin1(row.name));
            }
        }
        return controls;
    }

    // Logical DPI of the screen the window is on, read anew by init(); the tests choose their
    // expected values by it.
    double dpi = 0;
    std::unique_ptr<FrmMain> window;
};

// A failure here keeps the test body from running, so the bodies can count on a shown, active
// window and a dpi that is set.
void FrmMainDpiTest::init() {
    window = std::make_unique<FrmMain>();
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // Read after show(), when the window has been placed on a screen.
    dpi = window->screen()->logicalDotsPerInch();
}

void FrmMainDpiTest::cleanup() { window.reset(); }

// Confirms the set-up that the other tests rest on: without it they could pass at 96 DPI while the
// run was meant for another.
void FrmMainDpiTest::runsAtTheRequestedDpi() {
    const int requested = qEnvironmentVariableIntValue("QT_FONT_DPI");
    // qEnvironmentVariableIntValue() gives 0 both for an unset variable and for one that is not a
    // number, so either ends here with the hint.
    QVERIFY2(requested != 0, "run with QT_ENABLE_HIGHDPI_SCALING=0 and QT_FONT_DPI set");
    QCOMPARE(dpi, double(requested));
    // With a ratio of 1 a widget coordinate is one device pixel, which lets the other tests
    // compare geometries with pixel figures directly.
    QCOMPARE(window->devicePixelRatio(), 1.0);
}

// The client size is held in twips, 1440 to the inch, so a length of 1440 has to come out as 96
// pixels at 96 DPI and as 144 at 144 DPI. The multiplication comes first and the rounding last, so
// no fraction is lost on the way.
void FrmMainDpiTest::clientAreaKeepsItsProportions() {
    const QSize client = window->clientArea()->size();
    QCOMPARE(client, QSize(qRound(kMainWindowClient.width * dpi / 1440),
                           qRound(kMainWindowClient.height * dpi / 1440)));
}

void FrmMainDpiTest::controlsSitWhereDrawn_data() {
    QTest::addColumn<QString>("container");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<QRect>("at96");
    QTest::addColumn<QRect>("at144");
    for (const DrawnControl& drawn : kDrawn) {
        QTest::newRow(drawn.name) << QString::fromLatin1(drawn.container) << drawn.twips
                                  << drawn.at96 << drawn.at144;
    }
}

void FrmMainDpiTest::controlsSitWhereDrawn() {
    QFETCH(QString, container);
    QFETCH(QRect, twips);
    QFETCH(QRect, at96);
    QFETCH(QRect, at144);
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    const auto* control = window->clientArea()->findChild<QWidget*>(name);
    QVERIFY(control != nullptr);
    QCOMPARE(control->parentWidget()->objectName(), container);
    if (dpi == 96 || dpi == 144) {
        QCOMPARE(control->geometry(), dpi == 96 ? at96 : at144);
    }
    // At any DPI, each edge is the drawing's in twips at that DPI, rounded
    // half away from zero: a DPI that does not divide 1440 (110) gives
    // fractions of a pixel at every edge.
    const auto edge = [this](int twipsEdge) {
        return static_cast<int>(std::lround(twipsEdge * dpi / 1440.0));
    };
    const int left = edge(twips.left());
    const int top = edge(twips.top());
    QCOMPARE(control->geometry(), QRect(left, top, edge(twips.left() + twips.width()) - left,
                                        edge(twips.top() + twips.height()) - top));
    // At every DPI, the table says what the drawing says.
    const auto row = std::ranges::find_if(kMainWindowControls, [&](const ControlRow& r) {
        return QString::fromLatin1(r.name) == name;
    });
    if (row != kMainWindowControls.end()) {
        QCOMPARE(QRect(row->left, row->top, row->width, row->height), twips);
    }
}

// Looks from the window towards kDrawn, the opposite direction to controlsSitWhereDrawn(), which
// starts from the names in kDrawn and so cannot notice a control that is missing there.
void FrmMainDpiTest::everyControlIsDrawnDown() {
    // The controls on the client area and in its frames, by name: a control
    // added to the window needs its place in the table above.
    QStringList found;
    // Two levels are searched, the client area and the group boxes directly on it. Direct children
    // alone are taken from each, so the line edit inside a combo box does not count as a control.
    QList<QWidget*> containers{window->clientArea()};
    for (QGroupBox* frame :
         window->clientArea()->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly)) {
        containers << frame;
    }
    for (const QWidget* container : containers) {
        for (const QWidget* control :
             container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // Qt gives names with this prefix to helper widgets it creates itself; they are not
            // part of the drawing.
            if (!control->objectName().startsWith(QLatin1String("qt_"))) {
                found << control->objectName();
            }
        }
    }
    QStringList drawn;
    for (const DrawnControl& control : kDrawn) {
        drawn << QString::fromLatin1(control.name);
    }
    // The order of creation does not matter here, so both lists are sorted. Duplicates are kept,
    // so a name used twice in the window shows as a difference.
    found.sort();
    drawn.sort();
    QCOMPARE(found, drawn);
}

// Covers the texts the window starts with; other codes in the value labels are tried by
// valueLabelsShowAnyCodeWhole().
void FrmMainDpiTest::labelsShowTheirTextWhole() {
    // A label's size hint is what it needs to show its text unclipped,
    // borders and indent included.
    Shortfalls shortfalls;
    for (QLabel* label : Controls<QLabel>(ControlKind::Label)) {
        if (!label->text().isEmpty()) {
            shortfalls.Check(*label, label->sizeHint().width(), label->width(), "width");
            shortfalls.Check(*label, label->sizeHint().height(), label->height(), "height");
        }
    }
    QVERIFY2(shortfalls.None(), shortfalls.Report());
}

// Finds the hexadecimal digit that takes the most room in lblBGCOLOR1's font and tries six of it
// in all five value labels. Where all digits are equally wide the choice stays at 0, and the
// labels are tried with "000000" besides "FFFFFF".
void FrmMainDpiTest::valueLabelsShowAnyCodeWhole() {
    const QFontMetrics metrics(window->findChild<QLabel*>("lblBGCOLOR1")->font());
    QChar widest = QLatin1Char('0');
    for (QChar digit : QStringLiteral("0123456789ABCDEF")) {
        if (metrics.horizontalAdvance(digit) > metrics.horizontalAdvance(widest)) {
            widest = digit;
        }
    }
    Shortfalls shortfalls;
    for (const char* name : {"lblBGCOLOR1", "lblTEXT1", "lblLINK1", "lblALINK1", "lblVLINK1"}) {
        auto* label = window->findChild<QLabel*>(name);
        for (const QString& code : {QStringLiteral("FFFFFF"), QString(6, widest)}) {
            // Written straight into the label, so the check needs no colour that would produce
            // this code.
            label->setText(code);
            shortfalls.Check(*label, label->sizeHint().width(), label->width(), code);
        }
    }
    QVERIFY2(shortfalls.None(), shortfalls.Report());
}

// Each kind of control is measured in its own way, because the room left for text depends on what
// the style draws around it. The shortfalls of all four kinds are gathered before the one check at
// the end.
void FrmMainDpiTest::buttonsFramesAndBoxesShowTheirTextWhole() {
    Shortfalls shortfalls;
    for (QPushButton* button : Controls<QPushButton>(ControlKind::Button)) {
        const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
        // The ampersand that marks an access key takes no room on the button, so "&Copy" is
        // measured as "Copy". The margin is counted once on each side.
        const int needed =
            button->fontMetrics().horizontalAdvance(VisibleText(button->text())) + 2 * margin;
        shortfalls.Check(*button, needed, button->width());
    }
    for (QGroupBox* frame : Controls<QGroupBox>(ControlKind::Frame)) {
        // Where the style draws the title, within the frame.
        QStyleOptionGroupBox option;
        option.initFrom(frame);
        // initFrom() copies state, rectangle and font metrics but neither title nor alignment, and
        // the place of the title depends on both.
        option.text = frame->title();
        option.textAlignment = frame->alignment();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect title = frame->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                           QStyle::SC_GroupBoxLabel, frame);
        shortfalls.Check(*frame, frame->fontMetrics().horizontalAdvance(frame->title()),
                         title.width(), "title");
        // QRect::right() is the last pixel inside the rectangle, one less than its end: a title at
        // 8 that is 30 wide has right() 37 and ends at 38. That end may reach the frame's width
        // but not pass it.
        shortfalls.Check(*frame, title.right() + 1, frame->width(), "title's end");
    }
    for (QLineEdit* box : Controls<QLineEdit>(ControlKind::Box)) {
        // The frame and the line edit's own margin of two pixels a side.
        const int frameWidth =
            box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
        // A box 33 pixels wide with a frame of 2 keeps 33 - 4 - 4 = 25 pixels for its digits.
        const int available = box->width() - 2 * frameWidth - 4;
        const int needed = box->fontMetrics().horizontalAdvance(QStringLiteral("255"));
        shortfalls.Check(*box, needed, available, "255");
        shortfalls.Check(*box, box->fontMetrics().height(), box->height() - 2 * frameWidth,
                         "height");
    }
    for (QComboBox* list : Controls<QComboBox>(ControlKind::List)) {
        // lineEdit() is null for a combo box that cannot be edited, so this loop relies on the
        // lists being editable. It measures the entry shown at start-up, not the longest one.
        const QLineEdit* field = list->lineEdit();
        const int needed = field->fontMetrics().horizontalAdvance(list->currentText());
        shortfalls.Check(*list, needed, field->width(), list->currentText());
    }
    QVERIFY2(shortfalls.None(), shortfalls.Report());
}

void FrmMainDpiTest::previewCaptionsReadWholeInThePreviewFace_data() {
    // How much less space each letter gets, in 64ths of a pixel, at 96, 120,
    // 144 and 192 DPI (the space between the words the same again), written
    // down: a change here changes the preview's pixels.
    QTest::addColumn<QList<int>>("tighter");

    QTest::newRow("lblExampleVlink") << QList<int>{40, 52, 56, 40};
    QTest::newRow("lblExampleAlink") << QList<int>{20, 20, 20, 16};
    QTest::newRow("lblExampleLink") << QList<int>{0, 0, 0, 0};
    QTest::newRow("lblExampleText") << QList<int>{0, 0, 0, 0};
    QTest::newRow("lblExampleText7") << QList<int>{0, 0, 0, 0};
}

void FrmMainDpiTest::previewCaptionsReadWholeInThePreviewFace() {
    QFETCH(QList<int>, tighter);
    const QList<double> dpis{96, 120, 144, 192};
    const auto* label = window->findChild<QLabel*>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(label != nullptr);
    const QFont font = label->font();
    // The preview's own face and size, not a narrower stretch of it.
    const QFont preview = window->findChild<QLabel*>(QStringLiteral("lblExampleText"))->font();
    const QFontInfo face(font);
    QCOMPARE(face.family(), QFontInfo(preview).family());
    QCOMPARE(face.styleName(), QFontInfo(preview).styleName());
    QCOMPARE(font.pointSizeF(), preview.pointSizeF());
    QCOMPARE(font.stretch(), preview.stretch());
    QCOMPARE(font.wordSpacing(), font.letterSpacing());
    if (font.letterSpacing() != 0) {
        QCOMPARE(font.letterSpacingType(), QFont::AbsoluteSpacing);
    }

    const int inkEnd = InkEnd(*label, font);
    QVERIFY2(inkEnd > label->width() / 2, "no caption drawn");
    // A pixel clear before the preview's next words, which start where the
    // label ends: ink that meets them reads as one word.
    QVERIFY2(inkEnd < label->width() && label->sizeHint().width() <= label->width(),
             qPrintable(QStringLiteral("the caption reaches %1 px in a label %2 px wide")
                            .arg(inkEnd)
                            .arg(label->width())));

    if (dpis.contains(dpi)) {
        QCOMPARE(qRound(-font.letterSpacing() * 64), tighter[dpis.indexOf(dpi)]);
    }
}

// Neighbouring labels whose edges were rounded apart would leave a strip of the window between
// them. The lines and the preview labels all lie directly on the client area, so their geometries
// can be combined without mapping.
void FrmMainDpiTest::previewLabelsCoverTheBox() {
    // Inside the outer edges of the four lines, only labels and lines show.
    QRect box;
    QRegion covered;
    for (const char* name : {"Line1", "Line2", "Line3", "Line4"}) {
        const QRect line = window->findChild<QWidget*>(name)->geometry();
        // A null rectangle united with another gives the other, so the first line starts the box.
        // At 96 DPI the four lines make it 236 by 124 pixels.
        box = box.united(line);
        covered += line;
    }
    for (QLabel* label : Controls<QLabel>(ControlKind::Label)) {
        if (label->objectName().startsWith(QLatin1String("lblExample"))) {
            covered += label->geometry();
        }
    }
    // An empty box would leave nothing to subtract from, and the next check would pass without
    // having looked at anything.
    QVERIFY(box.width() > 0 && box.height() > 0);
    QVERIFY2(QRegion(box).subtracted(covered).isEmpty(), "the window shows through the preview");
}

// The grid the window is drawn on, whatever the rows say: each attribute's
// row of boxes, its code and its list start at one height, at every DPI.
void FrmMainDpiTest::rowsShareTheirTop() {
    const std::array<const char*, 5> keywords{"BG", "TEXT", "LINK", "ALINK", "VLINK"};
    const std::array<const char*, 5> lists{"NSCOLORSCombo", "NSTEXTCOLORSCombo",
                                           "NSLINKCOLORSCombo", "NSALINKCOLORSCombo",
                                           "NSVLINKCOLORSCombo"};
    const std::array<const char*, 5> codes{"lblBGCOLOR1", "lblTEXT1", "lblLINK1", "lblALINK1",
                                           "lblVLINK1"};
    int above = -1;
    for (std::size_t row = 0; row < keywords.size(); ++row) {
        const int top = InClientArea(lists[row]).top();
        QStringList apart;
        for (const char* component : {"Red", "Green", "Blue"}) {
            const QByteArray box = QByteArray("txt") + keywords[row] + component;
            if (InClientArea(box.constData()).top() != top) {
                apart << QString::fromLatin1(box);
            }
        }
        if (InClientArea(codes[row]).top() != top) {
            apart << QString::fromLatin1(codes[row]);
        }
        QVERIFY2(apart.isEmpty(), qPrintable(QStringLiteral("%1 not at the top of %2 (%3)")
                                                 .arg(apart.join(", "), lists[row])
                                                 .arg(top)));
        QVERIFY2(top > above, lists[row]);
        above = top;
    }
}

// No two controls of one container cover each other. The preview aside: its
// samples overlap their neighbours by a line of pixels so that no gap shows
// between them, and its lines are drawn over their edges (both checked by
// previewLabelsCoverTheBox and previewLinesMeet).
void FrmMainDpiTest::neighboursDoNotOverlap() {
    QStringList overlaps;
    QList<QWidget*> containers{window->clientArea()};
    for (QGroupBox* frame :
         window->clientArea()->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly)) {
        containers << frame;
    }
    for (const QWidget* container : containers) {
        QList<const QWidget*> controls;
        for (const QWidget* control :
             container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const QString name = control->objectName();
            if (!name.startsWith(QLatin1String("qt_")) && !name.startsWith(QLatin1String("Line")) &&
                !name.startsWith(QLatin1String("lblExample"))) {
                controls << control;
            }
        }
        for (qsizetype i = 0; i < controls.size(); ++i) {
            for (qsizetype j = i + 1; j < controls.size(); ++j) {
                if (controls[i]->geometry().intersects(controls[j]->geometry())) {
                    overlaps << controls[i]->objectName() + " and " + controls[j]->objectName();
                }
            }
        }
    }
    QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join("; ")));
}

// The four lines close the preview's box: each end lies on the next line's
// outer edge.
void FrmMainDpiTest::previewLinesMeet() {
    const QRect top = InClientArea("Line1");
    const QRect left = InClientArea("Line2");
    const QRect bottom = InClientArea("Line3");
    const QRect right = InClientArea("Line4");
    QVERIFY(!top.isEmpty() && !left.isEmpty() && !bottom.isEmpty() && !right.isEmpty());
    QCOMPARE(left.topLeft(), top.topLeft());
    QCOMPARE(right.topRight(), top.topRight());
    QCOMPARE(left.bottomLeft(), bottom.bottomLeft());
    QCOMPARE(right.bottomRight(), bottom.bottomRight());
}

QTEST_MAIN(FrmMainDpiTest)
#include "frm_main_dpi_test.moc"
