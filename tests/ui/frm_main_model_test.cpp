// Drives the real main window through random sequences of user actions and,
// after every action, compares it with the reference model of window_model.h.
// A failure is shrunk to the shortest sequence that still shows it, replayed
// each time on a fresh window, and printed with its seed.
//
// Environment:
//   HUEWRIGHT_MODEL_SEED       first sequence's seed (default: a random one)
//   HUEWRIGHT_MODEL_SEQUENCES  sequences to run (default 40)
//   HUEWRIGHT_MODEL_LENGTH     actions per sequence (default 100)
//   HUEWRIGHT_MODEL_SECONDS    run sequences until this many seconds have gone
//   HUEWRIGHT_MODEL_ACTIONS    run sequences until this many actions have run
// Sequence i runs with seed + i, so HUEWRIGHT_MODEL_SEED=<its seed>
// HUEWRIGHT_MODEL_SEQUENCES=1 replays one sequence exactly.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "modal_about.h"
#include "ui/windows/f1_help.h"
#include "ui/windows/frm_about.h"
#include "ui/windows/frm_main.h"
#include "window_model.h"

using namespace huewright;
using namespace huewright::model;

namespace {

// Run() ties the parts together: it creates a Driver, which owns the window, and a WindowModel,
// lets NextAction() pick from the model's state when a sequence is being made up, has Driver::Do()
// carry out the action on both sides and then calls Driver::Compare(). An Action is plain data, so
// one vector can be generated, replayed, cut down by Shrink() and printed by Describe(). A
// Mismatch names its subject apart from its wording, which is how Shrink() knows the same failure
// again. The system clipboard and the `performed` counters outlive a single run.
const QString kOtherProgramsText = QStringLiteral("offered by another program");

// Accepts help requests and does nothing with them, so a run does not depend on a help viewer.
class NoHelp final : public F1Help {
public:
    void Open(const QString&, int) override {}
};

// --- actions --------------------------------------------------------------

struct Action {
    // clang-format off
    enum class Kind {
        // The order of the kinds is also that of `performed` and kKindNames, which are indexed by
        // the enumerator's value: DropDown is 4, and so is "drop-down". A new kind needs a place
        // in both.
        Focus,     // control; how: 0 setFocus (Tab reason), 1 setFocus (mouse reason), 2 mouse click
        Type,      // how: 0 select all, delete, type `text`; 1 End, type `text`;
                   //      2 End, `number` Backspaces; 3 `text` pasted over everything
        Choose,    // setCurrentIndex(number) on the focused list
        Step,      // how: 0 Down, 1 Up, 2 PageDown, 3 PageUp, `number` times
        DropDown,  // Alt+Down, `number` Down (Up if negative) in the drop-down, Return
        Tab,       // how: 0 Tab, 1 Shift+Tab
        Enter,     // how: 0 Return, 1 keypad Enter, 2 Space (a focused button only)
        Click,     // mouse click on button `control`
        AccessKey, // Alt+C or Alt+D for button `control`
        About,     // how: opened by 0 trigger, 1 Alt+A, 2 click on the menu bar;
                   // number: closed by 0 click on OK, 1 Enter, 2 Alt+O, 3 close box
        Switch,    // another program's window becomes active, then the main window again
    };
    // clang-format on
    Action(Kind kind, int control = 0, int how = 0, int number = 0)
        : kind(kind), control(control), how(how), number(number) {}

    Kind kind;
    // A control's number in the model: the boxes count from 0 and the lists from kFirstList.
    // Name() turns it into the object name of the widget.
    int control;
    // Indexes the small tables in Describe() and Do() without a range check, so it has to stay
    // within the values listed with each kind.
    int how;
    int number;
    // Set after construction and used by Type alone; Shrink() shortens it.
    QString text;
};

// Makes a text fit for one line of a report. Quotes and backslashes are escaped first and the
// length is judged after that, while the count in brackets is that of the original: 300 zeros
// appear as 60, three dots, 40 and "(300 characters)".
QString Quoted(const QString& text) {
    QString shown = text;
    shown.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('"'), QStringLiteral("\\\""));
    if (shown.size() > 120) {
        return QStringLiteral("\"%1...%2\" (%3 characters)")
            .arg(shown.left(60), shown.right(40))
            .arg(text.size());
    }
    return QLatin1Char('"') + shown + QLatin1Char('"');
}

