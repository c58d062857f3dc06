/*
 * Sends synthetic keys and clicks to the real main window and checks what it then shows: box
 * texts, colour codes, preview colours, the clipboard and the help requested. Before each data row
 * init builds a fresh, active window with the focus in txtBGRed, and many tests start typing there
 * without setting the focus themselves. Most tests type or choose a value, check that nothing is
 * applied yet, then leave the control or press a key and compare. WatchedWindow's list of repaints
 * is the shared measure of how often a value was applied, so tests clear it just before the step
 * they measure.
 */
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QVector3D>
#include <QWindow>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <utility>

#include "core/body_attribute.h"
#include "default_colours.h"
#include "ui/windows/f1_help.h"
#include "ui/windows/frm_main.h"
#include "ui/windows/named_colour_combo.h"
#include "version/version.h"

using namespace huewright;

namespace {

// init puts this on the clipboard, so a test that still finds it there knows that nothing was
// copied.
const QString kOtherClipboardText = QStringLiteral("offered by another program");

// The defaulted comparison lets helpKey compare whole lists of requests at once.
struct HelpRequest {
    QString file;
    int context;
    friend bool operator==(const HelpRequest&, const HelpRequest&) = default;
};

// Takes the place of the real help opener and only notes what was asked for, so pressing F1 in a
// test starts no viewer. It writes into a list it does not own, which must outlive the window
// holding this object.
class RecordingHelp final : public F1Help {
public:
    explicit RecordingHelp(QList<HelpRequest>& requests) : requests(requests) {}
    void Open(const QString& helpFile, int context) override {
        requests.append({helpFile, context});
    }

private:
    QList<HelpRequest>& requests;
};

// The real window, noting each attribute the core has it repaint: a handling
// of a box or list that takes its value ends in exactly one repaint of the
// attribute, so the notes tell how many handlings ran.
class WatchedWindow final : public FrmMain {
public:
    // The list is passed on by reference, so requests land in the test's own list. While FrmMain's
    // constructor runs, this class's override is not yet in force, so a repaint made there would
    // not be noted.
    explicit WatchedWindow(QList<HelpRequest>& helpRequests)
        : FrmMain(std::make_unique<RecordingHelp>(helpRequests)) {}

    void PaintPreview(BodyAttribute attribute, std::int32_t packedColour) override {
        // The call is noted first and then passed on, so the preview is really painted and the
        // tests of its colours see the true result.
        repainted.append(attribute);
        FrmMain::PaintPreview(attribute, packedColour);
    }

    // Holds the attributes in the order of the calls, with repeats kept, so tests can check both
    // the number and the order of repaints.
    QList<BodyAttribute> repainted;
};

using enum BodyAttribute;
using enum ColourComponent;

// BGCOLOR's code by default, and with 16 typed into its red box, as most of
// these tests type.
const QString kBackground = test::DefaultCode(BGCOLOR);
// A code is two hex digits each for red, green and blue, so 16 in red makes it begin with 10.
const QString kBackgroundRed16 = test::DefaultCodeWith(BGCOLOR, Red, 16);

QVector3D Components(const QColor& colour) {
    return QVector3D(float(colour.red()), float(colour.green()), float(colour.blue()));
}

// This is the colour the label has been given, not proof that it was painted; MostFrequentColour
// looks at the drawn pixels for that.
QColor LabelColour(const QLabel& label, QPalette::ColorRole role) {
    return label.palette().color(role);
}

// The colour that fills most of a rectangle of the picture: the background,
// around a label's text.
QColor MostFrequentColour(const QImage& picture, const QRect& rect) {
    // rect is in the picture's pixels, which agree with widget coordinates only at a device pixel
    // ratio of 1. QRect's bottom and right are the last row and column inside it, hence the <= in
    // both loops.
    QHash<QRgb, int> counts;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            ++counts[picture.pixel(x, y)];
        }
    }
    // Dereferencing a QHash iterator gives the value, so this finds the highest count and key()
    // then gives its colour. An empty rectangle counts nothing and yields an invalid colour.
    const auto most = std::max_element(counts.cbegin(), counts.cend());
    return most == counts.cend() ? QColor() : QColor::fromRgb(most.key());
}

// What the preview labels show, and from which attribute's value label.
struct PreviewSource {
    // Only the text colour needs a source for each label, as all of them take their background
    // from lblBGCOLOR1.
    const char* label;
    const char* textFrom;
};

constexpr PreviewSource kPreviewSources[] = {
    {"lblExampleText", "lblTEXT1"},   {"lblExampleText2", "lblTEXT1"},
    {"lblExampleText3", "lblTEXT1"},  {"lblExampleText4", "lblTEXT1"},
    {"lblExampleText5", "lblTEXT1"},  {"lblExampleText6", "lblTEXT1"},
    {"lblExampleText7", "lblTEXT1"},  {"lblExampleLink", "lblLINK1"},
    {"lblExampleAlink", "lblALINK1"}, {"lblExampleVlink", "lblVLINK1"},
};

}  // namespace

// Lets an attribute be a column of test data, which QFETCH reads back by its type.
Q_DECLARE_METATYPE(BodyAttribute)

class FrmMainTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startUpState();
    void windowFrame();
    void previewFollowsItsAttributes_data();
    void previewFollowsItsAttributes();
    void previewFont();
    void captionColoursWhateverThePalette_data();
    void captionColoursWhateverThePalette();

    void leavingBoxAppliesItOnce_data();
    void leavingBoxAppliesItOnce();
    void choosingNamedColourAppliesOnLeaving();
    void dropDownIsNotLeaving();
    void clickOnCopyCopiesValueJustTyped();
    void leavingListReappliesItsEntry();
    void typedListText_data();
    void typedListText();
    void resetDefaults();

    void keyboardActivationAppliesFirst_data();
    void keyboardActivationAppliesFirst();
    void focusedButtonTakesEnterAndSpace_data();
    void focusedButtonTakesEnterAndSpace();
    void deactivationIsNotLeaving_data();
    void deactivationIsNotLeaving();
    void programEnds_data();
    void programEnds();
    void tabOrder();

    void helpKey_data();
    void helpKey();
    void helpFileLookup_data();
    void helpFileLookup();

    void geometryAt96Dpi();
    void linesLieAboveAndLetClicksThrough();

private:
    template <typename Control>
    Control* Find(const char* name) const {
        // The search covers all descendants and matches type as well as name, so a control of
        // another type counts as missing. qFatal ends the program then, and callers can use the
        // result without a null check.
        auto* control = window->findChild<Control*>(QLatin1String(name));
        if (control == nullptr) {
            qFatal("no control %s", name);
        }
        return control;
    }

    // Through the window, so that the key goes where the focus is and
    // shortcuts take it first, as with a real keyboard.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(window->windowHandle(), key, modifiers);
    }
    void TypeOver(const QString& text) {
        // Selecting everything first makes the typed text replace the old one instead of joining
        // it. The focus must already be in a box or an editable list, as the keys go to whatever
        // has it.
        Press(Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), text);
    }
    void VerifyDefaults();

    // Declared before window so that it is destroyed after it: the window's help object keeps a
    // reference to this list.
    QList<HelpRequest> helpRequests;
    std::unique_ptr<WatchedWindow> window;
};

void FrmMainTest::init() {
    helpRequests.clear();
    // Set anew for each row, so no row sees a tag that an earlier one copied.
    QGuiApplication::clipboard()->setText(kOtherClipboardText);
    window = std::make_unique<WatchedWindow>(helpRequests);
    window->show();
    // Without an active window no control has the focus, and the keys the tests send would reach
    // none of the boxes.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // Drops what start-up painted, so that a test counts only the repaints it causes.
    window->repainted.clear();
}

void FrmMainTest::cleanup() {
    window.reset();
    // Undoes the palette that the caption test sets for the whole application. Done here rather
    // than in that test, it also happens when a failed check has left the test early.
    QApplication::setPalette(QPalette());
}

// --- start-up and what the window shows ---------------------------------

void FrmMainTest::startUpState() {
    VerifyDefaults();
    // The first entry of the background list reads in the singular, and in the other four in the
    // plural.
    const std::pair<const char*, const char*> lists[] = {
        {"NSCOLORSCombo", "Default Colour"},       {"NSTEXTCOLORSCombo", "Default Colours"},
        {"NSLINKCOLORSCombo", "Default Colours"},  {"NSALINKCOLORSCombo", "Default Colours"},
        {"NSVLINKCOLORSCombo", "Default Colours"},
    };
    for (const auto& [name, entry] : lists) {
        const QComboBox& list = *Find<QComboBox>(name);
        // One default entry at position 0 and 140 named colours at 1 to 140.
        QCOMPARE(list.count(), 141);
        QCOMPARE(list.currentText(), QLatin1String(entry));
        QCOMPARE(list.itemText(1), QStringLiteral("Aliceblue"));
        QCOMPARE(list.itemText(140), QStringLiteral("Yellowgreen"));
    }
    // The tests that type without setting the focus first depend on this.
    QCOMPARE(QApplication::focusWidget(), Find<QLineEdit>("txtBGRed"));
}

void FrmMainTest::windowFrame() {
    // Adjacent literals are joined here, so the version macro must expand to a string literal.
    QCOMPARE(window->windowTitle(), QStringLiteral("Tagora Huewright " HUEWRIGHT_CAPTION_VERSION));
    QVERIFY(!window->windowIcon().isNull());
    // Smallest and largest size both equal the current one, so the window cannot be resized.
    QCOMPARE(window->minimumSize(), window->size());
    QCOMPARE(window->maximumSize(), window->size());
    QVERIFY(window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));

    const QList<QAction*> items = window->menuBar()->actions();
    QCOMPARE(items.size(), 1);
    QCOMPARE(items.first()->objectName(), QStringLiteral("mnuAbout"));
    QCOMPARE(items.first()->text(), QStringLiteral("&About"));
    // With no menu attached, choosing the item acts at once instead of opening a list.
    QCOMPARE(items.first()->menu(), nullptr);
}

void FrmMainTest::previewFollowsItsAttributes_data() {
    // Control names travel as QByteArray because Find takes a plain C string, to which it
    // converts.
    QTest::addColumn<QByteArray>("box");
    QTest::addColumn<QByteArray>("valueLabel");
    QTest::addColumn<QString>("code");

    QTest::newRow("BGCOLOR paints all ten backgrounds")
        << QByteArray("txtBGRed") << QByteArray("lblBGCOLOR1") << kBackgroundRed16;
    QTest::newRow("TEXT paints the plain text")
        << QByteArray("txtTEXTGreen") << QByteArray("lblTEXT1")
        << test::DefaultCodeWith(TEXT, Green, 16);
    QTest::newRow("LINK paints its sample") << QByteArray("txtLINKRed") << QByteArray("lblLINK1")
                                            << test::DefaultCodeWith(LINK, Red, 16);
    QTest::newRow("ALINK paints its sample")
        << QByteArray("txtALINKBlue") << QByteArray("lblALINK1")
        << test::DefaultCodeWith(ALINK, Blue, 16);
    QTest::newRow("VLINK paints its sample")
        << QByteArray("txtVLINKGreen") << QByteArray("lblVLINK1")
        << test::DefaultCodeWith(VLINK, Green, 16);
}

