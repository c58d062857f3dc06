// F1 where no help file lies beside the program: the program's own help
// window, over the main window, one at a time, closed by Esc and its close
// button, read by keyboard, in the windows' own looks at every DPI the
// tests try; and F1 where a help file lies there, which opens the file.
#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QLineEdit>
#include <QPalette>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QtTest>

#include <memory>
#include <utility>

#include "core/body_attribute.h"
#include "default_colours.h"
#include "modal_about.h"
#include "ui/looks/window_palette.h"
#include "ui/windows/f1_help.h"
#include "ui/windows/frm_main.h"
#include "ui/windows/help_file_or_page.h"
#include "ui/windows/help_window.h"

using namespace huewright;

namespace {

const QString kHelpFile = QStringLiteral("HUEWRT.HLP");

struct HelpRequest {
    QString file;
    int context;
    friend bool operator==(const HelpRequest&, const HelpRequest&) = default;
};

class RecordingOpener final : public F1Help {
public:
    explicit RecordingOpener(QList<HelpRequest>& requests) : requests(requests) {}
    void Open(const QString& helpFile, int context) override {
        requests.append({helpFile, context});
    }

private:
    QList<HelpRequest>& requests;
};

// The window's help is made once the window is, since it needs the window as
// its owner; until then F1 cannot be pressed.
class LateHelp final : public F1Help {
public:
    void Open(const QString& helpFile, int context) override { help->Open(helpFile, context); }
    std::unique_ptr<F1Help> help;
};

// A desktop's dark scheme and a font of its own, neither of which may reach
// the help window.
QPalette DarkDesktop() {
    QPalette dark(QColor(0xF0, 0xF0, 0xF0), QColor(0x32, 0x32, 0x32));
    dark.setColor(QPalette::Base, QColor(0x24, 0x24, 0x24));
    dark.setColor(QPalette::Text, QColor(0xF0, 0xF0, 0xF0));
    return dark;
}

QFont LargeDesktopFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(14);
    font.setBold(true);
    return font;
}

// Makes the window the one that takes the keys. QTest::qWaitForWindowActive
// will not do for the main window: Qt 6.4 counts a window as active while a
// window it is the transient parent of has the focus, as the help window is.
bool Activate(QWidget& window) {
    window.activateWindow();
    return QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; });
}

QList<HelpWindow*> HelpWindows(const QWidget& owner) {
    return owner.findChildren<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly);
}

HelpWindow* ShownHelpWindow(const QWidget& owner) {
    for (HelpWindow* window : HelpWindows(owner)) {
        if (window->isVisible()) {
            return window;
        }
    }
    return nullptr;
}

// Every face the page's text is set in, each named once.
QStringList PageFaces(const QTextDocument& document) {
    QStringList faces;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto piece = block.begin(); !piece.atEnd(); ++piece) {
            const QFont font = piece.fragment().charFormat().font();
            const QString face = QStringLiteral("%1 %2pt").arg(font.family()).arg(font.pointSizeF());
            if (!faces.contains(face)) {
                faces.append(face);
            }
        }
    }
    faces.sort();
    return faces;
}

}  // namespace

class HelpWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void f1OpensTheOwnHelpWithThePage();
    void f1AgainOpensNoSecondWindow();
    void escAndTheCloseButtonCloseIt_data();
    void escAndTheCloseButtonCloseIt();
    void theMainWindowWorksBesideIt();
    void arrowsAndPagesScroll();
    void f1WithAHelpFileOpensTheFile();
    void theAboutWindowTakesNoF1();
    void keepsItsOwnLooksUnderADarkDesktop();
    void fitsItsScreenAndThePage();

private:
    void Press(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(window.windowHandle(), key, modifiers);
    }
    HelpWindow* OpenWithF1();

    std::unique_ptr<FrmMain> main;
};

