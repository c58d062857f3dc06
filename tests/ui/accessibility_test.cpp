// What a screen reader gets from the two windows through Qt's accessibility
// interfaces, and the contrast readout of the preview labels.
#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QtTest>

#include <memory>

#include "core/body_attribute.h"
#include "default_colours.h"
#include "modal_about.h"
#include "ui/windows/frm_about.h"
#include "ui/windows/frm_main.h"
#include "version/version.h"

using namespace huewright;

namespace {

// Builds a fresh main window for each test and reads what Qt's accessibility layer reports about
// it: names, roles, values, descriptions and focus state. Keys go in through the window, so focus
// moves as it does for a user, and the checks then look up controls by object name and ask for
// their interfaces. The interfaces belong to Qt's own cache, so no test deletes one, and none may
// be used after its object is gone. A missing interface or control ends the whole run through
// qFatal, which is why callers use the results without a null check.
QAccessibleInterface* Accessible(QObject* object) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    if (iface == nullptr) {
        qFatal("no accessible interface for %s", qPrintable(object->objectName()));
    }
    return iface;
}

// What a screen reader is told when a control takes the focus: the focus
// event carries the control's own interface, an editable list's too (its
// edit field, which has the list as its focus proxy, never takes it).
QString SpokenName(QWidget* control) { return Accessible(control)->text(QAccessible::Name); }

}  // namespace

// Qt Test runs each private slot as a test, except init() and cleanup(), which it runs around
// every test and every data row. A slot ending in _data fills the table for the slot of the same
// name, which then runs once per row.
class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everyFocusStopHasItsOwnName();
    void spokenNames_data();
    void spokenNames();
    void aboutMenuItemIsNamed();
    void aboutMenuItemLetsGoOfTheFocus();
    void listsAreNamedComboBoxesShowingTheirEntry_data();
    void listsAreNamedComboBoxesShowingTheirEntry();
    void applicationAndWindowsAnnounceThemselves();
    void valueLabelsExposeTheirCode_data();
    void valueLabelsExposeTheirCode();
    void aboutWindowIsReadable_data();
    void aboutWindowIsReadable();
    void aboutWindowCaptionsAreTheirNames();

    void contrastReadoutFollowsRefreshes_data();
    void contrastReadoutFollowsRefreshes();

private:
    template <typename Control>
    Control* Find(const QByteArray& name) const {
        // The lookup matches type and object name together, so a control that exists under another
        // type counts as missing. The result is never null, since qFatal does not return.
        auto* control = window->findChild<Control*>(QLatin1String(name));
        if (control == nullptr) {
            qFatal("no control %s", name.constData());
        }
        return control;
    }

    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The key goes to the window, not to a chosen widget, so Qt passes it to whatever has the
        // focus and handles Tab and Alt shortcuts as from a keyboard. windowHandle() needs the
        // native window, which exists once init() has shown it.
        QTest::keyClick(window->windowHandle(), key, modifiers);
    }
    // Types over the text of the focused box and leaves it by Tab.
    void TypeAndTab(const QString& text) {
        // Selecting everything first makes the typed text replace the old value; without it "16"
        // would be added to the digits already there.
        Press(Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), text);
        // Leaving by Tab also puts the focus on the next box, so successive calls fill red, green
        // and blue without setting the focus again.
        Press(Qt::Key_Tab);
    }

    // Set only between init() and cleanup(); no state passes from one test or row to the next.
    std::unique_ptr<FrmMain> window;
};

void AccessibilityTest::init() {
    window = std::make_unique<FrmMain>();
    window->show();
    // Showing a window does not make it active at once. Until it is, QApplication::focusWidget()
    // may be null and the key presses of the tests would have no target.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
}

// Destroys the window now, while the application object still exists, and before the next init()
// builds another.
void AccessibilityTest::cleanup() { window.reset(); }