void FrmMainTest::previewFollowsItsAttributes() {
    QFETCH(QByteArray, box);
    QFETCH(QByteArray, valueLabel);
    QFETCH(QString, code);

    // Moving the focus by Tab is what applies the 16; the code label checked next shows that it
    // was taken before the preview is looked at.
    Find<QLineEdit>(box)->setFocus(Qt::TabFocusReason);
    TypeOver(QStringLiteral("16"));
    Press(Qt::Key_Tab);
    QCOMPARE(Find<QLabel>(valueLabel)->text(), code);

    // Each label against the value labels it takes its colours from, and as
    // drawn, so that a colour set but never painted is caught too.
    const QColor back(QLatin1Char('#') + Find<QLabel>("lblBGCOLOR1")->text());
    // The labels' geometry is relative to their parent, so it fits this picture because they lie
    // directly on the client area.
    const QImage drawn = window->clientArea()->grab().toImage();
    for (const PreviewSource& source : kPreviewSources) {
        QLabel& label = *Find<QLabel>(source.label);
        const QColor text(QLatin1Char('#') + Find<QLabel>(source.textFrom)->text());
        QVERIFY2(LabelColour(label, QPalette::Window) == back, source.label);
        QVERIFY2(LabelColour(label, QPalette::WindowText) == text, source.label);
        QVERIFY2(MostFrequentColour(drawn, label.geometry()) == back, source.label);
    }
}

void FrmMainTest::previewFont() {
    for (const PreviewSource& source : kPreviewSources) {
        const QLabel& label = *Find<QLabel>(source.label);
        // QFontInfo tells which font was really found, not which was asked for, so a fallback to
        // some other family is caught here. Either of the two named families will do.
        const QFontInfo font(label.font());
        // Samples that do not take their colour from lblTEXT1 are the three link samples, the only
        // ones to be underlined.
        const bool link = QByteArray(source.textFrom) != "lblTEXT1";
        QVERIFY2(QStringList({"Times New Roman", "Liberation Serif"}).contains(font.family()),
                 qPrintable(font.family()));
        QCOMPARE(font.pointSizeF(), 12.0);
        QCOMPARE(font.bold(), false);
        QCOMPARE(font.italic(), false);
        QVERIFY2(font.underline() == link, source.label);
    }
}

void FrmMainTest::captionColoursWhateverThePalette_data() {
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QColor>("caption");

    QTest::newRow("Red") << QByteArray("frameRed") << QColor(0xFF, 0, 0);
    QTest::newRow("Green") << QByteArray("frameGreen") << QColor(0, 0x80, 0);
    QTest::newRow("Blue") << QByteArray("frameBlue") << QColor(0, 0, 0xFF);
}

void FrmMainTest::captionColoursWhateverThePalette() {
    QFETCH(QByteArray, frame);
    QFETCH(QColor, caption);

    // Lies well away from all three caption colours, so a title that followed the desktop's text
    // colour would be told apart from a right one.
    const QColor desktopText(0xFF, 0x80, 0xFF);
    QPalette desktop = QApplication::palette();
    desktop.setColor(QPalette::WindowText, desktopText);
    desktop.setColor(QPalette::Text, desktopText);
    // Set while the window is already open, so the captions must also keep their colours through a
    // palette change at run time.
    QApplication::setPalette(desktop);

    auto* groupBox = Find<QGroupBox>(frame);
    QStyleOptionGroupBox option;
    // The group box's own method for filling this option is protected, so it is filled by hand.
    // The style needs the title text and the label among the sub-controls to work out where the
    // title lies.
    option.initFrom(groupBox);
    option.text = groupBox->title();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect title = groupBox->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                          QStyle::SC_GroupBoxLabel, groupBox);
    const QImage drawn = groupBox->grab().toImage();
    // Read after the palette change, so that it is the ground the title is now drawn on.
    const QVector3D ground = Components(groupBox->palette().color(QPalette::Window));

    // The text is antialiased: its most inked pixel lies on the way from the
    // ground to the colour it is drawn in.
    QVector3D inkiest = ground;
    // Keeps the pixel farthest from the ground. If no title is drawn at all, inkiest stays at the
    // ground, the share below is 0 and the check fails.
    for (int y = title.top(); y <= title.bottom(); ++y) {
        for (int x = title.left(); x <= title.right(); ++x) {
            const QVector3D pixel = Components(drawn.pixelColor(x, y));
            if (pixel.distanceToPoint(ground) > inkiest.distanceToPoint(ground)) {
                inkiest = pixel;
            }
        }
    }
    const QVector3D towards = Components(caption) - ground;
    // share is how far the pixel lies along the line from ground to caption, and offCourse how far
    // beside it. On a white ground with a red caption, pixel (255, 51, 51) gives share 0.8 and
    // offCourse 0. The desktop colour (255, 128, 255) gives about 0.25 and 90, and fails both
    // limits.
    const float share = QVector3D::dotProduct(inkiest - ground, towards) / towards.lengthSquared();
    const float offCourse = inkiest.distanceToPoint(ground + share * towards);
    QVERIFY2(share > 0.4f && offCourse < 32.0f,
             qPrintable(QStringLiteral("inkiest title pixel (%1, %2, %3)")
                            .arg(inkiest.x())
                            .arg(inkiest.y())
                            .arg(inkiest.z())));
}

// --- the focus leaving boxes and lists ----------------------------------

