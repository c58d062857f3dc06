// The main window at a logical DPI other than 96, set for each run by its
// environment (QT_ENABLE_HIGHDPI_SCALING=0 with QT_FONT_DPI): the layout grows
// with the fonts, so no text is clipped and the preview stays covered.

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QtTest>

#include <memory>

#include "ui/frm_main.h"
#include "ui/main_window_layout.h"

using namespace huewright;

namespace {

QString VisibleText(const QString& caption) { return QString(caption).remove(QLatin1Char('&')); }

// Notes each control that is too small for its text, so that a failure
// names all of them at once.
class Shortfalls {
public:
    void Check(const QWidget& widget, int needed, int available, const QString& what = {}) {
        if (needed > available) {
            notes << QStringLiteral("%1%2 needs %3 pixels, has %4")
                         .arg(widget.objectName(), what.isEmpty() ? QString() : " for " + what)
                         .arg(needed)
                         .arg(available);
        }
    }
    bool None() const { return notes.isEmpty(); }
    QByteArray Report() const { return notes.join("; ").toLocal8Bit(); }

private:
    QStringList notes;
};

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
    void labelsShowTheirTextWhole();
    void valueLabelsShowAnyCodeWhole();
    void buttonsFramesAndBoxesShowTheirTextWhole();
    void previewLabelsCoverTheBox();

private:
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

    double dpi = 0;
    std::unique_ptr<FrmMain> window;
};

void FrmMainDpiTest::init() {
    window = std::make_unique<FrmMain>();
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    dpi = window->screen()->logicalDotsPerInch();
}

void FrmMainDpiTest::cleanup() { window.reset(); }

void FrmMainDpiTest::runsAtTheRequestedDpi() {
    const int requested = qEnvironmentVariableIntValue("QT_FONT_DPI");
    QVERIFY2(requested != 0, "run with QT_ENABLE_HIGHDPI_SCALING=0 and QT_FONT_DPI set");
    QCOMPARE(dpi, double(requested));
    QCOMPARE(window->devicePixelRatio(), 1.0);
}

void FrmMainDpiTest::clientAreaKeepsItsProportions() {
    const QSize client = window->clientArea()->size();
    QCOMPARE(client, QSize(qRound(8055 * dpi / 1440), qRound(4800 * dpi / 1440)));
}

void FrmMainDpiTest::controlsSitWhereDrawn_data() {
    QTest::addColumn<QString>("container");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<QRect>("at96");
    QTest::addColumn<QRect>("at144");

    // Written from the drawing, not from the layout table: where a control
    // lies in twips (for the reader), and the pixels that gives at 96 and
    // 144 DPI, the edges rounded half away from zero (at 144 DPI, 409.5
    // becomes 410).
    // clang-format off
    QTest::newRow("txtBGRed")          << "frameRed" << QRect( 120,  240,  495,  375) << QRect(  8,  16,  33, 25) << QRect( 12,  24,  50, 38);
    QTest::newRow("frameRed")          << ""         << QRect(3360,    0,  735, 2655) << QRect(224,   0,  49, 177) << QRect(336,   0,  74, 266);
    QTest::newRow("NSTEXTCOLORSCombo") << "Frame1"   << QRect( 120,  720, 1815,  300) << QRect(  8,  48, 121, 20) << QRect( 12,  72, 182, 30);
    QTest::newRow("lblBGCOLOR")        << "frameATT" << QRect( 120,  360, 1935,  255) << QRect(  8,  24, 129, 17) << QRect( 12,  36, 194, 26);
    QTest::newRow("lblExampleText5")   << ""         << QRect(3885, 3720, 1890,  495) << QRect(259, 248, 126, 33) << QRect(389, 372, 189, 50);
    QTest::newRow("cmdQuit")           << ""         << QRect( 480, 4080, 1335,  495) << QRect( 32, 272,  89, 33) << QRect( 48, 408, 134, 50);
    // The top line, 60 twips thick, its square ends 30 twips beyond its ends.
    QTest::newRow("Line1")             << ""         << QRect(2250, 2730, 3540,   60) << QRect(150, 182, 236,  4) << QRect(225, 273, 354,  6);
    // clang-format on
}

void FrmMainDpiTest::controlsSitWhereDrawn() {
    QFETCH(QString, container);
    QFETCH(QRect, at96);
    QFETCH(QRect, at144);
    if (dpi != 96 && dpi != 144) {
        QSKIP("pixels are written down for 96 and 144 DPI");
    }
    const auto* control =
        window->clientArea()->findChild<QWidget*>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(control != nullptr);
    QCOMPARE(control->parentWidget()->objectName(), container);
    QCOMPARE(control->geometry(), dpi == 96 ? at96 : at144);
}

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
            label->setText(code);
            shortfalls.Check(*label, label->sizeHint().width(), label->width(), code);
        }
    }
    QVERIFY2(shortfalls.None(), shortfalls.Report());
}

void FrmMainDpiTest::buttonsFramesAndBoxesShowTheirTextWhole() {
    Shortfalls shortfalls;
    for (QPushButton* button : Controls<QPushButton>(ControlKind::Button)) {
        const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
        const int needed =
            button->fontMetrics().horizontalAdvance(VisibleText(button->text())) + 2 * margin;
        shortfalls.Check(*button, needed, button->width());
    }
    for (QGroupBox* frame : Controls<QGroupBox>(ControlKind::Frame)) {
        // Where the style draws the title, within the frame.
        QStyleOptionGroupBox option;
        option.initFrom(frame);
        option.text = frame->title();
        option.textAlignment = frame->alignment();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect title = frame->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                           QStyle::SC_GroupBoxLabel, frame);
        shortfalls.Check(*frame, frame->fontMetrics().horizontalAdvance(frame->title()),
                         title.width(), "title");
        shortfalls.Check(*frame, title.right() + 1, frame->width(), "title's end");
    }
    for (QLineEdit* box : Controls<QLineEdit>(ControlKind::Box)) {
        // The frame and the line edit's own margin of two pixels a side.
        const int frameWidth =
            box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
        const int available = box->width() - 2 * frameWidth - 4;
        const int needed = box->fontMetrics().horizontalAdvance(QStringLiteral("255"));
        shortfalls.Check(*box, needed, available, "255");
        shortfalls.Check(*box, box->fontMetrics().height(), box->height() - 2 * frameWidth,
                         "height");
    }
    for (QComboBox* list : Controls<QComboBox>(ControlKind::List)) {
        const QLineEdit* field = list->lineEdit();
        const int needed = field->fontMetrics().horizontalAdvance(list->currentText());
        shortfalls.Check(*list, needed, field->width(), list->currentText());
    }
    QVERIFY2(shortfalls.None(), shortfalls.Report());
}

void FrmMainDpiTest::previewLabelsCoverTheBox() {
    // Inside the outer edges of the four lines, only labels and lines show.
    QRect box;
    QRegion covered;
    for (const char* name : {"Line1", "Line2", "Line3", "Line4"}) {
        const QRect line = window->findChild<QWidget*>(name)->geometry();
        box = box.united(line);
        covered += line;
    }
    for (QLabel* label : Controls<QLabel>(ControlKind::Label)) {
        if (label->objectName().startsWith(QLatin1String("lblExample"))) {
            covered += label->geometry();
        }
    }
    QVERIFY(box.width() > 0 && box.height() > 0);
    QVERIFY2(QRegion(box).subtracted(covered).isEmpty(), "the window shows through the preview");
}

QTEST_MAIN(FrmMainDpiTest)
#include "frm_main_dpi_test.moc"