// Tab from the first box all the way round: every stop has a name of its own,
// and the round reaches every control of the window that takes the focus.
void AccessibilityTest::everyFocusStopHasItsOwnName() {
    QSet<QWidget*> focusable;
    for (QWidget* widget : window->clientArea()->findChildren<QWidget*>()) {
        // Leaves out widgets that Tab cannot reach: those without the Tab policy, those that hand
        // their focus to a proxy, such as the edit field inside an editable list, and those hidden
        // in the window.
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->focusProxy() == nullptr &&
            widget->isVisibleTo(window.get())) {
            focusable.insert(widget);
        }
    }

    // Keeps the object name under each spoken name, so that a clash can be reported with both
    // controls.
    QHash<QString, QString> controlByName;
    QSet<QWidget*> visited;
    QWidget* const first = QApplication::focusWidget();
    QCOMPARE(first, Find<QLineEdit>("txtBGRed"));
    // The test comes after the body because the focus starts on the very control that ends the
    // round. A focus that gets stuck or circles without reaching the first box meets a name
    // already recorded and fails there; the size limit stops a round with more stops than
    // expected.
    do {
        QWidget* control = QApplication::focusWidget();
        QVERIFY(control != nullptr);
        const QString name = SpokenName(control);
        QVERIFY2(!name.trimmed().isEmpty(), qPrintable(control->objectName()));
        QVERIFY2(!controlByName.contains(name),
                 qPrintable(QStringLiteral("%1 and %2 are both called \"%3\"")
                                .arg(controlByName.value(name), control->objectName(), name)));
        controlByName.insert(name, control->objectName());
        visited.insert(control);
        Press(Qt::Key_Tab);
    } while (QApplication::focusWidget() != first && visited.size() <= focusable.size());
    // Comparing the sets fails both ways: for a focusable control that Tab skips, and for a stop
    // that was not collected from the client area.
    QCOMPARE(visited, focusable);
}

void AccessibilityTest::spokenNames_data() {
    QTest::addColumn<QByteArray>("control");
    QTest::addColumn<QString>("name");

    // The QByteArray has to be spelled out: Qt Test stores a bare string literal as a QString,
    // which suits the second column but not the first. Values must follow the order of the
    // columns.
    QTest::newRow("first box") << QByteArray("txtBGRed") << "Background red";
    QTest::newRow("a middle box") << QByteArray("txtLINKGreen") << "Link text green";
    QTest::newRow("last box") << QByteArray("txtVLINKBlue") << "Visited link blue";
    QTest::newRow("BGCOLOR list") << QByteArray("NSCOLORSCombo") << "Background named colour";
    QTest::newRow("ALINK list") << QByteArray("NSALINKCOLORSCombo") << "Active link named colour";
    QTest::newRow("Copy Code, no access key mark") << QByteArray("cmdCopy") << "Copy Code";
    QTest::newRow("Reset Defaults") << QByteArray("cmdDefault") << "Reset Defaults";
    QTest::newRow("Quit") << QByteArray("cmdQuit") << "Quit";
    QTest::newRow("BGCOLOR value label") << QByteArray("lblBGCOLOR1") << "Background code";
    QTest::newRow("VLINK value label") << QByteArray("lblVLINK1") << "Visited link code";
    QTest::newRow("main text sample") << QByteArray("lblExampleText") << "Main text sample";
    // Two labels may share a name, as the demand for names of their own covers only the stops of
    // the Tab round.
    QTest::newRow("a fragment of main text") << QByteArray("lblExampleText5") << "Main text sample";
    QTest::newRow("link sample") << QByteArray("lblExampleLink") << "Link sample";
    QTest::newRow("active link sample") << QByteArray("lblExampleAlink") << "Active link sample";
    QTest::newRow("visited link sample") << QByteArray("lblExampleVlink") << "Visited link sample";
}

void AccessibilityTest::spokenNames() {
    QFETCH(QByteArray, control);
    QFETCH(QString, name);
    QCOMPARE(SpokenName(Find<QWidget>(control)), name);
}

void AccessibilityTest::aboutMenuItemIsNamed() {
    QAccessibleInterface* bar = Accessible(window->menuBar());
    QAccessibleInterface* item = nullptr;
    for (int i = 0; i < bar->childCount(); ++i) {
        // The item is found by its action and not by its name, since the name is what the test
        // checks.
        if (bar->child(i)->object() == window->findChild<QAction*>(QStringLiteral("mnuAbout"))) {
            item = bar->child(i);
        }
    }
    QVERIFY(item != nullptr);
    QCOMPARE(item->role(), QAccessible::MenuItem);
    QCOMPARE(item->text(QAccessible::Name), QStringLiteral("About"));
}