void FrmMainTest::leavingBoxAppliesItOnce_data() {
    QTest::addColumn<QByteArray>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shownAfter");
    QTest::addColumn<BodyAttribute>("attribute");
    QTest::addColumn<QByteArray>("valueLabel");
    QTest::addColumn<QString>("code");

    // The three rows are the three outcomes of leaving a box: the text is taken as typed, replaced
    // by the clamped value, or rejected so that box and code go back to what they were.
    QTest::newRow("16 into BGCOLOR red")
        << QByteArray("txtBGRed") << "16"
        << "16" << BodyAttribute::BGCOLOR << QByteArray("lblBGCOLOR1") << kBackgroundRed16;
    QTest::newRow("300 clamps to 255") << QByteArray("txtTEXTGreen") << "300"
                                       << "255" << BodyAttribute::TEXT << QByteArray("lblTEXT1")
                                       << test::DefaultCodeWith(TEXT, Green, 255);
    QTest::newRow("no number keeps the old text")
        << QByteArray("txtVLINKRed") << "abc" << test::DefaultText(VLINK, Red)
        << BodyAttribute::VLINK << QByteArray("lblVLINK1") << test::DefaultCode(VLINK);
}

void FrmMainTest::leavingBoxAppliesItOnce() {
    QFETCH(QByteArray, box);
    QFETCH(QString, typed);
    QFETCH(QString, shownAfter);
    QFETCH(BodyAttribute, attribute);
    QFETCH(QByteArray, valueLabel);
    QFETCH(QString, code);

    auto* field = Find<QLineEdit>(box);
    const QString before = Find<QLabel>(valueLabel)->text();
    field->setFocus(Qt::TabFocusReason);
    // Cleared after the focus has moved, so that whatever leaving txtBGRed may repaint is not
    // counted.
    window->repainted.clear();
    TypeOver(typed);
    QCOMPARE(field->text(), typed);
    // Typing alone must change nothing outside the box: code and preview wait until the focus
    // leaves.
    QCOMPARE(Find<QLabel>(valueLabel)->text(), before);
    QVERIFY(window->repainted.isEmpty());

    Press(Qt::Key_Tab);
    QCOMPARE(field->text(), shownAfter);
    QCOMPARE(Find<QLabel>(valueLabel)->text(), code);
    // A rejected text repaints nothing; otherwise once, and the box's own
    // "255" written back by the clamp runs no second handling.
    const QList<BodyAttribute> once{attribute};
    QCOMPARE(window->repainted, typed == "abc" ? QList<BodyAttribute>{} : once);
}

void FrmMainTest::choosingNamedColourAppliesOnLeaving() {
    auto* list = Find<QComboBox>("NSCOLORSCombo");
    list->setFocus(Qt::MouseFocusReason);
    window->repainted.clear();

    // On a closed list, Down moves the selection from the default entry to the one after it
    // without opening anything.
    Press(Qt::Key_Down);
    QCOMPARE(list->currentText(), QStringLiteral("Aliceblue"));
    QCOMPARE(Find<QLabel>("lblBGCOLOR1")->text(), kBackground);
    QCOMPARE(Find<QLineEdit>("txtBGRed")->text(), test::DefaultText(BGCOLOR, Red));
    QVERIFY(window->repainted.isEmpty());

    Press(Qt::Key_Tab);
    // Aliceblue is F0F8FF, so the boxes show F0 as 240, F8 as 248 and FF as 255. Choosing one
    // entry writes all three boxes, yet ends in a single repaint.
    QCOMPARE(Find<QLineEdit>("txtBGRed")->text(), QStringLiteral("240"));
    QCOMPARE(Find<QLineEdit>("txtBGGreen")->text(), QStringLiteral("248"));
    QCOMPARE(Find<QLineEdit>("txtBGBlue")->text(), QStringLiteral("255"));
    QCOMPARE(Find<QLabel>("lblBGCOLOR1")->text(), QStringLiteral("F0F8FF"));
    // rgb() carries the alpha in its top byte; the mask removes it before comparing.
    QCOMPARE(LabelColour(*Find<QLabel>("lblExampleVlink"), QPalette::Window).rgb() & 0xFFFFFF,
             0xF0F8FFu);
    QCOMPARE(window->repainted, QList<BodyAttribute>{BodyAttribute::BGCOLOR});
    QCOMPARE(QApplication::focusWidget(), Find<QComboBox>("NSTEXTCOLORSCombo"));
}