QString Name(int control) {
    const std::string_view name = ControlName(control);
    // A string_view need not end in a null character, so its length is passed along.
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// Gives the steps of a failure report, worded so that they can be repeated by hand. The tables
// follow the numbering of `how` and `number` that Driver::Do() and Driver::About() act on; a
// change there has to be made here too.
QString Describe(const Action& action) {
    using Kind = Action::Kind;
    switch (action.kind) {
    case Kind::Focus: {
        static const char* const ways[] = {"setFocus(Tab reason)", "setFocus(mouse reason)",
                                           "mouse click"};
        return QStringLiteral("focus %1 by %2")
            .arg(Name(action.control), QLatin1String(ways[action.how]));
    }
    case Kind::Type:
        switch (action.how) {
        case 0:
            return QStringLiteral("type over the field: %1").arg(Quoted(action.text));
        case 1:
            return QStringLiteral("End, then type %1").arg(Quoted(action.text));
        case 2:
            return QStringLiteral("End, then Backspace %1 times").arg(action.number);
        default:
            return QStringLiteral("paste over the field: %1").arg(Quoted(action.text));
        }
    case Kind::Choose:
        return QStringLiteral("setCurrentIndex(%1) on the focused list").arg(action.number);
    case Kind::Step: {
        static const char* const keys[] = {"Down", "Up", "PageDown", "PageUp"};
        return QStringLiteral("press %1 %2 times")
            .arg(QLatin1String(keys[action.how]))
            .arg(action.number);
    }
    case Kind::DropDown:
        // The sign becomes a word: -3 reads "3 Up", while 0 reads "0 Down" and means that Return
        // is pressed at once.
        return QStringLiteral("Alt+Down, %1 %2 in the drop-down, Return")
            .arg(std::abs(action.number))
            .arg(action.number < 0 ? QStringLiteral("Up") : QStringLiteral("Down"));
    case Kind::Tab:
        return action.how == 0 ? QStringLiteral("press Tab") : QStringLiteral("press Shift+Tab");
    case Kind::Enter: {
        static const char* const keys[] = {"Return", "keypad Enter", "Space"};
        return QStringLiteral("press %1").arg(QLatin1String(keys[action.how]));
    }
    case Kind::Click:
        return QStringLiteral("mouse click on %1").arg(Name(action.control));
    case Kind::AccessKey:
        return QStringLiteral("press %1")
            .arg(action.control == kCopy ? QStringLiteral("Alt+C") : QStringLiteral("Alt+D"));
    case Kind::About: {
        static const char* const opens[] = {"mnuAbout->trigger()", "Alt+A",
                                            "a click on the menu bar"};
        static const char* const closes[] = {"a click on OK", "Enter", "Alt+O", "its close box"};
        return QStringLiteral("open the About window by %1, close it by %2")
            .arg(QLatin1String(opens[action.how]), QLatin1String(closes[action.number]));
    }
    case Kind::Switch:
        return QStringLiteral("switch to another window and back");
    }
    return {};
}

// --- random actions ---------------------------------------------------------

class Random {
public:
    explicit Random(std::uint64_t seed) : engine(seed) {}
    // Takes the remainder of the engine's number, so 27 gives 7 for n = 10. The engine's output
    // and this step are the same with every standard library, which the library's own
    // distributions do not promise, and a seed has to repeat its sequence. n must be above zero.
    int Below(int n) { return static_cast<int>(engine() % static_cast<std::uint64_t>(n)); }
    // Both ends are included: Between(-4, 4) is -4 plus one of the nine numbers from 0 to 8.
    int Between(int low, int high) { return low + Below(high - low + 1); }
    bool Chance(int percent) { return Below(100) < percent; }
    template <typename T, std::size_t N>
    const T& Pick(const T (&items)[N]) {
        return items[Below(static_cast<int>(N))];
    }

private:
    std::mt19937_64 engine;
};

QString Repeat(QChar c, int n) { return QString(n, c); }

// The digits may begin with zeros, and n = 0 gives an empty text, which BoxText() uses to write a
// mantissa that ends in its point.
QString RandomDigits(Random& random, int n) {
    QString digits;
    for (int i = 0; i < n; ++i) {
        digits += QLatin1Char(char('0' + random.Below(10)));
    }
    return digits;
}

// Texts whose length, not value, is the difficulty. About one in twenty has a run of 100,000
// characters or more, the rest between 100 and 20,000.
QString LongText(Random& random) {
    const int n = random.Chance(5) ? random.Between(100'000, 300'000) : random.Between(100, 20'000);
    switch (random.Below(7)) {
    case 0:
        // Zeros in front do not change the value, so this still reads as the small number at its
        // end.
        return Repeat(QLatin1Char('0'), n) + QString::number(random.Below(300));
    case 1:
        return QStringLiteral("0.") + Repeat(QLatin1Char('0'), n) + QStringLiteral("7");
    case 2:
        return QStringLiteral("1") + RandomDigits(random, n);
    case 3:
        // The spaces surround a number that is read as 13 once they are gone.
        return Repeat(QLatin1Char(' '), n) + QStringLiteral("12.5") + Repeat(QLatin1Char(' '), n);
    // The exponent takes back exactly the zeros that were added: with n = 100 this is 10^100 times
    // 10^-100, which is 1.
    case 4:
        return QStringLiteral("1") + Repeat(QLatin1Char('0'), n) + QStringLiteral("e-") +
               QString::number(n);
    case 5:
        return QString::number(random.Below(256)) + QStringLiteral(".") + RandomDigits(random, n);
    default:
        // The digits could be a number up to the last character, where the text turns out not to
        // be one.
        return RandomDigits(random, n) + QStringLiteral("x");
    }
}

// A text for a component box: every kind the boxes must take, each of which
// the model reads exactly.
QString BoxText(Random& random) {
    // Numbers at the edges of the range and of rounding, in the different ways of writing them:
    // signs, spaces, bare points, exponents and values far beyond 255.
    static const char* const fixed[] = {
        "255",      "256",         "0",      "00",     "007",  "254.5",
        "255.4999", "255.5",       "-0.5",   "0.4999", "0.5",  "-0",
        "+0",       "1e2",         "1e999",  "1e-999", "12.5", "-5",
        " 64 ",     "5.",          ".5",     "+.5",    "1E+2", "2.555E2",
        "25e-1",    "0.0000256e7", "1e0002", "00.5e1", "1.e1", "99999999999999999999",
    };
    // Texts that resemble numbers but carry foreign digits, other separators or signs, or an
    // unfinished exponent. Some are not ASCII, which is why they are read with fromUtf8().
    static const char* const junk[] = {
        "abc", "12abc", "0x1F", "1,000", "2 55", "inf", "nan",     "-inf",    "--5",  "+-5",
        "e5",  ".",     "1e",   "1e+",   "+",    "- 5", ".e1",     "1e2.5",   "1..2", "12e",
        "#FF", "0b101", "١٢٣",  "１２",  "²",    "é5",  "5\u00A0", "\u22125", "١",    "١e2",
    };
    // Kinds with two case labels come up twice as often: a plain number from 0 to 255 has two
    // chances in 13, and a long text has one.
    switch (random.Below(13)) {
    case 0:
    case 1:
        return QString::number(random.Below(256));
    case 2:
        return Repeat(QLatin1Char('0'), random.Between(1, 3)) + QString::number(random.Below(256));
    case 3:
        return random.Chance(70) ? QString::number(random.Between(256, 99999))
                                 : RandomDigits(random, random.Between(4, 30));
    case 4:
        return QString::fromUtf8(random.Pick(fixed));
    case 5:
        return QString::fromUtf8(random.Pick(junk));
    case 6: {
        // Signs and spaces around plain numbers and fractions.
        static const char* const signs[] = {"", "+", "-"};
        QString number = QString::number(random.Below(300));
        if (random.Chance(50)) {
            number += QLatin1Char('.') + RandomDigits(random, random.Between(1, 4));
        }
        return Repeat(QLatin1Char(' '), random.Below(3)) + QLatin1String(random.Pick(signs)) +
               number + Repeat(QLatin1Char(' '), random.Below(3));
    }
    case 7: {
        // An exponent that brings the mantissa near the range's ends.
        const int exponent = random.Between(-4, 4);
        const QString mantissa = RandomDigits(random, random.Between(1, 5)) + QLatin1Char('.') +
                                 RandomDigits(random, random.Between(0, 3));
        static const char* const marks[] = {"e", "E", "e+", "E-"};
        QString mark = QLatin1String(random.Pick(marks));
        // The mark carries the sign and the number after it is absolute. An exponent of -2 with
        // the mark "e+" becomes "e-2", while 3 with "E-" stays "E-3", so negative exponents are
        // the more frequent.
        if (exponent < 0) {
            mark = mark.left(1) + QLatin1Char('-');
        }
        return mantissa + mark + QString::number(std::abs(exponent));
    }
    case 8:
    case 9: {
        // Anything from the characters numbers are written with.
        static const char alphabet[] = "0123456789012345 +-.eE5";
        QString text;
        for (int i = random.Between(1, 9); i > 0; --i) {
            // The array's size includes the closing null character, which is left out of the draw.
            // The digits 0 to 5 occur twice in it and come up more often.
            text += QLatin1Char(alphabet[random.Below(sizeof alphabet - 1)]);
        }
        return text;
    }
    case 10:
        return QString();
    case 11:
        return Repeat(QLatin1Char(' '), random.Between(1, 3));
    default:
        return LongText(random);
    }
}

// Needs the focus on a list, since the attribute is worked out from it. Most of the texts are an
// entry's name or close to one: the field's text cut short, another entry, or the same letters in
// lower case.
QString ListText(Random& random, const WindowModel& model) {
    const int attribute = model.Focus() - kFirstList;
    switch (random.Below(6)) {
    case 0:
        return model.ListText(attribute).left(random.Between(0, 6));
    case 1:
        return EntryText(attribute, model.ListIndex(attribute));  // the entry it shows, retyped
    case 2:
        return EntryText(attribute, random.Below(kEntries));  // another entry's name
    case 3:
        return EntryText(attribute, random.Below(kEntries)).toLower();
    case 4:
        return QString();
    default:
        return BoxText(random).left(30);
    }
}

// Needs the focus on a box or a list. Out of ten, two append up to six characters, one deletes
// from the end and seven replace the whole text.
Action TypeAction(Random& random, const WindowModel& model) {
    Action action{Action::Kind::Type};
    const bool box = IsBox(model.Focus());
    const int way = random.Below(10);
    if (way < 2) {
        action.how = 1;
        action.text = box ? BoxText(random).left(6) : ListText(random, model).left(6);
    } else if (way < 3) {
        action.how = 2;
        action.number = random.Between(1, 4);
    } else {
        action.text = box ? BoxText(random) : ListText(random, model);
        // Long texts are pasted, as typing one of 300,000 characters would take that many key
        // clicks. A short text is pasted now and then too, but an empty one is not, because Do()
        // skips an empty paste.
        action.how =
            (action.text.size() > 40 || random.Chance(5)) && !action.text.isEmpty() ? 3 : 0;
    }
    return action;
}

Action FocusAction(Random& random, const WindowModel& model) {
    int target;
    // A draw that hits the focused control is repeated nine times out of ten, so focusing the same
    // field again stays possible but rare.
    do {
        target = random.Chance(75) ? random.Below(kBoxes) : kFirstList + random.Below(kAttributes);
    } while (target == model.Focus() && random.Chance(90));
    return {Action::Kind::Focus, target, random.Below(3)};
}

// The limits on `roll` add up, so their order matters. From the rolls of 11 and above, a field
// gets Enter up to 16, Tab up to 29 and a change of focus up to 44. From 45 on a box is typed
// into, 55 rolls in 100; a list spends 45 to 74 on choosing entries and keeps 25 for typing.
Action NextAction(Random& random, const WindowModel& model) {
    using Kind = Action::Kind;
    const int focus = model.Focus();
    const bool field = IsBox(focus) || IsList(focus);
    const int roll = random.Below(100);
    if (roll < 2) {
        return {Kind::About, 0, random.Below(3), random.Below(4)};
    }
    if (roll < 3) {
        return {Kind::Switch};
    }
    if (roll < 6) {
        return {Kind::Click, random.Chance(60) ? int(kCopy) : int(kDefault)};
    }
    if (roll < 9) {
        return {Kind::AccessKey, random.Chance(70) ? int(kCopy) : int(kDefault)};
    }
    if (roll < 11) {
        // Leaves out the mouse click, which Do() does not carry out as a way of focusing a button.
        return {Kind::Focus, random.Chance(60) ? int(kCopy) : int(kDefault), random.Below(2)};
    }
    if (!field) {
        // On kQuit neither Return nor Space is pressed; those rolls become a Tab, so the sequence
        // moves on from there.
        if (roll < 20 && focus != kQuit) {
            return {Kind::Enter, 0, random.Chance(50) ? 0 : 2};
        }
        return roll < 40 ? Action{Kind::Tab, 0, random.Chance(80) ? 0 : 1}
                         : FocusAction(random, model);
    }
    if (roll < 17) {
        return {Kind::Enter, 0, random.Chance(80) ? 0 : 1};
    }
    if (roll < 30) {
        return {Kind::Tab, 0, random.Chance(80) ? 0 : 1};
    }
    if (roll < 45) {
        return FocusAction(random, model);
    }
    if (IsList(focus) && roll < 75) {
        if (roll < 57) {
            return {Kind::Choose, 0, 0, random.Below(kEntries)};
        }
        if (roll < 72) {
            return {Kind::Step, 0, random.Below(4), random.Between(1, 4)};
        }
        return {Kind::DropDown, 0, 0, random.Between(-3, 5)};
    }
    return TypeAction(random, model);
}

// --- the window, driven as a user would -----------------------------------

// How many actions of each kind were carried out (not skipped), for the
// summary line.
std::array<long long, 11> performed{};
// These are the words of the summary line, in the order of Action::Kind.
constexpr const char* kKindNames[] = {"focus", "type",  "choose",     "step",  "drop-down", "tab",
                                      "enter", "click", "access key", "about", "switch"};

struct Mismatch {
    // Says what differs without the values, such as a control's name and "text". It stays the same
    // while a sequence is shortened, whereas the detail may change with each replay.
    QString subject;
    QString detail;
};

class Driver {
public:
    // The clipboard still holds what an earlier run copied or pasted, so it is set first to the
    // text the model starts with. Whether the window became active is kept for Run(), which turns
    // it into a mismatch.
    Driver() {
        QGuiApplication::clipboard()->setText(kOtherProgramsText);
        window = std::make_unique<FrmMain>(std::make_unique<NoHelp>());
        window->show();
        active = QTest::qWaitForWindowActive(window.get());
    }

    bool Active() const { return active; }

    // Carries out the action on the window and the model alike. Actions that
    // make no sense where the focus is (typing on a button) are skipped by
    // both, so that any subsequence of a sequence can be replayed.
    std::optional<Mismatch> Do(const Action& action, WindowModel& model);
    // An empty result means agreement. The order of the checks is fixed, and the first mismatch
    // gives the failure its subject.
    std::vector<Mismatch> Compare(const WindowModel& model) const;
    std::vector<Mismatch> CompareEntries() const;

private:
    // Gives null if the window has no such child or it is of another class; the callers use the
    // result directly, so the control type has to fit the number.
    template <typename Control = QWidget>
    Control* Find(int control) const {
        return window->findChild<Control*>(Name(control));
    }
    // For widgets that are known by name and have no number in the model, such as the value and
    // preview labels.
    template <typename Control>
    Control* Find(std::string_view name) const {
        return window->findChild<Control*>(
            QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    }
    QAction& AboutItem() const { return *window->findChild<QAction*>(QStringLiteral("mnuAbout")); }
    // The key goes to the window and not to a chosen widget, so Qt passes it on by focus,
    // shortcuts and tab order as it does for a real key.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(window->windowHandle(), key, modifiers);
    }
    void Type(const QString& text);
    void Click(QWidget& widget) {
        QTest::mouseClick(&widget, Qt::LeftButton, Qt::NoModifier, widget.rect().center());
    }
    std::optional<Mismatch> About(int opening, int closing);
    std::optional<Mismatch> DropDown(int steps);

    std::unique_ptr<FrmMain> window;
    bool active = false;
};

void Driver::Type(const QString& text) {
    for (const QChar c : text) {
        // keyClick() finds the key for a character only within ASCII. An "a" is clicked as a key,
        // whereas "²", U+00B2, takes the last branch.
        if (c.unicode() > 0x20 && c.unicode() < 0x7F) {
            QTest::keyClick(window->windowHandle(), char(c.unicode()));
        } else if (c == QLatin1Char(' ')) {
            Press(Qt::Key_Space);
        } else {
            // A character of no key of its own: the event carries the text.
            QTest::sendKeyEvent(QTest::Press, window->windowHandle(), Qt::Key_unknown, QString(c),
                                {});
            QTest::sendKeyEvent(QTest::Release, window->windowHandle(), Qt::Key_unknown, QString(c),
                                {});
        }
    }
}

// Needs the focus on a list. Each wait has its own message, so a drop-down that does not open is
// told apart from one that does not close.
std::optional<Mismatch> Driver::DropDown(int steps) {
    Press(Qt::Key_Down, Qt::AltModifier);
    if (!QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; })) {
        return Mismatch{QStringLiteral("drop-down"),
                        QStringLiteral("Alt+Down opened no drop-down")};
    }
    for (int i = 0; i < std::abs(steps); ++i) {
        // While the drop-down is open the keys go to whichever widget has the focus at that
        // moment, not to the main window as in Press().
        QTest::keyClick(QApplication::focusWidget(), steps < 0 ? Qt::Key_Up : Qt::Key_Down);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    if (!QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; })) {
        return Mismatch{QStringLiteral("drop-down"),
                        QStringLiteral("Return left the drop-down open")};
    }
    return std::nullopt;
}

