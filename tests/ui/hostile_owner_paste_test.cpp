#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include <xcb/xcb.h>

#include <memory>
#include <vector>

#include "ui/paste/bounded_paste.h"
#include "ui/windows/frm_main.h"

using namespace huewright;
using namespace Qt::Literals::StringLiterals;

// Pastes into a component box from X11 programs that behave at their worst
// (tests/ui/paste_owner.cpp), on the xcb platform (run by on_xvfb.sh, once
// with DISPLAY and once with -display alone): each
// paste, by any of its four ways, waits for an owner that does not finish
// its answer no longer than the paste's patience (BoundedPaste::kPatience),
// takes little memory whatever the owner's text, keeps what arrived, and
// an owner that let the time pass is not waited for again until the
// selection changes hands. The cut keeps whole characters beside what the
// box holds, a text is read as its owner labels it, a paste keeps its bound
// on a server that takes no more clients, and it gives up at once when asked
// to stop.

namespace {

enum class Way { CtrlV, ShiftInsert, MiddleClick, ContextMenu };

// The wait for an owner that does not answer as "Huge pastes" in
// CONTRIBUTING.md gives it: the one place a test writes it down, so that a
// change to the program's patience is seen, here, to change what the guide
// says.
constexpr qint64 kDocumentedPatienceMs = 750;
constexpr qint64 kPatienceMs = BoundedPaste::kPatience.count();
// A paste that waits for no owner still asks the server twice.
constexpr qint64 kPromptMs = 250;
// A paste that waits out its patience, and then asks the server.
constexpr qint64 kMostMs = kPatienceMs + kPromptMs;
constexpr long kMostPeakKib = 16 * 1024;
constexpr qsizetype kBoxHolds = 32767;
constexpr long kFiftyMegabytes = 50L * 1024 * 1024;

// The owner program, holding the selection until it is destroyed.
class Owner {
public:
    bool Start(const QString& mode, const QString& selection, const QString& text, long count,
               const QString& prefix = {}) {
        // The display this process was given, also by -display alone.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"),
                           qEnvironmentVariable("HUEWRIGHT_OWNER_DISPLAY"));
        process.setProcessEnvironment(environment);
        QStringList arguments{mode, selection, text, QString::number(count)};
        if (!prefix.isEmpty()) {
            arguments << prefix;
        }
        process.start(QStringLiteral(HUEWRIGHT_PASTE_OWNER), arguments);
        return Answered("ready");
    }

    // The selection taken anew by the same window, at a later time.
    bool TakeAgain() {
        process.write("take\n");
        return Answered("taken");
    }

    ~Owner() {
        process.terminate();
        if (!process.waitForFinished(2000)) {
            process.kill();
            process.waitForFinished(2000);
        }
    }

private:
    bool Answered(const char* word) {
        QElapsedTimer waited;
        waited.start();
        while (!process.canReadLine() && waited.elapsed() < 10000) {
            if (!process.waitForReadyRead(500) && process.state() != QProcess::Running) {
                return false;
            }
        }
        return process.readLine().trimmed() == word;
    }

    QProcess process;
};

// A figure of /proc/self/status, in KiB.
long StatusKib(const QByteArray& field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field)) {
            return line.mid(field.size()).trimmed().split(' ').first().toLong();
        }
    }
    return -1;
}

// The peak resident size from here on (Linux's clear_refs), above the present.
class PeakMemory {
public:
    PeakMemory() : before(StatusKib("VmRSS:")) {
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        reset = clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
    }
    bool Measured() const { return reset && before > 0; }
    long AboveKib() const { return StatusKib("VmHWM:") - before; }

private:
    long before;
    bool reset = false;
};

QAction* PasteAction(QMenu& menu) {
    for (QAction* action : menu.actions()) {
        if (action->text().startsWith(QStringLiteral("&Paste"))) {
            return action;
        }
    }
    return nullptr;
}