void FrmMainTest::dropDownIsNotLeaving() {
    auto* list = Find<QComboBox>("NSCOLORSCombo");
    list->setFocus(Qt::TabFocusReason);
    window->repainted.clear();

    // Alt+Down opens the list. Its popup takes over the keyboard, which the window must not treat
    // as the focus leaving the list.
    Press(Qt::Key_Down, Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
    // These keys go straight to the widget with the focus, because Press sends to the main window
    // and the popup is a window of its own.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
    QCOMPARE(list->currentText(), QStringLiteral("Aliceblue"));
    QCOMPARE(QApplication::focusWidget(), list);
    // The entry is chosen and the popup closed, but the list still has the focus, so nothing is
    // applied until the Tab below.
    QVERIFY(window->repainted.isEmpty());

    Press(Qt::Key_Tab);
    QCOMPARE(Find<QLabel>("lblBGCOLOR1")->text(), QStringLiteral("F0F8FF"));
    QCOMPARE(window->repainted, QList<BodyAttribute>{BodyAttribute::BGCOLOR});
}

void FrmMainTest::clickOnCopyCopiesValueJustTyped() {
    TypeOver(QStringLiteral("16"));
    // The click ends the editing of txtBGRed and copies in one go. The new code in the copied tag
    // shows that the typed value was applied before the tag was built.
    QTest::mouseClick(Find<QPushButton>("cmdCopy"), Qt::LeftButton);

    QCOMPARE(QGuiApplication::clipboard()->text(), test::TagWith({{BGCOLOR, kBackgroundRed16}}));
    QCOMPARE(Find<QLabel>("lblBGCOLOR1")->text(), kBackgroundRed16);
    QCOMPARE(LabelColour(*Find<QLabel>("lblExampleText"), QPalette::Window),
             QColor(u'#' + kBackgroundRed16));
    QCOMPARE(window->repainted, QList<BodyAttribute>{BodyAttribute::BGCOLOR});
}

void FrmMainTest::leavingListReappliesItsEntry() {
    TypeOver(QStringLiteral("16"));
    Press(Qt::Key_Tab);
    QCOMPARE(Find<QLabel>("lblBGCOLOR1")->text(), kBackgroundRed16);

    // The list still shows its default entry although the red box has been changed since. Leaving
    // it applies that entry again and overwrites the 16, even though nothing was chosen.
    Find<QComboBox>("NSCOLORSCombo")->setFocus(Qt::TabFocusReason);
    QCOMPARE(Find<QComboBox>("NSCOLORSCombo")->currentText(), QStringLiteral("Default Colour"));
    Press(Qt::Key_Tab);
    QCOMPARE(Find<QLabel>("lblBGCOLOR1")->text(), kBackground);
    QCOMPARE(Find<QLineEdit>("txtBGRed")->text(), test::DefaultText(BGCOLOR, Red));
}

void FrmMainTest::typedListText_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("position");

    // Position -1 means that the text stands for no entry. Even another entry's exact name gives
    // -1 when typed, and case matters; only the text of the entry already selected keeps its
    // position.
    QTest::newRow("part of a name") << "Alic" << -1;
    QTest::newRow("another entry's exact name") << "Aliceblue" << -1;
    QTest::newRow("the shown entry in other case") << "default colours" << -1;
    QTest::newRow("the shown entry retyped") << "Default Colours" << 0;
}

void FrmMainTest::typedListText() {
    QFETCH(QString, typed);
    QFETCH(int, position);

    auto* combo = Find<QComboBox>("NSLINKCOLORSCombo");
    // The 128 serves as a marker: it is still there if leaving the list did nothing, and gives way
    // to the default if the entry was applied again.
    Find<QLineEdit>("txtLINKBlue")->setText(QStringLiteral("128"));  // no handling: a program write
    combo->setFocus(Qt::TabFocusReason);
    window->repainted.clear();
    TypeOver(typed);
    QCOMPARE(NamedColourCombo(*combo).SelectedPosition(), position);

    Press(Qt::Key_Tab);
    // The typed text must stay in the edit field without being added to the list as a new entry.
    QCOMPARE(combo->count(), 141);
    QCOMPARE(combo->currentText(), typed);
    QCOMPARE(NamedColourCombo(*combo).SelectedPosition(), position);
    if (position == -1) {
        QVERIFY(window->repainted.isEmpty());
        QCOMPARE(Find<QLineEdit>("txtLINKBlue")->text(), QStringLiteral("128"));
    } else {
        QCOMPARE(window->repainted, QList<BodyAttribute>{BodyAttribute::LINK});
        QCOMPARE(Find<QLineEdit>("txtLINKBlue")->text(), test::DefaultText(LINK, Blue));
    }
    // Holds in every row: either nothing was handled, so the 128 in the box never reached the
    // code, or the default entry was applied.
    QCOMPARE(Find<QLabel>("lblLINK1")->text(), test::DefaultCode(LINK));
}

// Shared by the start-up and reset tests. A failed check returns from this function only, but
// still marks the running test as failed.
void FrmMainTest::VerifyDefaults() {
    for (BodyAttribute attribute : kBodyAttributes) {
        const QString keyword = QString::fromLatin1(Keyword(attribute));
        // Boxes and labels are named differently for the background: its boxes start with txtBG,
        // its label is lblBGCOLOR1. For TEXT both use the keyword, as in txtTEXTRed and lblTEXT1.
        const QString row = attribute == BGCOLOR ? QStringLiteral("BG") : keyword;
        for (const auto& [component, colour] :
             {std::pair{Red, "Red"}, std::pair{Green, "Green"}, std::pair{Blue, "Blue"}}) {
            const QString box = QStringLiteral("txt") + row + QLatin1String(colour);
            QVERIFY2(Find<QLineEdit>(box.toLatin1().constData())->text() ==
                         test::DefaultText(attribute, component),
                     qPrintable(box));
        }
        const QString label = QStringLiteral("lbl") + keyword + u'1';
        QVERIFY2(Find<QLabel>(label.toLatin1().constData())->text() == test::DefaultCode(attribute),
                 qPrintable(label));
    }
    for (const char* name : {"NSCOLORSCombo", "NSTEXTCOLORSCombo", "NSLINKCOLORSCombo",
                             "NSALINKCOLORSCombo", "NSVLINKCOLORSCombo"}) {
        QVERIFY2(NamedColourCombo(*Find<QComboBox>(name)).SelectedPosition() == 0, name);
    }
    QCOMPARE(LabelColour(*Find<QLabel>("lblExampleText5"), QPalette::Window),
             test::DefaultQColor(BGCOLOR));
    QCOMPARE(LabelColour(*Find<QLabel>("lblExampleText5"), QPalette::WindowText),
             test::DefaultQColor(TEXT));
    QCOMPARE(LabelColour(*Find<QLabel>("lblExampleVlink"), QPalette::WindowText),
             test::DefaultQColor(VLINK));
}