// Opens the About window, tries to disturb the main window behind it, closes it in the given way
// and makes the main window active again. The model is not involved: Compare() afterwards expects
// everything as it was.
std::optional<Mismatch> Driver::About(int opening, int closing) {
    bool closed = false;
    // Handed to WithModalAbout() instead of being called here, because the work on the About
    // window has to be done while it is open.
    const auto open = [&] {
        switch (opening) {
        case 0:
            AboutItem().trigger();
            break;
        case 1:
            Press(Qt::Key_A, Qt::AltModifier);
            break;
        default: {
            QMenuBar* bar = window->menuBar();
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(&AboutItem()).center());
            break;
        }
        }
    };
    const bool found = testing::WithModalAbout(open, [&](FrmAbout& about) {
        // Aimed at the main window, which takes no input meanwhile.
        const auto* reset = Find<QPushButton>("cmdDefault");
        // The model is not told of this key or of the click that follows. If either got through,
        // the next comparison would find a changed field or reset colours.
        QTest::keyClick(window->windowHandle(), Qt::Key_7);
        // Sent to the window with the button's position mapped into it, the route on which a modal
        // window holds input back.
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                          reset->mapTo(window.get(), reset->rect().center()));
        // Turns null if the window is deleted, so the wait below works whether closing hides the
        // window or destroys it.
        QPointer<FrmAbout> guard = &about;
        switch (closing) {
        case 0:
            Click(*testing::AboutControl<QPushButton>(about, "cmdOK"));
            break;
        case 1:
            QTest::keyClick(about.windowHandle(), Qt::Key_Return);
            break;
        case 2:
            QTest::keyClick(about.windowHandle(), Qt::Key_O, Qt::AltModifier);
            break;
        default:
            about.windowHandle()->close();
            break;
        }
        // Copied out through the capture, since the result is judged after the callback has ended.
        closed = QTest::qWaitFor([&] { return guard == nullptr || !guard->isVisible(); }, 2000);
    });
    if (!found) {
        return Mismatch{QStringLiteral("About window"),
                        QStringLiteral("no modal About window opened")};
    }
    if (!closed) {
        return Mismatch{QStringLiteral("About window"),
                        QStringLiteral("it did not close that way")};
    }
    // The offscreen platform has no window manager to give the activation
    // back to the main window once its modal window is gone; do what one
    // would.
    if (!window->isActiveWindow()) {
        window->activateWindow();
    }
    if (!QTest::qWaitForWindowActive(window.get())) {
        return Mismatch{QStringLiteral("About window"),
                        QStringLiteral("the main window is not active again after it closed")};
    }
    return std::nullopt;
}