void HelpWindowTest::init() {
    // The program's own wiring: the help folders beside this test, where no
    // help file lies.
    QVERIFY2(FindHelpFile(kHelpFile, HelpFolders()).isEmpty(),
             "a help file lies beside the test, which would be opened instead");
    main = std::make_unique<FrmMain>();
    main->show();
    QVERIFY(QTest::qWaitForWindowActive(main.get()));
}

void HelpWindowTest::cleanup() {
    main.reset();
    QApplication::setPalette(QPalette());
    QApplication::setFont(QFont());
}

HelpWindow* HelpWindowTest::OpenWithF1() {
    Press(*main, Qt::Key_F1);
    HelpWindow* window = nullptr;
    const bool shown = QTest::qWaitFor(
        [&] {
            window = ShownHelpWindow(*main);
            return window != nullptr && QApplication::activeWindow() == window;
        },
        static_cast<int>(kHelpWindowShownWithin.count()));
    if (!shown) {
        qWarning("no active help window within %lld ms of F1 (%d windows, active: %s, focus %s)",
                 static_cast<long long>(kHelpWindowShownWithin.count()), int(HelpWindows(*main).size()),
                 QApplication::activeWindow() ? qPrintable(QApplication::activeWindow()->objectName()) : "none",
                 QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->objectName()) : "none");
        return nullptr;
    }
    return window;
}