// The menu bar keeps an item it has just triggered as its active one, which
// a screen reader reads as the item's focus; it must not while the About
// window that the item opened has the focus.
void AccessibilityTest::aboutMenuItemLetsGoOfTheFocus() {
    QAccessibleInterface* bar = Accessible(window->menuBar());
    QAccessibleInterface* item = nullptr;
    for (int i = 0; i < bar->childCount(); ++i) {
        if (bar->child(i)->object() == window->findChild<QAction*>(QStringLiteral("mnuAbout"))) {
            item = bar->child(i);
        }
    }
    QVERIFY(item != nullptr);
    // Both start at the value that fails, so the checks at the end pass only if the second
    // callback has really run and read the states.
    bool itemFocused = true;
    bool okFocused = false;
    const bool opened = testing::WithModalAbout(
        [this] { Press(Qt::Key_A, Qt::AltModifier); },
        [&](FrmAbout& about) {
            // The states are read while the About window is open and checked later, because a
            // QVERIFY inside the lambda would return from the lambda alone and let the test go on.
            itemFocused = item->state().focused;
            okFocused =
                Accessible(testing::AboutControl<QPushButton>(about, "cmdOK"))->state().focused;
        });
    QVERIFY(opened);
    QVERIFY(okFocused);
    QVERIFY(!itemFocused);
}

void AccessibilityTest::listsAreNamedComboBoxesShowingTheirEntry_data() {
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("entry");

    // The entry of the BGCOLOR list reads "Default Colour", in the singular, unlike the other two.
    QTest::newRow("BGCOLOR") << QByteArray("NSCOLORSCombo") << "Background named colour"
                             << "Default Colour";
    QTest::newRow("TEXT") << QByteArray("NSTEXTCOLORSCombo") << "Text named colour"
                          << "Default Colours";
    QTest::newRow("VLINK") << QByteArray("NSVLINKCOLORSCombo") << "Visited link named colour"
                           << "Default Colours";
}

// Each list is a combo box under its own name, its value the entry it shows,
// with the drop-down list and the edit field as its parts.
void AccessibilityTest::listsAreNamedComboBoxesShowingTheirEntry() {
    QFETCH(QByteArray, list);
    QFETCH(QString, name);
    QFETCH(QString, entry);

    auto* combo = Find<QComboBox>(list);
    QAccessibleInterface* iface = Accessible(combo);
    QCOMPARE(iface->role(), QAccessible::ComboBox);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(iface->text(QAccessible::Value), entry);

    combo->setFocus(Qt::TabFocusReason);
    QVERIFY(iface->state().focused);
    combo->lineEdit()->selectAll();
    // The value must follow the edit field as it is typed into, before the focus leaves the list,
    // while the name stays as it was.
    QTest::keyClicks(combo->lineEdit(), QStringLiteral("Azure"));
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("Azure"));

    // The order of the parts is fixed: the drop-down list is child 0 and the edit field child 1.
    // Each is checked in both directions, from index to child and back.
    QCOMPARE(iface->childCount(), 2);
    QAccessibleInterface* field = iface->child(1);
    QVERIFY(field != nullptr);
    QCOMPARE(field->object(), combo->lineEdit());
    QCOMPARE(iface->indexOfChild(field), 1);
    QCOMPARE(iface->focusChild(), field);
    QAccessibleInterface* entries = iface->child(0);
    QVERIFY(entries != nullptr);
    QCOMPARE(entries->object(), static_cast<QObject*>(combo->view()));
    QCOMPARE(iface->indexOfChild(entries), 0);
}

// The program under its own name, its main window a frame, its About window
// a dialog, each named by its caption.
void AccessibilityTest::applicationAndWindowsAnnounceThemselves() {
    QAccessibleInterface* application = Accessible(QCoreApplication::instance());
    QCOMPARE(application->role(), QAccessible::Application);
    QCOMPARE(application->text(QAccessible::Name), QStringLiteral("Huewright"));

    QAccessibleInterface* main = Accessible(window.get());
    QCOMPARE(main->role(), QAccessible::Window);
    QCOMPARE(main->text(QAccessible::Name), QStringLiteral("Tagora Huewright " HUEWRIGHT_CAPTION_VERSION));
    // Only membership is checked: indexOfChild gives -1 for a window that is no child of the
    // application, and the position does not matter.
    QVERIFY(application->indexOfChild(main) >= 0);

    FrmAbout about;
    QAccessibleInterface* dialog = Accessible(&about);
    QCOMPARE(dialog->role(), QAccessible::Dialog);
    QCOMPARE(dialog->text(QAccessible::Name), QStringLiteral("About the Huewright " HUEWRIGHT_CAPTION_VERSION));
}