// Pastes by that way and gives the time the window was held, or -1 where the
// context menu offered no Paste to choose.
qint64 PasteBy(Way way, QLineEdit& box) {
    QElapsedTimer held;
    held.start();
    switch (way) {
    case Way::CtrlV:
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        break;
    case Way::ShiftInsert:
        QTest::keyClick(&box, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case Way::MiddleClick:
        QTest::mouseClick(&box, Qt::MiddleButton, {}, box.rect().center());
        break;
    case Way::ContextMenu: {
        QContextMenuEvent request(QContextMenuEvent::Mouse, box.rect().center(),
                                  box.mapToGlobal(box.rect().center()));
        QApplication::sendEvent(&box, &request);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QAction* paste = menu != nullptr ? PasteAction(*menu) : nullptr;
        if (paste == nullptr || !paste->isEnabled()) {
            return -1;
        }
        paste->trigger();
        menu->close();
        break;
    }
    }
    return held.elapsed();
}

// Connections to the server, opened until it refuses more, and held: a
// server at its client limit (Xvfb's -maxclients, 256 by default).
class FullServer {
public:
    explicit FullServer(const QByteArray& display) {
        // Far past any client limit Xvfb takes.
        for (int i = 0; i < 4096; ++i) {
            xcb_connection_t* connection = xcb_connect(display.constData(), nullptr);
            if (xcb_connection_has_error(connection) != 0) {
                xcb_disconnect(connection);
                full = true;
                return;
            }
            held.push_back(connection);
        }
    }
    ~FullServer() {
        for (xcb_connection_t* connection : held) {
            xcb_disconnect(connection);
        }
    }
    FullServer(const FullServer&) = delete;
    FullServer& operator=(const FullServer&) = delete;

    bool Full() const { return full; }

private:
    std::vector<xcb_connection_t*> held;
    bool full = false;
};

struct Window {
    FrmMain frame;
    QLineEdit* box = nullptr;

    // Into the box or the list's field of that name.
    bool Open(const QString& field = QStringLiteral("txtTEXTRed")) {
        frame.show();
        // Without a window manager only a window that asks for the focus gets it.
        frame.activateWindow();
        if (!QTest::qWaitForWindowActive(&frame)) {
            return false;
        }
        box = frame.findChild<QLineEdit*>(field);
        if (const auto* list = frame.findChild<QComboBox*>(field)) {
            box = list->lineEdit();
        }
        if (box == nullptr) {
            return false;
        }
        box->setFocus(Qt::TabFocusReason);
        box->clear();
        return true;
    }
};

}  // namespace

class HostileOwnerPasteTest : public QObject {
    Q_OBJECT

private slots:
    void patienceIsTheDocumentedOne() { QCOMPARE(kPatienceMs, kDocumentedPatienceMs); }

    void init() {
        // Qt's own fetch looks every listed atom's name up, and logs each one
        // that does not exist.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("atom")));
    }

    void pasteIsBounded_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QString>("text");
        QTest::addColumn<long>("count");
        QTest::addColumn<Way>("way");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("kept");