// Works on the window first and tells the model afterwards; the focus that decides what applies is
// the model's, taken before the action. A skipped action returns early with no mismatch, as does a
// successful one, but is not counted in `performed`.
std::optional<Mismatch> Driver::Do(const Action& action, WindowModel& model) {
    using Kind = Action::Kind;
    const int focus = model.Focus();
    const bool field = IsBox(focus) || IsList(focus);
    auto* list = IsList(focus) ? Find<QComboBox>(focus) : nullptr;
    switch (action.kind) {
    case Kind::Focus: {
        QWidget* target = Find(action.control);
        if (action.how == 2 && IsButton(action.control)) {
            return std::nullopt;  // that is a click on the button
        }
        if (action.how == 0) {
            target->setFocus(Qt::TabFocusReason);
        } else if (action.how == 1) {
            target->setFocus(Qt::MouseFocusReason);
        } else if (auto* combo = qobject_cast<QComboBox*>(target)) {
            // The click is delivered to the very widget it is given, so the field inside the combo
            // box has to be named for the caret to be placed there.
            Click(*combo->lineEdit());
        } else {
            Click(*target);
        }
        model.MoveFocus(action.control);
        break;
    }
    case Kind::Type: {
        if (!field) {
            return std::nullopt;
        }
        // Kept from before the keys, as the new text is worked out from it when characters are
        // added or removed at the end.
        const QString before = model.FieldText(focus);
        switch (action.how) {
        case 0:
            // Clearing the field in a step of its own makes an empty text work too: with nothing
            // to type, the field is left empty.
            Press(Qt::Key_A, Qt::ControlModifier);
            Press(Qt::Key_Backspace);
            Type(action.text);
            model.EditField(action.text);
            break;
        case 1:
            Press(Qt::Key_End);
            Type(action.text);
            model.EditField(before + action.text);
            break;
        case 2:
            Press(Qt::Key_End);
            for (int i = 0; i < action.number; ++i) {
                Press(Qt::Key_Backspace);
            }
            // chopped() must not be asked for more characters than there are. Four Backspaces on
            // "12" remove min(4, 2) = 2 and leave an empty field.
            model.EditField(before.chopped(std::min<qsizetype>(action.number, before.size())));
            break;
        default:
            if (action.text.isEmpty()) {
                return std::nullopt;
            }
            QGuiApplication::clipboard()->setText(action.text);
            // The paste goes by way of the system clipboard, which Compare() checks as well, so
            // the model has to learn of the new content.
            model.PutOnClipboard(action.text);
            Press(Qt::Key_A, Qt::ControlModifier);
            Press(Qt::Key_V, Qt::ControlModifier);
            model.EditField(action.text);
            break;
        }
        break;
    }
    case Kind::Choose:
        if (list == nullptr) {
            return std::nullopt;
        }
        list->setCurrentIndex(action.number);
        model.ChooseEntry(action.number);
        break;
    case Kind::Step: {
        if (list == nullptr) {
            return std::nullopt;
        }
        static const Qt::Key keys[] = {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_PageUp};
        for (int i = 0; i < action.number; ++i) {
            Press(keys[action.how]);
            // The even values, Down and PageDown, go forward and the odd ones back. A page key
            // counts as one entry, since in the closed list it moves like an arrow key.
            model.StepEntry(action.how % 2 == 0 ? 1 : -1);
        }
        break;
    }
    case Kind::DropDown: {
        if (list == nullptr) {
            return std::nullopt;
        }
        if (auto failed = DropDown(action.number)) {
            return failed;
        }
        const int index = model.ListIndex(focus - kFirstList);
        // The arrows stop at the ends of the list. With 141 entries, 5 steps down from entry 139
        // end at 140, and 3 up from entry 1 end at 0. The index is still the old one, as the model
        // has not been told of the keys.
        model.ChooseEntry(std::clamp(index + action.number, 0, kEntries - 1));
        break;
    }
    case Kind::Tab:
        if (action.how == 0) {
            Press(Qt::Key_Tab);
        } else {
            // Qt knows Shift+Tab as a key of its own, Backtab, with the Shift modifier set.
            Press(Qt::Key_Backtab, Qt::ShiftModifier);
        }
        model.Tab(action.how == 1);
        break;
    case Kind::Enter:
        // In a field Space would be a typed character and not a press, so it is carried out on
        // buttons alone.
        if (focus == kQuit || (action.how == 2 && field)) {
            return std::nullopt;
        }
        if (action.how == 2) {
            Press(Qt::Key_Space);
        } else if (action.how == 1) {
            Press(Qt::Key_Enter, Qt::KeypadModifier);
        } else {
            Press(Qt::Key_Return);
        }
        model.Enter();
        break;
    case Kind::Click:
        Click(*Find(action.control));
        model.ClickButton(action.control);
        break;
    case Kind::AccessKey: {
        // An access key presses its button with a short animation; the
        // click comes once that has run.
        QSignalSpy clicked(Find<QPushButton>(action.control), &QPushButton::clicked);
        // The spy is already listening at this point, so a click that comes at once is not missed.
        // The model hears of the key only after the click has arrived; comparing earlier would
        // find the window not yet changed.
        Press(action.control == kCopy ? Qt::Key_C : Qt::Key_D, Qt::AltModifier);
        if (!QTest::qWaitFor([&] { return !clicked.isEmpty(); }, 2000)) {
            return Mismatch{Name(action.control), QStringLiteral("its access key clicked nothing")};
        }
        model.AccessKey(action.control);
        break;
    }
    // No call to the model: colours, texts, focus and clipboard have to be the same after the
    // About window as before it.
    case Kind::About:
        if (auto failed = About(action.how, action.number)) {
            return failed;
        }
        break;
    case Kind::Switch: {
        // A second top-level window of this process plays the other program. It is still shown
        // while the main window is made active again and goes away at the end of this block. The
        // model is not told, so the focus has to return to where it was.
        QWidget other;
        other.setWindowTitle(QStringLiteral("another program"));
        other.resize(200, 100);
        other.show();
        if (!QTest::qWaitForWindowActive(&other)) {
            return Mismatch{QStringLiteral("switching"),
                            QStringLiteral("the other window never became active")};
        }
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get())) {
            return Mismatch{QStringLiteral("switching"),
                            QStringLiteral("the main window never became active again")};
        }
        break;
    }
    }
    // Reached by actions that were carried out in full; skipped and failed ones have returned
    // before.
    ++performed[static_cast<std::size_t>(action.kind)];
    return std::nullopt;
}