void AccessibilityTest::valueLabelsExposeTheirCode_data() {
    QTest::addColumn<QByteArray>("control");
    QTest::addColumn<QString>("typedOrPosition");
    QTest::addColumn<QByteArray>("valueLabel");
    QTest::addColumn<QString>("codeBefore");
    QTest::addColumn<QString>("codeAfter");

    using enum BodyAttribute;
    using enum ColourComponent;
    QTest::newRow("16 into BGCOLOR red")
        << QByteArray("txtBGRed") << "16" << QByteArray("lblBGCOLOR1") << test::DefaultCode(BGCOLOR)
        << test::DefaultCodeWith(BGCOLOR, Red, 16);
    // A value above the range is expected to end as 255, so the middle pair of the code becomes
    // FF.
    QTest::newRow("300 into TEXT green")
        << QByteArray("txtTEXTGreen") << "300" << QByteArray("lblTEXT1") << test::DefaultCode(TEXT)
        << test::DefaultCodeWith(TEXT, Green, 255);
    // For a list the second column is a position counted from 0, not text to type; 1 is the second
    // entry.
    QTest::newRow("Aliceblue from the LINK list")
        << QByteArray("NSLINKCOLORSCombo") << "1" << QByteArray("lblLINK1")
        << test::DefaultCode(LINK) << "F0F8FF";
}

void AccessibilityTest::valueLabelsExposeTheirCode() {
    QFETCH(QByteArray, control);
    QFETCH(QString, typedOrPosition);
    QFETCH(QByteArray, valueLabel);
    QFETCH(QString, codeBefore);
    QFETCH(QString, codeAfter);

    // The same interface is read before and after the change, which shows that it reports the
    // current code and not one kept from when it was fetched.
    QAccessibleInterface* label = Accessible(Find<QLabel>(valueLabel));
    const QString name = label->text(QAccessible::Name);
    QCOMPARE(label->text(QAccessible::Description), codeBefore);

    QWidget* input = Find<QWidget>(control);
    input->setFocus(Qt::TabFocusReason);
    if (auto* list = qobject_cast<QComboBox*>(input)) {
        list->setCurrentIndex(typedOrPosition.toInt());
        Press(Qt::Key_Tab);
    } else {
        TypeAndTab(typedOrPosition);
    }
    // The visible text is checked first, so a failure tells a colour that was not taken from a
    // description that lags behind the label.
    QCOMPARE(Find<QLabel>(valueLabel)->text(), codeAfter);
    QCOMPARE(label->text(QAccessible::Description), codeAfter);
    QCOMPARE(label->text(QAccessible::Name), name);
}

void AccessibilityTest::aboutWindowIsReadable_data() {
    QTest::addColumn<QByteArray>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");

    QTest::newRow("OK, no access key mark") << QByteArray("cmdOK") << QAccessible::Button << "OK";
    QTest::newRow("wordmark") << QByteArray("Picture1") << QAccessible::Graphic
                              << "Tagora wordmark";
    QTest::newRow("title, first line") << QByteArray("Label1") << QAccessible::StaticText << "The";
    QTest::newRow("title, second line")
        << QByteArray("Label5") << QAccessible::StaticText << "Huewright " HUEWRIGHT_CAPTION_VERSION;
    QTest::newRow("dedication") << QByteArray("Label2") << QAccessible::StaticText
                                << "Developed for use with the Tagora only";
}

void AccessibilityTest::aboutWindowIsReadable() {
    QFETCH(QByteArray, control);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);

    // The main window is the parent, yet this object lives on the stack. It is destroyed when the
    // test returns, before cleanup() deletes the main window, and so is not deleted twice.
    FrmAbout about(window.get());
    QAccessibleInterface* iface = Accessible(about.findChild<QWidget*>(QLatin1String(control)));
    QCOMPARE(iface->role(), role);
    QCOMPARE(iface->text(QAccessible::Name), name);
}

// The credit and the notice are worded freely; whatever they say is read.
void AccessibilityTest::aboutWindowCaptionsAreTheirNames() {
    FrmAbout about(window.get());
    const QList<QLabel*> labels{testing::AboutControl<QLabel>(about, "Label1"),
                                testing::AboutControl<QLabel>(about, "Label2"),
                                testing::AboutControl<QLabel>(about, "Label3"),
                                testing::AboutControl<QLabel>(about, "Label4"),
                                testing::AboutControl<QLabel>(about, "Label5")};
    for (QLabel* label : labels) {
        // An empty caption would equal an empty name and pass the comparison below.
        QVERIFY(!label->text().isEmpty());
        QCOMPARE(Accessible(label)->text(QAccessible::Name), label->text());
    }
}