void FrmMainTest::resetDefaults() {
    // Three kinds of change are made before the reset: a number typed into a box, a colour chosen
    // from a list, and list text that matches no entry.
    TypeOver(QStringLiteral("16"));
    Press(Qt::Key_Tab);
    Find<QComboBox>("NSLINKCOLORSCombo")->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Down);
    // This Tab applies Aliceblue to LINK and also carries the focus to the next list, where the
    // following text is typed.
    Press(Qt::Key_Tab);
    TypeOver(QStringLiteral("no such colour"));  // into NSALINKCOLORSCombo
    QCOMPARE(Find<QLabel>("lblLINK1")->text(), QStringLiteral("F0F8FF"));
    window->repainted.clear();

    // The click also takes the focus from the list holding the unknown text. That text is no entry
    // and applies nothing, so the repaints noted below come from the reset alone.
    QTest::mouseClick(Find<QPushButton>("cmdDefault"), Qt::LeftButton);
    VerifyDefaults();
    // ApplyDefaults' own refresh order; the lists' new selections add nothing.
    QCOMPARE(window->repainted, (QList<BodyAttribute>{BodyAttribute::ALINK, BodyAttribute::BGCOLOR,
                                                      BodyAttribute::LINK, BodyAttribute::TEXT,
                                                      BodyAttribute::VLINK}));
}

// --- the keyboard, the window's activation and ending -------------------

void FrmMainTest::keyboardActivationAppliesFirst_data() {
    // An empty typed text marks a row for a list, where the test presses Down instead of typing.
    // That selects Aliceblue, hence F0F8FF in the copied tag.
    QTest::addColumn<QByteArray>("control");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("copied");

    const int none = Qt::NoModifier;
    QTest::newRow("Enter in a box") << QByteArray("txtBGRed") << "16" << int(Qt::Key_Return) << none
                                    << test::TagWith({{BGCOLOR, kBackgroundRed16}});
    QTest::newRow("keypad Enter in a box")
        << QByteArray("txtBGRed") << "16" << int(Qt::Key_Enter) << int(Qt::KeypadModifier)
        << test::TagWith({{BGCOLOR, kBackgroundRed16}});
    QTest::newRow("Alt+C in a box")
        << QByteArray("txtBGRed") << "16" << int(Qt::Key_C) << int(Qt::AltModifier)
        << test::TagWith({{BGCOLOR, kBackgroundRed16}});
    QTest::newRow("Enter in a list") << QByteArray("NSLINKCOLORSCombo") << "" << int(Qt::Key_Return)
                                     << none << test::TagWith({{LINK, "F0F8FF"}});
    QTest::newRow("Alt+C in a list") << QByteArray("NSLINKCOLORSCombo") << "" << int(Qt::Key_C)
                                     << int(Qt::AltModifier) << test::TagWith({{LINK, "F0F8FF"}});
}

void FrmMainTest::keyboardActivationAppliesFirst() {
    QFETCH(QByteArray, control);
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, copied);

    // Looked up as a plain QWidget because the rows name boxes as well as lists.
    auto* focused = Find<QWidget>(control);
    focused->setFocus(Qt::TabFocusReason);
    window->repainted.clear();
    if (typed.isEmpty()) {
        Press(Qt::Key_Down);  // the list shows Aliceblue
    } else {
        TypeOver(typed);
    }
    Press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    // Waits, since the button may act only after the key press has returned.
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), copied);
    // The focus never leaves the control here, so the value must be applied by the activation
    // itself, and just once.
    QCOMPARE(window->repainted.size(), 1);
    QCOMPARE(QApplication::focusWidget(), focused);
}

void FrmMainTest::focusedButtonTakesEnterAndSpace_data() {
    QTest::addColumn<int>("key");

    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void FrmMainTest::focusedButtonTakesEnterAndSpace() {
    QFETCH(int, key);

    TypeOver(QStringLiteral("16"));
    // Moving to the button applies the 16, so the default code seen after the key press can only
    // come from the reset.
    Find<QPushButton>("cmdDefault")->setFocus(Qt::TabFocusReason);
    QCOMPARE(Find<QLabel>("lblBGCOLOR1")->text(), kBackgroundRed16);

    Press(Qt::Key(key));
    QTRY_COMPARE(Find<QLabel>("lblBGCOLOR1")->text(), kBackground);
    // cmdCopy is the window's default button, but Enter must press the button that has the focus.
    // The untouched clipboard shows that nothing was copied as well.
    QCOMPARE(QGuiApplication::clipboard()->text(), kOtherClipboardText);
}

void FrmMainTest::deactivationIsNotLeaving_data() {
    QTest::addColumn<bool>("aboutWindow");

    QTest::newRow("another program's window") << false;
    QTest::newRow("the About window, by Alt+A") << true;
}

void FrmMainTest::deactivationIsNotLeaving() {
    QFETCH(bool, aboutWindow);

    // Leaves a value typed but not yet applied, so that a deactivation wrongly taken for leaving
    // would show up as a repaint and a new code.
    TypeOver(QStringLiteral("16"));
    if (aboutWindow) {
        // The About window runs modally inside the key press: close it from
        // within once it is up.
        bool opened = false;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [this, &opened] {
            QWidget* modal = QApplication::activeModalWidget();
            // Polls until some modal window other than the main one is up; closing it ends the
            // nested loop and lets Press return. opened then tells whether the window appeared at
            // all.
            if (modal != nullptr && modal != window.get()) {
                opened = true;
                modal->close();
            }
        });
        poll.start(10);
        Press(Qt::Key_A, Qt::AltModifier);
        QVERIFY(opened);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    } else {
        // A second top-level window of the same process takes the activation, as another program's
        // would. With it active, no widget here has the focus.
        QWidget other;
        other.show();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QCOMPARE(QApplication::focusWidget(), nullptr);
    }
    QVERIFY(window->repainted.isEmpty());

    // Coming back must put the focus in the same box with the 16 still waiting, neither applied
    // nor lost.
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QTRY_COMPARE(QApplication::focusWidget(), Find<QLineEdit>("txtBGRed"));
    QCOMPARE(Find<QLineEdit>("txtBGRed")->text(), QStringLiteral("16"));
    QCOMPARE(Find<QLabel>("lblBGCOLOR1")->text(), kBackground);
    QVERIFY(window->repainted.isEmpty());
}