        const QString clipboard = u"CLIPBOARD"_s;
        const QString primary = u"PRIMARY"_s;
        const QString box = u"txtTEXTRed"_s;
        const QString list = u"NSTEXTCOLORSCombo"_s;
        const QString sevens(kBoxHolds, u'7');
        const QString euros(kBoxHolds, u'€');
        QTest::newRow("silent owner, Ctrl+V")
            << u"silent"_s << clipboard << u"7"_s << 1L << Way::CtrlV << box << QString();
        QTest::newRow("silent owner, middle click")
            << u"silent"_s << primary << u"7"_s << 1L << Way::MiddleClick << box << QString();
        QTest::newRow("silent owner, a list's context menu")
            << u"silent"_s << clipboard << u"7"_s << 1L << Way::ContextMenu << list << QString();
        QTest::newRow("endless pieces, Shift+Insert")
            << u"endless"_s << clipboard << u"7"_s << 1L << Way::ShiftInsert << box << sevens;
        QTest::newRow("endless pieces of euro signs, middle click in a list")
            << u"endless"_s << primary << u"€"_s << 1L << Way::MiddleClick << list << euros;
        QTest::newRow("50 MB offered only as text/plain;charset=utf-8, context menu")
            << u"mime"_s << clipboard << u"7"_s << kFiftyMegabytes << Way::ContextMenu << box
            << sevens;
        QTest::newRow("50 MB offered only as Latin-1 STRING, Ctrl+V")
            << u"latin1"_s << clipboard << u"é"_s << kFiftyMegabytes << Way::CtrlV << box
            << QString(kBoxHolds, u'é');
        QTest::newRow("offered only as TEXT, middle click")
            << u"text"_s << primary << u"ab€"_s << 1L << Way::MiddleClick << box << u"ab€"_s;
        QTest::newRow("TEXT answered as Latin-1 STRING, Ctrl+V")
            << u"text-latin1"_s << clipboard << u"aé"_s << 1L << Way::CtrlV << box << u"aé"_s;
        QTest::newRow("STRING answered as UTF8_STRING, Ctrl+V")
            << u"string-utf8"_s << clipboard << u"aé€"_s << 1L << Way::CtrlV << box << u"aé€"_s;
        QTest::newRow("TEXT answered as COMPOUND_TEXT, middle click")
            << u"compound"_s << primary << u"aé Дея b"_s << 1L << Way::MiddleClick << box
            << u"aé Дея b"_s;
        QTest::newRow("200,000 unknown atoms listed, Ctrl+V in a list")
            << u"targets"_s << clipboard << u"42"_s << 1L << Way::CtrlV << list << u"42"_s;
        QTest::newRow("pieces after the announced size, short text")
            << u"sized"_s << clipboard << u"1234567"_s << 1L << Way::CtrlV << box << u"1234567"_s;
        QTest::newRow("pieces after the announced size, beyond the box")
            << u"sized"_s << clipboard << u"€"_s << 50000L << Way::ShiftInsert << box << euros;
    }

    void pasteIsBounded() {
        QFETCH(QString, mode);
        QFETCH(QString, selection);
        QFETCH(QString, text);
        QFETCH(long, count);
        QFETCH(Way, way);
        QFETCH(QString, field);
        QFETCH(QString, kept);

        Window window;
        QVERIFY(window.Open(field));
        Owner owner;
        QVERIFY(owner.Start(mode, selection, text, count));
        const PeakMemory peak;
        const qint64 held = PasteBy(way, *window.box);
        QVERIFY2(held >= 0, "the context menu offered no Paste");
        QVERIFY2(held < kMostMs,
                 qPrintable(QStringLiteral("the paste held the window %1 ms, beyond its %2 ms "
                                           "patience and %3 ms for the server")
                                .arg(held)
                                .arg(kPatienceMs)
                                .arg(kPromptMs)));
        // A silent owner is waited for the whole patience, not given up on before.
        if (mode == u"silent"_s) {
            QVERIFY2(held >= kPatienceMs,
                     qPrintable(QStringLiteral("the paste gave up after %1 ms, before its %2 ms")
                                    .arg(held)
                                    .arg(kPatienceMs)));
        }
        QCOMPARE(window.box->text().size(), kept.size());
        QCOMPARE(window.box->text(), kept);
        if (peak.Measured()) {
            QVERIFY2(peak.AboveKib() < kMostPeakKib,
                     qPrintable(QStringLiteral("the paste took %1 KiB").arg(peak.AboveKib())));
        }
    }

    void pastesInARowDoNotAddUp_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("kept");

        QTest::newRow("silent owner") << u"silent"_s << QString();
        QTest::newRow("endless pieces") << u"endless"_s << QString(kBoxHolds, u'7');
    }

    // The first paste waits out its time and keeps what arrived; the next
    // ones from the same owner take that at once.
    void pastesInARowDoNotAddUp() {
        QFETCH(QString, mode);
        QFETCH(QString, kept);

        Window window;
        QVERIFY(window.Open());
        Owner owner;
        QVERIFY(owner.Start(mode, QStringLiteral("CLIPBOARD"), QStringLiteral("7"), 1));
        QVERIFY(PasteBy(Way::CtrlV, *window.box) < kMostMs);
        QCOMPARE(window.box->text(), kept);
        for (const Way way : {Way::CtrlV, Way::ShiftInsert, Way::ContextMenu, Way::CtrlV}) {
            window.box->clear();
            const qint64 held = PasteBy(way, *window.box);
            QVERIFY(held >= 0);
            QVERIFY2(held < kPromptMs,
                     qPrintable(QStringLiteral("a later paste held the window %1 ms").arg(held)));
            QCOMPARE(window.box->text(), kept);
        }
    }

    // An owner is waited for again once it takes the selection anew, and
    // another owner at once.
    void changedOwnerIsAskedAgain() {
        Window window;
        QVERIFY(window.Open());
        QSignalSpy changes(QGuiApplication::clipboard(), &QClipboard::changed);
        auto silent = std::make_unique<Owner>();
        QVERIFY(silent->Start(QStringLiteral("silent"), QStringLiteral("CLIPBOARD"),
                              QStringLiteral("7"), 1));
        QTRY_VERIFY(!changes.isEmpty());
        const qint64 first = PasteBy(Way::CtrlV, *window.box);
        QVERIFY(first < kMostMs);
        QVERIFY(PasteBy(Way::CtrlV, *window.box) < kPromptMs);

        changes.clear();
        QVERIFY(silent->TakeAgain());
        QTRY_VERIFY(!changes.isEmpty());
        // Waited for again: as long as the first time.
        const qint64 again = PasteBy(Way::CtrlV, *window.box);
        QVERIFY2(again > first / 2 && again < kMostMs,
                 qPrintable(QStringLiteral("%1 ms, the first time %2 ms").arg(again).arg(first)));

        // The next owner's window may well have the same id, which the server
        // hands out again; the change of hands is what counts.
        changes.clear();
        silent.reset();
        Owner answering;
        QVERIFY(answering.Start(QStringLiteral("mime"), QStringLiteral("CLIPBOARD"),
                                QStringLiteral("42"), 1));
        QTRY_VERIFY(!changes.isEmpty());
        window.box->clear();
        QVERIFY(PasteBy(Way::CtrlV, *window.box) < kPromptMs);
        QCOMPARE(window.box->text(), QStringLiteral("42"));
    }

    void pasteKeepsWholeCharactersBesideTheBoxsText_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("kept");

        const QString face = u"\U0001F600"_s;
        QTest::newRow("after three digits, an odd room")
            << u"255"_s << false << u"a"_s << u"255a"_s + face.repeated(16381);
        QTest::newRow("after two digits, an odd room")
            << u"25"_s << false << QString() << u"25"_s + face.repeated(16382);
        QTest::newRow("over the box's whole text, selected")
            << u"255"_s << true << u"a"_s << u"a"_s + face.repeated(16383);
    }

    // 16,384 characters beyond the Basic Multilingual Plane, two UTF-16
    // units each, after PREFIX: a cut that forgot the box's own text, or the
    // selection the paste replaces, leaves Qt's field to split one in two.
    void pasteKeepsWholeCharactersBesideTheBoxsText() {
        QFETCH(QString, before);
        QFETCH(bool, selected);
        QFETCH(QString, prefix);
        QFETCH(QString, kept);

        Window window;
        QVERIFY(window.Open());
        window.box->setText(before);
        if (selected) {
            window.box->selectAll();
        }
        Owner owner;
        QVERIFY(owner.Start(QStringLiteral("mime"), QStringLiteral("CLIPBOARD"),
                            QStringLiteral("\U0001F600"), 16384, prefix));
        QVERIFY(PasteBy(Way::CtrlV, *window.box) < kMostMs);
        const QString text = window.box->text();
        QVERIFY2(text.isEmpty() || !text.back().isHighSurrogate(),
                 "the box keeps half a character");
        QCOMPARE(text.size(), kept.size());
        QCOMPARE(text, kept);
    }

    void pasteKeepsItsBoundOnAFullServer_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<Way>("way");
        QTest::addColumn<QString>("kept");

        QTest::newRow("silent owner, Ctrl+V") << u"silent"_s << Way::CtrlV << QString();
        QTest::newRow("silent owner, context menu") << u"silent"_s << Way::ContextMenu << QString();
        QTest::newRow("answering owner, Ctrl+V") << u"mime"_s << Way::CtrlV << u"42"_s;
    }

    // No connection of its own can be opened then: the paste reads on the
    // one it kept since the window was made.
    void pasteKeepsItsBoundOnAFullServer() {
        QFETCH(QString, mode);
        QFETCH(Way, way);
        QFETCH(QString, kept);

        Window window;
        QVERIFY(window.Open());
        Owner owner;
        QVERIFY(owner.Start(mode, QStringLiteral("CLIPBOARD"), QStringLiteral("42"), 1));
        const FullServer full(qgetenv("HUEWRIGHT_OWNER_DISPLAY"));
        QVERIFY2(full.Full(), "the server took every connection asked for");
        const qint64 held = PasteBy(way, *window.box);
        QVERIFY2(held >= 0, "the context menu offered no Paste");
        QVERIFY2(held < kMostMs,
                 qPrintable(QStringLiteral("the paste held the window %1 ms").arg(held)));
        QCOMPARE(window.box->text(), kept);
    }

    void pasteStopsWhenAsked_data() {
        QTest::addColumn<QString>("mode");

        QTest::newRow("silent owner") << u"silent"_s;
        QTest::newRow("endless pieces") << u"endless"_s;
    }

    // As at a quit signal: the paste gives up at once, the box as it was.
    void pasteStopsWhenAsked() {
        QFETCH(QString, mode);

        Window window;
        QVERIFY(window.Open());
        window.box->setText(QStringLiteral("12"));
        Owner owner;
        QVERIFY(owner.Start(mode, QStringLiteral("CLIPBOARD"), QStringLiteral("7"), 1));
        constexpr qint64 kStopAfterMs = 100;
        QElapsedTimer since;
        since.start();
        BoundedPaste::StopWhen([&since] { return since.elapsed() >= kStopAfterMs; });
        const qint64 held = PasteBy(Way::CtrlV, *window.box);
        BoundedPaste::StopWhen({});
        QVERIFY2(held < BoundedPaste::kPatience.count(),
                 qPrintable(QStringLiteral("the paste held the window %1 ms").arg(held)));
        QCOMPARE(window.box->text(), QStringLiteral("12"));
    }
};

QTEST_MAIN(HostileOwnerPasteTest)
#include "hostile_owner_paste_test.moc"