void HelpWindowTest::f1OpensTheOwnHelpWithThePage() {
    HelpWindow* window = OpenWithF1();
    QVERIFY(window != nullptr);
    QCOMPARE(window->windowTitle(), QStringLiteral("Huewright Help"));
    QVERIFY(!window->isModal());
    QCOMPARE(QGuiApplication::modalWindow(), nullptr);

    // The page shipped in the program, set as Markdown: its tables, emphasis
    // and code marks read as text, not as marks.
    const QString markdown = HelpPageMarkdown();
    QVERIFY(!markdown.isEmpty());
    QTextDocument shipped;
    shipped.setMarkdown(markdown);
    const QString text = window->page()->toPlainText();
    QCOMPARE(text, shipped.toPlainText());
    for (const char* seen : {"Alt+C, Alt+D, Alt+Q", "Copy Code puts the finished <BODY ...> tag",
                             "Contrast 4.54:1, passes AA, fails AAA", "Page Up"}) {
        QVERIFY2(text.contains(QLatin1String(seen)), seen);
    }
    for (const char* mark : {"**", "|---|", "`"}) {
        QVERIFY2(!text.contains(QLatin1String(mark)), mark);
    }
    QVERIFY(window->page()->isReadOnly());
    QCOMPARE(window->page()->accessibleName(), QStringLiteral("Help text"));
    QCOMPARE(QApplication::focusWidget(), window->page());

    // Centred over the main window, which is centred on the same screen.
    const QPoint offset = window->frameGeometry().center() - main->frameGeometry().center();
    QVERIFY2(offset.manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1, %2").arg(offset.x()).arg(offset.y())));
}

void HelpWindowTest::f1AgainOpensNoSecondWindow() {
    HelpWindow* first = OpenWithF1();
    QVERIFY(first != nullptr);
    // The main window back in front, then F1 there again; and once more with
    // the help window minimised.
    for (bool minimise : {false, true}) {
        if (minimise) {
            first->showMinimized();
        }
        QVERIFY(Activate(*main));
        QCOMPARE(OpenWithF1(), first);
        QCOMPARE(HelpWindows(*main).size(), 1);
        QVERIFY(!first->isMinimized());
    }
}

void HelpWindowTest::escAndTheCloseButtonCloseIt_data() {
    QTest::addColumn<bool>("esc");
    QTest::newRow("Esc") << true;
    QTest::newRow("the close button") << false;
}

void HelpWindowTest::escAndTheCloseButtonCloseIt() {
    QFETCH(bool, esc);

    for (int time = 0; time < 2; ++time) {
        HelpWindow* window = OpenWithF1();
        QVERIFY(window != nullptr);
        if (esc) {
            Press(*window, Qt::Key_Escape);
        } else {
            // What the window system's close button asks of a window.
            QVERIFY(window->close());
        }
        QTRY_VERIFY(!window->isVisible());
        QVERIFY(main->isVisible());
        // Closed, it opens again on the next F1, as the only one.
        QVERIFY(Activate(*main));
    }
    QCOMPARE(HelpWindows(*main).size(), 1);
}

void HelpWindowTest::theMainWindowWorksBesideIt() {
    // A value typed into the main window while the help is open, then the
    // help closed by Esc and a second value typed: both are taken and copied.
    auto* red = main->findChild<QLineEdit*>(QStringLiteral("txtBGRed"));
    auto* green = main->findChild<QLineEdit*>(QStringLiteral("txtBGGreen"));
    QVERIFY(red != nullptr && green != nullptr);
    QGuiApplication::clipboard()->setText(QStringLiteral("offered by another program"));

    HelpWindow* window = OpenWithF1();
    QVERIFY(window != nullptr);
    QVERIFY(Activate(*main));
    red->setFocus(Qt::TabFocusReason);
    Press(*main, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(red, QStringLiteral("16"));
    Press(*main, Qt::Key_Return);
    QTRY_COMPARE(QGuiApplication::clipboard()->text(),
                 test::TagWith({{BodyAttribute::BGCOLOR,
                                 test::DefaultCodeWith(BodyAttribute::BGCOLOR, ColourComponent::Red, 16)}}));
    QVERIFY(window->isVisible());

    QVERIFY(Activate(*window));
    Press(*window, Qt::Key_Escape);
    QTRY_VERIFY(!window->isVisible());
    QVERIFY(Activate(*main));
    // The keyboard back where it was, and on from there.
    QTRY_COMPARE(QApplication::focusWidget(), red);
    Press(*main, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), green);
    Press(*main, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(green, QStringLiteral("32"));
    Press(*main, Qt::Key_C, Qt::AltModifier);
    QColor both = test::DefaultQColor(BodyAttribute::BGCOLOR);
    both.setRed(16);
    both.setGreen(32);
    QTRY_COMPARE(QGuiApplication::clipboard()->text(),
                 test::TagWith({{BodyAttribute::BGCOLOR, test::CodeOf(both)}}));
}

void HelpWindowTest::arrowsAndPagesScroll() {
    HelpWindow* window = OpenWithF1();
    QVERIFY(window != nullptr);
    QScrollBar* bar = window->page()->verticalScrollBar();
    QVERIFY2(bar->maximum() > bar->pageStep(), "the page is too short to scroll by pages");
    QCOMPARE(bar->value(), 0);

    Press(*window, Qt::Key_Down);
    const int line = bar->value();
    QVERIFY(line > 0);
    Press(*window, Qt::Key_PageDown);
    QVERIFY(bar->value() >= line + bar->pageStep() / 2);
    Press(*window, Qt::Key_PageUp);
    QCOMPARE(bar->value(), line);
    Press(*window, Qt::Key_Up);
    QCOMPARE(bar->value(), 0);
    QCOMPARE(QApplication::focusWidget(), window->page());
}

void HelpWindowTest::f1WithAHelpFileOpensTheFile() {
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QDir dir(root.path());
    QVERIFY(dir.mkpath(QStringLiteral("bin")));
    const QStringList folders{dir.filePath(QStringLiteral("bin")),
                              dir.filePath(QStringLiteral("share"))};

    QList<HelpRequest> opened;
    auto* late = new LateHelp;
    main = std::make_unique<FrmMain>(std::unique_ptr<F1Help>(late));
    late->help = std::make_unique<HelpFileOrPage>(
        *main, std::make_unique<RecordingOpener>(opened), folders);
    main->show();
    QVERIFY(QTest::qWaitForWindowActive(main.get()));

    // Without the file, the own window; with it, the file, and no window.
    HelpWindow* window = OpenWithF1();
    QVERIFY(window != nullptr);
    QVERIFY(opened.isEmpty());
    Press(*window, Qt::Key_Escape);
    QTRY_VERIFY(!window->isVisible());

    QFile file(dir.filePath(QStringLiteral("bin/") + kHelpFile));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(Activate(*main));
    Press(*main, Qt::Key_F1);
    QCOMPARE(opened, (QList<HelpRequest>{{kHelpFile, 1}}));
    QVERIFY(!window->isVisible());
    QCOMPARE(QApplication::activeWindow(), main.get());
}

// The About window is modal: a help window opened over it would take no key
// or click until the About window closed, so F1 there opens nothing, as the
// main window's F1 is not its own.
void HelpWindowTest::theAboutWindowTakesNoF1() {
    bool pressed = false;
    QVERIFY(testing::WithModalAbout([this] { Press(*main, Qt::Key_A, Qt::AltModifier); },
                                    [&](FrmAbout& about) {
                                        Press(about, Qt::Key_F1);
                                        pressed = true;
                                    }));
    QVERIFY(pressed);
    QCOMPARE(HelpWindows(*main).size(), 0);
    // The main window's own F1 still opens it.
    QVERIFY(Activate(*main));
    QVERIFY(OpenWithF1() != nullptr);
}

void HelpWindowTest::keepsItsOwnLooksUnderADarkDesktop() {
    const auto draw = [this](QStringList& faces) {
        HelpWindow window(main.get());
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) {
            return QImage();
        }
        faces = PageFaces(*window.page()->document());
        return window.grab().toImage();
    };
    QStringList plainFaces;
    const QImage plain = draw(plainFaces);
    QVERIFY(!plain.isNull());
    // The text and its code spans in the windows' own faces, at one size.
    QCOMPARE(plainFaces,
             (QStringList{QStringLiteral("Liberation Mono 9pt"), QStringLiteral("Liberation Sans 9pt")}));

    QApplication::setPalette(DarkDesktop());
    QApplication::setFont(LargeDesktopFont());
    HelpWindow window(main.get());
    const QPalette own = WindowPalette();
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Text, QPalette::Window}) {
        QCOMPARE(window.page()->palette().color(role), own.color(role));
    }
    QStringList darkFaces;
    const QImage dark = draw(darkFaces);
    QCOMPARE(darkFaces, plainFaces);
    QVERIFY2(dark == plain, "the help window changed with the desktop's palette and font");
}

// Run at each DPI the tests try (QT_ENABLE_HIGHDPI_SCALING=0 with
// QT_FONT_DPI): the window within its screen, the page as wide as the view.
void HelpWindowTest::fitsItsScreenAndThePage() {
    HelpWindow* window = OpenWithF1();
    QVERIFY(window != nullptr);
    const QRect available = window->screen()->availableGeometry();
    QVERIFY2(available.contains(window->frameGeometry()),
             qPrintable(QStringLiteral("%1 x %2 at %3 DPI")
                            .arg(window->frameGeometry().width())
                            .arg(window->frameGeometry().height())
                            .arg(window->logicalDpiX())));
    QTextBrowser* page = window->page();
    QCOMPARE(page->geometry(), window->rect());
    // Every line of the page, the key table's included, wraps within the
    // view: nothing is cut or needs a sideways scroll.
    QCOMPARE(page->horizontalScrollBar()->maximum(), 0);
    QVERIFY(page->document()->size().width() <= page->viewport()->width());
    // Several lines of text on screen at once.
    const QFontMetrics metrics(page->font());
    QVERIFY(page->viewport()->height() >= 10 * metrics.lineSpacing());
}

QTEST_MAIN(HelpWindowTest)
#include "help_window_test.moc"