void FrmMainTest::programEnds_data() {
    QTest::addColumn<int>("how");

    QTest::newRow("Quit clicked") << 0;
    QTest::newRow("Alt+Q") << 1;
    QTest::newRow("window closed") << 2;
}

void FrmMainTest::programEnds() {
    QFETCH(int, how);

    // exec() below blocks, so the ending action is queued first and runs once the event loop has
    // started.
    QTimer::singleShot(0, window.get(), [this, how] {
        switch (how) {
        case 0:
            QTest::mouseClick(Find<QPushButton>("cmdQuit"), Qt::LeftButton);
            break;
        case 1:
            Press(Qt::Key_Q, Qt::AltModifier);
            break;
        default:
            window->close();
            break;
        }
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // If the action does not end the program, this ends the loop after five seconds with code 1.
    // The comparison with 0 then fails instead of the test hanging.
    connect(&watchdog, &QTimer::timeout, this, [] { QCoreApplication::exit(1); });
    watchdog.start(5000);

    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!window->isVisible());
}

void FrmMainTest::tabOrder() {
    // The walk starts in txtBGRed, so the list begins with the stop after it and closes with
    // txtBGRed itself: 23 presses make one full round.
    const QStringList expected{"txtBGGreen",         "txtBGBlue",         "txtTEXTRed",
                               "txtTEXTGreen",       "txtTEXTBlue",       "txtLINKRed",
                               "txtLINKGreen",       "txtLINKBlue",       "txtALINKRed",
                               "txtALINKGreen",      "txtALINKBlue",      "txtVLINKRed",
                               "txtVLINKGreen",      "txtVLINKBlue",      "cmdCopy",
                               "cmdDefault",         "cmdQuit",           "NSCOLORSCombo",
                               "NSTEXTCOLORSCombo",  "NSLINKCOLORSCombo", "NSALINKCOLORSCombo",
                               "NSVLINKCOLORSCombo", "txtBGRed"};
    QStringList visited;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        Press(Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, expected);

    // One step back from the first box must wrap to the last list, so the round also closes in the
    // other direction.
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("NSVLINKCOLORSCombo"));
}

// --- help ---------------------------------------------------------------

void FrmMainTest::helpKey_data() {
    QTest::addColumn<QByteArray>("focused");

    QTest::newRow("a box") << QByteArray("txtTEXTGreen");
    QTest::newRow("a list") << QByteArray("NSALINKCOLORSCombo");
    // Buttons have no help of their own here, yet the request must come out the same as for a box
    // or list.
    QTest::newRow("a button, falling back to the window") << QByteArray("cmdQuit");
}

void FrmMainTest::helpKey() {
    QFETCH(QByteArray, focused);

    auto* control = Find<QWidget>(focused);
    control->setFocus(Qt::TabFocusReason);
    window->repainted.clear();
    Press(Qt::Key_F1);

    // The list must hold exactly one entry, so a key press handled by both the control and the
    // window would fail.
    QCOMPARE(helpRequests, (QList<HelpRequest>{{QStringLiteral("HUEWRT.HLP"), 1}}));
    QCOMPARE(QApplication::focusWidget(), control);
    // Asking for help is not leaving: it applies nothing and the focus stays where it was.
    QVERIFY(window->repainted.isEmpty());
}

void FrmMainTest::helpFileLookup_data() {
    // The first two columns say what stands at the help file's path in each folder: a file, a
    // folder of that name, or nothing. The last names the folder whose file must be found, and is
    // empty when none should be.
    QTest::addColumn<QString>("besideProgram");
    QTest::addColumn<QString>("inDataFolder");
    QTest::addColumn<QString>("found");

    QTest::newRow("beside the program") << "file"
                                        << ""
                                        << "bin";
    QTest::newRow("in the data folder") << ""
                                        << "file"
                                        << "share";
    QTest::newRow("in both, the program's first") << "file"
                                                  << "file"
                                                  << "bin";
    QTest::newRow("a folder of that name is no file") << "folder"
                                                      << "file"
                                                      << "share";
    QTest::newRow("nowhere") << ""
                             << ""
                             << "";
}

void FrmMainTest::helpFileLookup() {
    QFETCH(QString, besideProgram);
    QFETCH(QString, inDataFolder);
    QFETCH(QString, found);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QDir dir(root.path());
    for (const auto& [entry, folder] :
         {std::pair{besideProgram, "bin"}, std::pair{inDataFolder, "share"}}) {
        const QString helpFile = QString(folder) + "/HUEWRT.HLP";
        // For a folder entry the whole path is made as directories, so HUEWRT.HLP itself becomes a
        // folder. Otherwise only its parent is made.
        QVERIFY(dir.mkpath(entry == "folder" ? helpFile : QString(folder)));
        QFile file(dir.filePath(helpFile));
        // Opening for writing creates the file, and the short circuit skips it for other entries.
        // In the row with a folder in bin and a file in share, the lookup must pass over the first
        // and return the second.
        QVERIFY(entry != "file" || file.open(QIODevice::WriteOnly));
    }

    // The order of the folders is the order of the search, so bin wins when both hold the file.
    const QString path = FindHelpFile("HUEWRT.HLP", {dir.filePath("bin"), dir.filePath("share")});
    QCOMPARE(path, found.isEmpty() ? QString() : dir.filePath(found + "/HUEWRT.HLP"));
}