// QColor writes its hexadecimal digits in lower case, whereas the codes in the window are in
// capitals.
QString ColourName(const QColor& colour) { return colour.name(QColor::HexRgb).toUpper(); }

// Every list's 141 entries, once on a fresh window; they never change.
std::vector<Mismatch> Driver::CompareEntries() const {
    std::vector<Mismatch> found;
    for (int a = 0; a < kAttributes; ++a) {
        const auto* combo = Find<QComboBox>(kFirstList + a);
        for (int position = 0; position < kEntries; ++position) {
            const QString entry = combo->itemText(position);
            if (entry != EntryText(a, position)) {
                // All entries of one list share a subject, so Shrink() would treat them as one
                // failure; the position is in the detail.
                found.push_back({Name(kFirstList + a) + QStringLiteral(" entries"),
                                 QStringLiteral("%1 entry %2: expected %3, the window has %4")
                                     .arg(Name(kFirstList + a))
                                     .arg(position)
                                     .arg(Quoted(EntryText(a, position)), Quoted(entry))});
            }
        }
    }
    return found;
}

// Collects every difference instead of stopping at the first. Besides window against model, it
// compares parts of the window with each other, which would show an error that the window's value
// and the model's had in common.
std::vector<Mismatch> Driver::Compare(const WindowModel& model) const {
    std::vector<Mismatch> found;
    const auto expect = [&](bool same, const QString& subject, const QString& wanted,
                            const QString& seen) {
        if (!same) {
            found.push_back(
                {subject,
                 QStringLiteral("%1: expected %2, the window has %3").arg(subject, wanted, seen)});
        }
    };

    const QWidget* focused = QApplication::focusWidget();
    expect(focused == Find(model.Focus()), QStringLiteral("focus"), Name(model.Focus()),
           focused == nullptr ? QStringLiteral("none") : focused->objectName());

    for (int box = 0; box < kBoxes; ++box) {
        const QString text = Find<QLineEdit>(box)->text();
        expect(text == model.FieldText(box), Name(box) + QStringLiteral(" text"),
               Quoted(model.FieldText(box)), Quoted(text));
    }

    std::array<QString, kAttributes> labels;
    std::array<QColor, kAttributes> labelColours;
    for (int a = 0; a < kAttributes; ++a) {
        const QString name = QString::fromLatin1(ValueLabelName(a).data());
        labels[a] = Find<QLabel>(ValueLabelName(a))->text();
        // Built from the label's own text, so the later checks of the preview against the labels
        // do not lean on the model.
        labelColours[a] = QColor(QLatin1Char('#') + labels[a]);
        expect(labels[a] == model.ValueLabel(a), name, model.ValueLabel(a), labels[a]);

        const int list = kFirstList + a;
        const auto* combo = Find<QComboBox>(list);
        expect(combo->count() == kEntries, Name(list) + QStringLiteral(" entries"),
               QString::number(kEntries), QString::number(combo->count()));
        expect(combo->currentIndex() == model.ListIndex(a), Name(list) + QStringLiteral(" index"),
               QString::number(model.ListIndex(a)), QString::number(combo->currentIndex()));
        expect(combo->currentText() == model.ListText(a), Name(list) + QStringLiteral(" field"),
               Quoted(model.ListText(a)), Quoted(combo->currentText()));
    }

    for (const PreviewLabel& preview : kPreviewLabels) {
        const auto* label = Find<QLabel>(preview.name);
        const QString name = QString::fromLatin1(preview.name.data());
        const QColor back = label->palette().color(label->backgroundRole());
        const QColor text = label->palette().color(label->foregroundRole());
        // The colours below are read from the palette. They are what is painted only if the label
        // fills its background and no style sheet overrides it, so that is checked first.
        expect(label->autoFillBackground() && label->styleSheet().isEmpty(),
               name + QStringLiteral(" painting"), QStringLiteral("its palette filling it"),
               QStringLiteral("autoFillBackground %1, style sheet %2")
                   .arg(label->autoFillBackground())
                   .arg(Quoted(label->styleSheet())));
        // Attribute 0 is the background shared by all preview labels, while the text colour comes
        // from the attribute each label names.
        expect(back == model.Colour(0), name + QStringLiteral(" back colour"),
               ColourName(model.Colour(0)), ColourName(back));
        expect(text == model.Colour(preview.textFrom), name + QStringLiteral(" text colour"),
               ColourName(model.Colour(preview.textFrom)), ColourName(text));
        // The window against itself: the preview shows what the value labels say.
        expect(back == labelColours[0], name + QStringLiteral(" back colour against lblBGCOLOR1"),
               labels[0], ColourName(back));
        expect(text == labelColours[static_cast<std::size_t>(preview.textFrom)],
               name + QStringLiteral(" text colour against its value label"),
               labels[static_cast<std::size_t>(preview.textFrom)], ColourName(text));
    }

    // Each box that holds what its attribute took reads as its part of the code.
    for (int box = 0; box < kBoxes; ++box) {
        const Reading reading = ReadComponentText(Find<QLineEdit>(box)->text());
        // Three boxes belong to an attribute and two digits of its code to a box. Box 7 is
        // attribute 7 / 3 = 2 and component 7 % 3 = 1, so with "12AB34" in the label its part is
        // "AB".
        const QString part = labels[static_cast<std::size_t>(box / 3)].mid(2 * (box % 3), 2);
        // Other readings are passed over: a rejected text stands for no value, and one to be
        // replaced is not yet in its final form.
        if (reading.kind == Reading::Kind::AsTyped) {
            // Pads to two digits, as the label does: 7 becomes "07" and 171 becomes "AB".
            const QString wanted =
                QStringLiteral("%1").arg(reading.value, 2, 16, QLatin1Char('0')).toUpper();
            // The focused box may hold a text that has been typed but not yet applied, so it may
            // differ from its label.
            const bool typedSinceApplied = Find<QLineEdit>(box) == focused;
            expect(typedSinceApplied || part == wanted,
                   Name(box) + QStringLiteral(" against its value label"), wanted, part);
        }
    }

    const QString clipboard = QGuiApplication::clipboard()->text();
    expect(clipboard == model.Clipboard(), QStringLiteral("clipboard"), Quoted(model.Clipboard()),
           Quoted(clipboard));
    if (model.Clipboard() == model.Tag()) {
        // Right after a copy: the tag carries what the value labels show.
        static const QRegularExpression tag(QStringLiteral(
            R"re(^<BODY BGCOLOR="#([0-9A-F]{6})" TEXT="#([0-9A-F]{6})" LINK="#([0-9A-F]{6})" ALINK="#([0-9A-F]{6})" VLINK="#([0-9A-F]{6})">$)re"));
        // Taken from the real clipboard, so the five codes are compared with the labels as the
        // window shows them.
        const QRegularExpressionMatch match = tag.match(clipboard);
        expect(match.hasMatch(), QStringLiteral("copied tag's form"),
               QStringLiteral("a tag of five codes"), Quoted(clipboard));
        // The captures are read only if the tag had the right form; otherwise the mismatch above
        // says enough. Capture 0 is the whole tag, hence the shift by one.
        for (int a = 0; match.hasMatch() && a < kAttributes; ++a) {
            expect(match.captured(a + 1) == labels[static_cast<std::size_t>(a)],
                   QStringLiteral("copied code against ") +
                       QString::fromLatin1(ValueLabelName(a).data()),
                   labels[static_cast<std::size_t>(a)], match.captured(a + 1));
        }
    }
    return found;
}

// --- running, replaying and shrinking --------------------------------------

struct Outcome {
    int failedAt = -1;  // index of the action after which the window differed; -1 passed
    // Filled while failedAt is still -1 if the window was already wrong at start-up, so Failed()
    // has to look at both.
    std::vector<Mismatch> mismatches;
    bool Failed() const { return failedAt >= 0 || !mismatches.empty(); }
    QString Subject() const { return mismatches.empty() ? QString() : mismatches.front().subject; }
};

// Runs `actions` on a fresh window; with `random`, first makes up `length`
// actions as it goes, appending them to `actions`.
Outcome Run(std::vector<Action>& actions, Random* random = nullptr, int length = 0) {
    Driver driver;
    WindowModel model(kOtherProgramsText);
    Outcome outcome;
    if (!driver.Active()) {
        outcome.mismatches.push_back(
            {QStringLiteral("start-up"), QStringLiteral("the window never became active")});
        return outcome;
    }
    // The entries are checked here once, and the state before any action is compared as well, so a
    // wrong start is not blamed on the first action.
    outcome.mismatches = driver.CompareEntries();
    for (Mismatch& mismatch : driver.Compare(model)) {
        outcome.mismatches.push_back(std::move(mismatch));
    }
    if (!outcome.mismatches.empty()) {
        return outcome;  // at start-up, before any action
    }
    // When actions are made up, the vector has to come in empty: action i is the one just
    // appended, and the loop runs it by that index.
    const std::size_t count = random != nullptr ? static_cast<std::size_t>(length) : actions.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (random != nullptr) {
            // Chosen one at a time, because what makes sense next depends on the focus and texts
            // that the earlier actions left in the model.
            actions.push_back(NextAction(*random, model));
        }
        if (auto failed = driver.Do(actions[i], model)) {
            // The action broke off halfway and the model was not told of it, so a full comparison
            // would add mismatches that only follow from this one.
            outcome.mismatches.push_back(*failed);
        } else {
            outcome.mismatches = driver.Compare(model);
        }
        if (!outcome.mismatches.empty()) {
            outcome.failedAt = static_cast<int>(i);
            return outcome;
        }
    }
    return outcome;
}

// The shortest sequence found that still fails on the same subject: chunks
// of actions are left out, then long texts are cut, each candidate replayed
// on a fresh window.
std::vector<Action> Shrink(std::vector<Action> actions, const QString& subject, Outcome& last,
                           int& replays) {
    // Replays a candidate and, if it fails in the same way, makes it the current sequence. `last`
    // is replaced along with it, so the mismatches in the report belong to the shortened sequence.
    const auto stillFails = [&](std::vector<Action> candidate) {
        ++replays;
        Outcome outcome = Run(candidate);
        // A candidate that fails on another subject is refused; otherwise shrinking could wander
        // off to a different failure.
        if (!outcome.Failed() || outcome.Subject() != subject) {
            return false;
        }
        // Whatever follows the failing action is not needed: a failure at index 2 keeps three
        // actions.
        candidate.erase(candidate.begin() + outcome.failedAt + 1, candidate.end());
        actions = std::move(candidate);
        last = std::move(outcome);
        return true;
    };

    // Starts with half of the sequence and halves the chunk down to single actions: for 10 actions
    // the sizes are 5, 2 and 1. Large pieces go early, which saves replays, each of which costs a
    // new window.
    for (std::size_t chunk = std::max<std::size_t>(actions.size() / 2, 1); chunk >= 1; chunk /= 2) {
        bool removedAny = true;
        // Goes over the sequence again at the same size until a whole pass removes nothing, since
        // an action may become dispensable once a later one is gone.
        while (removedAny) {
            removedAny = false;
            for (std::size_t from = 0; from < actions.size();) {
                std::vector<Action> candidate = actions;
                candidate.erase(candidate.begin() + static_cast<std::ptrdiff_t>(from),
                                candidate.begin() + static_cast<std::ptrdiff_t>(
                                                        std::min(from + chunk, candidate.size())));
                // After a success `from` stays where it is, because the following actions have
                // moved up to that place. An empty candidate is not tried, as it would leave
                // nothing to replay.
                if (!candidate.empty() && stillFails(std::move(candidate))) {
                    removedAny = true;
                } else {
                    from += chunk;
                }
            }
        }
        if (chunk == 1) {
            break;
        }
    }

    for (std::size_t i = 0; i < actions.size(); ++i) {
        bool cut = true;
        // The index is checked again each time round, since a successful replay may have cut the
        // end of the sequence. Texts of eight characters or fewer are short enough to read and
        // stay as they are.
        while (cut && i < actions.size() && actions[i].text.size() > 8) {
            const QString text = actions[i].text;
            const qsizetype half = text.size() / 2;
            cut = false;
            // Tries the first half, the second half and the middle: for 20 characters these are 0
            // to 9, 10 to 19 and 5 to 14. The middle catches a failure that hangs on characters
            // around the cut.
            for (const QString& shorter :
                 {text.left(half), text.right(half), text.mid(half / 2, half)}) {
                std::vector<Action> candidate = actions;
                candidate[i].text = shorter;
                if (stillFails(std::move(candidate))) {
                    cut = true;
                    break;
                }
            }
        }
    }
    return actions;
}

// An unset variable and one that is not a whole number both give nothing, so the caller's default
// applies: a length of "abc" runs 100 actions.
std::optional<long long> EnvNumber(const char* name) {
    bool ok = false;
    const long long value = qEnvironmentVariable(name).toLongLong(&ok);
    return ok ? std::optional<long long>(value) : std::nullopt;
}

}  // namespace