// The three boxes of an attribute take a colour; afterwards a preview label
// tells its contrast, both as its tooltip and to a screen reader.
// Rows not about the defaults type the text colour they assume, so that they
// hold whatever the default text is.
void AccessibilityTest::contrastReadoutFollowsRefreshes_data() {
    QTest::addColumn<QStringList>("text");  // typed into TEXT's boxes first; empty: the default
    QTest::addColumn<QByteArray>("redBox");
    QTest::addColumn<QStringList>("components");
    QTest::addColumn<QByteArray>("label");
    QTest::addColumn<QString>("readout");

    // An empty list makes the test skip the typing, as an empty box name does.
    const QStringList keep;  // no colour typed: the defaults
    const QStringList black{"0", "0", "0"};
    const QStringList white{"255", "255", "255"};
    const QStringList grey{"118", "118", "118"};  // #767676
    // Figures of the default link, each written once: on white (the default
    // background, and white text), and against black text.
    const QString linkOnWhite = QStringLiteral("8.59:1");
    // Contrast is (lighter + 0.05) / (darker + 0.05) in relative luminance. The link's luminance
    // is the divisor on white and the dividend on black, so the two figures multiply to about 21,
    // the ratio of white to black: 8.59 * 2.44 = 20.96. A new default link changes both.
    const QString linkOnBlack = QStringLiteral("2.44:1");

    QTest::newRow("black text") << black << QByteArray() << keep << QByteArray("lblExampleText")
                                << "Contrast 21.00:1, passes AA and AAA";
    QTest::newRow("default link") << black << QByteArray() << keep << QByteArray("lblExampleLink")
                                  << "Contrast " + linkOnWhite +
                                         ", passes AA and AAA\nAgainst the text " + linkOnBlack +
                                         ", below the 3:1 advised for links";
    QTest::newRow("black background, main text")
        << black << QByteArray("txtBGRed") << black << QByteArray("lblExampleText")
        << "Contrast 1.00:1, fails AA";
    QTest::newRow("black background, last plain label")
        << black << QByteArray("txtBGRed") << black << QByteArray("lblExampleText7")
        << "Contrast 1.00:1, fails AA";
    // Text and background are both black here, so the two lines give the same ratio.
    QTest::newRow("black background, visited link")
        << black << QByteArray("txtBGRed") << black << QByteArray("lblExampleVlink")
        << "Contrast 1.29:1, fails AA\nAgainst the text 1.29:1, below the 3:1 advised for links";
    QTest::newRow("white text, plain label")
        << keep << QByteArray("txtTEXTRed") << white << QByteArray("lblExampleText4")
        << "Contrast 1.00:1, fails AA";
    QTest::newRow("white text, link's second line")
        << keep << QByteArray("txtTEXTRed") << white << QByteArray("lblExampleLink")
        << "Contrast " + linkOnWhite + ", passes AA and AAA\nAgainst the text " + linkOnWhite +
               ", told apart by colour";
    // Grey 118 has a luminance of about 0.181: 1.05 / 0.231 = 4.54 on white, just over the 4.5 of
    // AA and under the 7 of AAA, and 0.231 / 0.05 = 4.62 against black text.
    QTest::newRow("grey active link")
        << black << QByteArray("txtALINKRed") << grey << QByteArray("lblExampleAlink")
        << "Contrast 4.54:1, passes AA, fails AAA\nAgainst the text 4.62:1, told apart by colour";
    // Only the red box is typed into, so green and blue keep their defaults. The background alters
    // the first ratio alone; the one against the text stays that of the link on black.
    QTest::newRow("cyan-ish background, link")
        << black << QByteArray("txtBGRed") << QStringList{"16"} << QByteArray("lblExampleLink")
        << "Contrast 6.86:1, passes AA, fails AAA\nAgainst the text " + linkOnBlack +
               ", below the 3:1 advised for links";
}

void AccessibilityTest::contrastReadoutFollowsRefreshes() {
    QFETCH(QStringList, text);
    QFETCH(QByteArray, redBox);
    QFETCH(QStringList, components);
    QFETCH(QByteArray, label);
    QFETCH(QString, readout);

    // The text colour goes in before the row's own colour, and each list starts at a red box and
    // relies on Tab leading to green and then blue.
    if (!text.isEmpty()) {
        Find<QLineEdit>("txtTEXTRed")->setFocus(Qt::TabFocusReason);
        for (const QString& component : text) {
            TypeAndTab(component);
        }
    }
    if (!redBox.isEmpty()) {
        Find<QLineEdit>(redBox)->setFocus(Qt::TabFocusReason);
        for (const QString& component : components) {
            TypeAndTab(component);
        }
    }
    QLabel* preview = Find<QLabel>(label);
    QCOMPARE(preview->toolTip(), readout);
    QCOMPARE(Accessible(preview)->text(QAccessible::Description), readout);
}

// Supplies main() with a QApplication that outlives every window of the tests. The moc file is
// included after it because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