// --- geometry -----------------------------------------------------------

void FrmMainTest::geometryAt96Dpi() {
    // The pixel sizes and positions below hold only at this resolution, so a screen with another
    // one fails here first.
    QCOMPARE(window->screen()->logicalDotsPerInch(), 96.0);

    QWidget* client = window->clientArea();
    QCOMPARE(client->size(), QSize(537, 320));
    // QRect's bottom is the last row inside it, so adding 1 gives the first row below the menu
    // bar. The client area must start there without a gap or overlap.
    QCOMPARE(client->y(), window->menuBar()->geometry().bottom() + 1);
    QCOMPARE(window->size(), QSize(537, 320 + client->y()));

    // Each frame's controls, bottom row first as the drawing stacks them;
    // frm_main_dpi_test checks where controls lie.
    const QList<std::pair<const char*, QStringList>> frames{
        {"Frame1",
         {"NSVLINKCOLORSCombo", "NSALINKCOLORSCombo", "NSLINKCOLORSCombo", "NSTEXTCOLORSCombo",
          "NSCOLORSCombo"}},
        {"frameATT",
         {"lblVLINK1", "lblALINK1", "lblLINK1", "lblTEXT1", "lblBGCOLOR1", "lblBGCOLOR", "lblTEXT",
          "lblLINK", "lblALINK", "lblVLINK"}},
        {"frameRed", {"txtVLINKRed", "txtALINKRed", "txtLINKRed", "txtTEXTRed", "txtBGRed"}},
        {"frameGreen",
         {"txtVLINKGreen", "txtALINKGreen", "txtLINKGreen", "txtTEXTGreen", "txtBGGreen"}},
        {"frameBlue", {"txtVLINKBlue", "txtALINKBlue", "txtLINKBlue", "txtTEXTBlue", "txtBGBlue"}},
    };
    for (const auto& [frame, expected] : frames) {
        QStringList children;
        // Qt keeps child widgets in stacking order, lowest first, so comparing the lists checks
        // stacking as well as membership. Children without a name are left out of the comparison.
        for (QObject* child : Find<QGroupBox>(frame)->children()) {
            if (child->isWidgetType() && !child->objectName().isEmpty()) {
                children << child->objectName();
            }
        }
        QCOMPARE(children, expected);
    }
    // The lines lie above the preview's labels.
    const QObjectList& onClient = client->children();
    // A later place among the same parent's children means lying above.
    QVERIFY(onClient.indexOf(Find<QWidget>("Line1")) >
            onClient.indexOf(Find<QLabel>("lblExampleText")));

    // What the layout is drawn to do, independent of any one row.
    for (const char* caption : {"lblBGCOLOR", "lblTEXT", "lblLINK", "lblALINK", "lblVLINK"}) {
        const QRect rect = Find<QLabel>(caption)->geometry();
        // All five captions end at the same x within their frame, and each stands on the same
        // bottom line as its value label, whose name is the caption's with a 1 added.
        QCOMPARE(rect.right() + 1, 137);
        // The mask drops the vertical part of the alignment, which this check leaves open.
        QCOMPARE(Find<QLabel>(caption)->alignment() & Qt::AlignHorizontal_Mask,
                 Qt::Alignment(Qt::AlignRight));
        const QByteArray value = QByteArray(caption) + "1";
        QCOMPARE(rect.bottom(), Find<QLabel>(value)->geometry().bottom());
    }
    for (const char* rowEnd :
         {"lblExampleText", "lblExampleText3", "lblExampleText5", "lblExampleText7"}) {
        // Adding 1 turns the last column inside the label into its outer edge, which these four
        // labels share.
        QCOMPARE(Find<QLabel>(rowEnd)->geometry().right() + 1, 385);
    }
    QCOMPARE(Find<QLabel>("lblExampleText7")->geometry().bottom() + 1, 305);
    QCOMPARE(Find<QLineEdit>("txtBGRed")->alignment(), Qt::Alignment(Qt::AlignCenter));
    // The tests of Enter in a box or list rely on this button being the default one.
    QCOMPARE(Find<QPushButton>("cmdCopy")->isDefault(), true);
}

void FrmMainTest::linesLieAboveAndLetClicksThrough() {
    QWidget* client = window->clientArea();
    for (const char* name : {"Line1", "Line2", "Line3", "Line4"}) {
        QWidget* line = Find<QWidget>(name);
        QVERIFY(line->testAttribute(Qt::WA_TransparentForMouseEvents));
        // The smaller side is a line's thickness, whichever way it runs.
        QCOMPARE(qMin(line->width(), line->height()), 4);
        QCOMPARE(line->palette().color(QPalette::Window), QColor(0x80, 0x80, 0x80));
    }
    // The top line lies over the first row; a click there reaches the label.
    const QRect top = Find<QWidget>("Line1")->geometry();
    // The lowest pixel row of the line, at its middle, is a point where line and label overlap.
    const QPoint onLine(top.center().x(), top.bottom());
    // childAt passes over widgets that are transparent to the mouse, so it finds the label at the
    // very point where the picture below shows the line's grey.
    QCOMPARE(client->childAt(onLine), Find<QLabel>("lblExampleText"));
    const QImage drawn = client->grab().toImage();
    QCOMPARE(drawn.pixelColor(onLine), QColor(0x80, 0x80, 0x80));
}

// Supplies main and the application object the widgets need. The include after it brings in the
// meta-object code that a Q_OBJECT class defined in a source file requires.
QTEST_MAIN(FrmMainTest)
#include "frm_main_test.moc"