class FrmMainModelTest : public QObject {
    Q_OBJECT

private slots:
    // Declared first and so run first: the model's reading is known to hold before it is used to
    // judge the window.
    void modelReadsTexts_data();
    void modelReadsTexts();
    void randomSequencesMatchTheModel();
};

// The model's own reading, against the worked cases of the rule, so that a
// slip in the model is not taken for one in the window.
void FrmMainModelTest::modelReadsTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("value");
    // Carried as plain int, which a test column can hold without the enumeration being registered
    // as a type.
    const int asTyped = int(Reading::Kind::AsTyped);
    const int replaced = int(Reading::Kind::Replaced);
    const int rejected = int(Reading::Kind::Rejected);
    const struct {
        const char* text;
        int kind;
        // Compared for rejected texts too, for which the reading has to carry 0. A half is rounded
        // up, so "25e-1", which is 2.5, gives 3. The limit applies after rounding: "2.555E2" is
        // 255.5, rounds to 256 and is held to 255.
        int value;
    } rows[] = {
        {"007", asTyped, 7},
        {"255", asTyped, 255},
        {"256", replaced, 255},
        {"300", replaced, 255},
        {" 64 ", replaced, 64},
        {"-5", replaced, 0},
        {"12.5", replaced, 13},
        {"12.49", replaced, 12},
        {"1e2", replaced, 100},
        {"1e999", replaced, 255},
        {"1e-999", replaced, 0},
        {"254.5", replaced, 255},
        {"-0.5", replaced, 0},
        {"0.5", replaced, 1},
        {".5", replaced, 1},
        {"5.", replaced, 5},
        {"00.5e1", replaced, 5},
        {"2.555E2", replaced, 256 - 1},
        {"25e-1", replaced, 3},
        {"0.0000256e7", replaced, 255},
        {"0.0000254e7", replaced, 254},
        {"", rejected, 0},
        {" ", rejected, 0},
        {"abc", rejected, 0},
        {"12abc", rejected, 0},
        {"0x1F", rejected, 0},
        {"1,000", rejected, 0},
        {"2 55", rejected, 0},
        {"inf", rejected, 0},
        {"nan", rejected, 0},
        {"1e", rejected, 0},
        {".", rejected, 0},
        {"+", rejected, 0},
        {"- 5", rejected, 0},
        {"١٢", rejected, 0},
    };
    for (const auto& row : rows) {
        // The text itself serves as the row's tag; the empty one gets a visible name.
        QTest::newRow(row.text[0] == '\0' ? "(empty)" : row.text)
            << QString::fromUtf8(row.text) << row.kind << row.value;
    }
    // Zeros in front do not count as a change, so even this text is taken as typed.
    QTest::newRow("a million leading zeros")
        << QString(1'000'000, QLatin1Char('0')) + QStringLiteral("42") << asTyped << 42;
    // A one with 100,000 zeros is far beyond the range of a double, although the value of the
    // whole text is 1. Reading the mantissa and the exponent apart and multiplying them would not
    // give the expected result.
    QTest::newRow("a long way below one")
        << QStringLiteral("1") + QString(100'000, QLatin1Char('0')) + QStringLiteral("e-100000")
        << replaced << 1;
}

void FrmMainModelTest::modelReadsTexts() {
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(int, value);
    const Reading reading = ReadComponentText(text);
    QCOMPARE(int(reading.kind), kind);
    QCOMPARE(reading.value, value);
}

// Stops at the first failing sequence, shortens it and reports it; if none fails, it logs how much
// was run.
void FrmMainModelTest::randomSequencesMatchTheModel() {
    const std::uint64_t seed = EnvNumber("HUEWRIGHT_MODEL_SEED").has_value()
                                   ? static_cast<std::uint64_t>(*EnvNumber("HUEWRIGHT_MODEL_SEED"))
                                   : std::random_device{}() % 1'000'000'000u;
    const long long sequences = EnvNumber("HUEWRIGHT_MODEL_SEQUENCES").value_or(40);
    const int length = static_cast<int>(EnvNumber("HUEWRIGHT_MODEL_LENGTH").value_or(100));
    const std::optional<long long> seconds = EnvNumber("HUEWRIGHT_MODEL_SECONDS");
    const std::optional<long long> actionBudget = EnvNumber("HUEWRIGHT_MODEL_ACTIONS");
    // With a limit on time or actions the number of sequences no longer counts.
    const bool open = seconds.has_value() || actionBudget.has_value();
    // Logged before anything runs, so the seed is in the output even if the run breaks off.
    qInfo("seed %llu; %s; %d actions a sequence", static_cast<unsigned long long>(seed),
          open ? qPrintable(QStringLiteral("running for %1 s / %2 actions")
                                .arg(seconds ? QString::number(*seconds) : QStringLiteral("any"),
                                     actionBudget ? QString::number(*actionBudget)
                                                  : QStringLiteral("any")))
               : qPrintable(QStringLiteral("%1 sequences").arg(sequences)),
          length);

    QElapsedTimer clock;
    clock.start();
    long long ran = 0;
    long long actionsRun = 0;
    for (long long i = 0;; ++i) {
        // If both limits are set, the first one reached ends the run. They are looked at between
        // sequences, so the last sequence is finished even when it goes past the limit.
        if (open ? ((seconds && clock.elapsed() >= *seconds * 1000) ||
                    (actionBudget && actionsRun >= *actionBudget))
                 : i >= sequences) {
            break;
        }
        const std::uint64_t sequenceSeed = seed + static_cast<std::uint64_t>(i);
        Random random(sequenceSeed);
        std::vector<Action> actions;
        Outcome outcome = Run(actions, &random, length);
        ++ran;
        // A failure at index 4 means that five actions ran; a failure at start-up, with failedAt
        // at -1, adds none.
        actionsRun += outcome.Failed() ? outcome.failedAt + 1 : length;
        if (!outcome.Failed()) {
            continue;
        }

        const std::size_t found =
            outcome.failedAt < 0 ? 0 : static_cast<std::size_t>(outcome.failedAt + 1);
        actions.erase(actions.begin() + static_cast<std::ptrdiff_t>(found), actions.end());
        int replays = 0;
        // A failure at start-up has no actions to leave out and is reported as it is.
        if (!actions.empty()) {
            // Subject() returns a copy, so the target stays fixed while Shrink() overwrites the
            // outcome with that of each shorter sequence.
            actions = Shrink(actions, outcome.Subject(), outcome, replays);
        }
        // The seed and the length bring back the sequence as it was generated, not the shortened
        // one, which is spelled out in the steps below. The first arg() fills both places marked
        // %1.
        QString report =
            QStringLiteral(
                "The window differs from the model in sequence seed %1 "
                "(HUEWRIGHT_MODEL_SEED=%1 HUEWRIGHT_MODEL_SEQUENCES=1 HUEWRIGHT_MODEL_LENGTH=%2 "
                "replays it).\nShortest sequence found (%3 of %4 actions, %5 replays), from a "
                "fresh window:\n")
                .arg(sequenceSeed)
                .arg(length)
                .arg(actions.size())
                .arg(found)
                .arg(replays);
        if (actions.empty()) {
            report += QStringLiteral("  (none: right after start-up)\n");
        }
        for (std::size_t k = 0; k < actions.size(); ++k) {
            report += QStringLiteral("  %1. %2\n").arg(k + 1).arg(Describe(actions[k]));
        }
        report += QStringLiteral("Then:\n");
        // After shrinking these are the differences seen in the last successful replay, so they
        // fit the steps printed above.
        for (const Mismatch& mismatch : outcome.mismatches) {
            report += QStringLiteral("  %1\n").arg(mismatch.detail);
        }
        // QFAIL leaves the function, so the summary below is logged only when no sequence failed,
        // and its counts contain no replays made while shrinking.
        QFAIL(qPrintable(report));
    }
    QStringList kinds;
    for (std::size_t k = 0; k < performed.size(); ++k) {
        kinds << QStringLiteral("%1 %2").arg(QLatin1String(kKindNames[k])).arg(performed[k]);
    }
    // The total includes actions that were skipped, so the counts by kind may add up to less.
    qInfo("%lld sequences, %lld actions (carried out: %s), %lld ms; every state matched the model",
          ran, actionsRun, qPrintable(kinds.join(QStringLiteral(", "))),
          static_cast<long long>(clock.elapsed()));
}

QTEST_MAIN(FrmMainModelTest)
#include "frm_main_model_test.moc"
