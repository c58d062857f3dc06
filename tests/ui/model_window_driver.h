/*
 * Keeps a real FrmMain and a WindowModel in step: Driver::Do sends the window real key and mouse
 * events, or calls its widgets directly, and then tells the model what should have come of it.
 * Compare reads the widgets and the clipboard back and lists the differences, while CompareEntries
 * checks the lists' contents. Active() must be true before anything is sent, and Compare has to
 * follow each Do, because Do takes the current focus from the model and not from the window. The
 * clipboard and the counts in performed outlive a Driver.
 */
#pragma once

// The model test's driver: the real main window, acted on as a user would,
// and compared with the model after every action.

#include "modal_about.h"
#include "model_actions.h"
#include "ui/windows/f1_help.h"
#include "ui/windows/frm_about.h"
#include "ui/windows/frm_main.h"

namespace huewright::model_test {

using namespace huewright::model;

// Run starts the model with this same text, so the clipboard already agrees before the first
// action.
inline const QString kOtherProgramsText = QStringLiteral("offered by another program");
// Ignores requests for help, so that the window under test opens nothing through F1Help.
class NoHelp final : public F1Help {
public:
    void Open(const QString&, int) override {}
};

// How many actions of each kind were carried out (not skipped), for the
// summary line.
std::array<long long, 11> performed{};
// In the order of Action::Kind, whose values also index performed. A new kind needs its name here
// in the same place and one more counter there, or the increment in Do runs past the array.
constexpr const char* kKindNames[] = {"focus", "type",  "choose",     "step",  "drop-down", "tab",
                                      "enter", "click", "access key", "about", "switch"};

// Shrink accepts a shorter sequence only if its first mismatch has the same subject. The subject
// must therefore name the thing that differs and stay the same between replays; values that vary
// belong in the detail.
struct Mismatch {
    QString subject;
    QString detail;
};

class Driver {
public:
    Driver() {
        // The clipboard belongs to the whole process and may still hold what an earlier Driver
        // left, so it is reset before the window exists.
        QGuiApplication::clipboard()->setText(kOtherProgramsText);
        window = std::make_unique<FrmMain>(std::make_unique<NoHelp>());
        window->show();
        // A failed wait is only recorded here; Run turns it into a start-up mismatch.
        active = QTest::qWaitForWindowActive(window.get());
    }

    bool Active() const { return active; }

    // Carries out the action on the window and the model alike. Actions that
    // make no sense where the focus is (typing on a button) are skipped by
    // both, so that any subsequence of a sequence can be replayed.
    std::optional<Mismatch> Do(const Action& action, WindowModel& model);
    std::vector<Mismatch> Compare(const WindowModel& model) const;
    std::vector<Mismatch> CompareEntries() const;

private:
    // Looks the control up by its object name and gives null when there is none. Most callers use
    // the result unchecked, so ControlName and the window's object names must agree.
    template <typename Control = QWidget>
    Control* Find(int control) const {
        return window->findChild<Control*>(Name(control));
    }
    // For widgets without a control number, such as the labels. The length is passed on because a
    // string_view need not end in a null character.
    template <typename Control>
    Control* Find(std::string_view name) const {
        return window->findChild<Control*>(
            QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    }
    QAction& AboutItem() const { return *window->findChild<QAction*>(QStringLiteral("mnuAbout")); }
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The key enters at the window, so Qt itself hands it to the focused widget or to a
        // matching shortcut. The handle exists only once the window has been created, which show()
        // in the constructor sees to.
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

inline void Driver::Type(const QString& text) {
    for (const QChar c : text) {
        // Printable ASCII from 0x21 to 0x7E, which QTest can turn into a key by itself; the space
        // has its own branch.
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

inline std::optional<Mismatch> Driver::DropDown(int steps) {
    Press(Qt::Key_Down, Qt::AltModifier);
    // The keys that follow must reach the drop-down, so nothing is sent before it is up.
    if (!QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; })) {
        return Mismatch{QStringLiteral("drop-down"),
                        QStringLiteral("Alt+Down opened no drop-down")};
    }
    for (int i = 0; i < std::abs(steps); ++i) {
        // Goes to whatever has the focus while the drop-down is open, not to the main window as
        // Press would. With steps at 0 only the Return is sent, which takes the entry already
        // highlighted.
        QTest::keyClick(QApplication::focusWidget(), steps < 0 ? Qt::Key_Up : Qt::Key_Down);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    if (!QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; })) {
        return Mismatch{QStringLiteral("drop-down"),
                        QStringLiteral("Return left the drop-down open")};
    }
    return std::nullopt;
}

// The numbers are those of Action's how and number for Kind::About. The model is not told of any
// of this, so whatever the About window changes in the main window shows up in the next Compare.
inline std::optional<Mismatch> Driver::About(int opening, int closing) {
    bool closed = false;
    // Only defined here: WithModalAbout calls it after its polling has started, since opening may
    // not return until the window has closed.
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
        // If the 7 or the click on cmdDefault got through, the main window would change while the
        // model does not, and the next Compare would report it.
        QTest::keyClick(window->windowHandle(), Qt::Key_7);
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                          reset->mapTo(window.get(), reset->rect().center()));
        // Closing may delete the window. The guard then turns null, so the wait below does not
        // touch a dead object.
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
        closed = QTest::qWaitFor([&] { return guard == nullptr || !guard->isVisible(); }, 2000);
    });
    if (!found) {
        return Mismatch{QStringLiteral("About window"),
                        QStringLiteral("no modal About window opened")};
    }
    // closed also stays false when the About window came but never became active, because
    // WithModalAbout then closes it without running the function above.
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

// Gives nullopt both for an action carried out and for one skipped. Skips are decided before the
// window, the clipboard or the model is touched, and a failure returns before the model is moved.
// Each branch must change the model exactly as it changed the window, or every later Compare is
// off.
inline std::optional<Mismatch> Driver::Do(const Action& action, WindowModel& model) {
    using Kind = Action::Kind;
    const int focus = model.Focus();
    const bool field = IsBox(focus) || IsList(focus);
    // Null unless a list has the focus; Choose, Step and DropDown take that as their sign to skip.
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
            // QTest delivers the click to the very widget it is given, and in an editable list the
            // text part is a widget of its own.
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
        // EditField takes the field's whole new text, so appending and deleting are worked out
        // from the text before the keys: "12" with "5" typed at the end becomes "125".
        const QString before = model.FieldText(focus);
        switch (action.how) {
        case 0:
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
            // chopped() must not be given more than the length. Four Backspaces on "12" chop two
            // characters, and the other two presses find nothing to delete.
            model.EditField(before.chopped(std::min<qsizetype>(action.number, before.size())));
            break;
        default:
            if (action.text.isEmpty()) {
                return std::nullopt;
            }
            QGuiApplication::clipboard()->setText(action.text);
            // The paste replaces what the clipboard held, and Compare checks the clipboard after
            // every action, so the model has to learn of it as well.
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
            // Even values of how are Down and PageDown, odd ones Up and PageUp. A page key is
            // expected to move a closed list by one entry, just as an arrow does.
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
        // The highlight stops at the ends of the list: with 141 entries, five steps down from
        // index 139 end at 140, not 144.
        model.ChooseEntry(std::clamp(index + action.number, 0, kEntries - 1));
        break;
    }
    case Kind::Tab:
        if (action.how == 0) {
            Press(Qt::Key_Tab);
        } else {
            // Qt reports Shift+Tab as a key of its own, Key_Backtab, with Shift still set.
            Press(Qt::Key_Backtab, Qt::ShiftModifier);
        }
        model.Tab(action.how == 1);
        break;
    case Kind::Enter:
        // In a field, Space would be typed as text instead of pressing anything, and on kQuit none
        // of the three keys is sent.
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
        Press(action.control == kCopy ? Qt::Key_C : Qt::Key_D, Qt::AltModifier);
        if (!QTest::qWaitFor([&] { return !clicked.isEmpty(); }, 2000)) {
            return Mismatch{Name(action.control), QStringLiteral("its access key clicked nothing")};
        }
        model.AccessKey(action.control);
        break;
    }
    case Kind::About:
        if (auto failed = About(action.how, action.number)) {
            return failed;
        }
        break;
    case Kind::Switch: {
        // Lives until the end of this block, so it goes away only after the main window is active
        // again. The model is not told: switching away and back is expected to change nothing it
        // tracks.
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
    // Skipped and failed actions have returned by now, so only completed ones count. Replays made
    // by Shrink pass through here and count as well.
    ++performed[static_cast<std::size_t>(action.kind)];
    return std::nullopt;
}

inline QString ColourName(const QColor& colour) { return colour.name(QColor::HexRgb).toUpper(); }

// Every list's 141 entries, once on a fresh window; they never change.
inline std::vector<Mismatch> Driver::CompareEntries() const {
    std::vector<Mismatch> found;
    for (int a = 0; a < kAttributes; ++a) {
        const auto* combo = Find<QComboBox>(kFirstList + a);
        for (int position = 0; position < kEntries; ++position) {
            // A position past the end reads as an empty text, so a list that is too short gives
            // mismatches and no crash. Surplus entries go unseen here; Compare's check of count()
            // finds those.
            const QString entry = combo->itemText(position);
            if (entry != EntryText(a, position)) {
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

inline std::vector<Mismatch> Driver::Compare(const WindowModel& model) const {
    std::vector<Mismatch> found;
    // Collects differences instead of stopping at the first. The order of the checks still
    // matters, since the first one found becomes the Outcome's subject. The three-text arg() fills
    // all places in one pass, so a "%1" inside a field's text is left alone.
    const auto expect = [&](bool same, const QString& subject, const QString& wanted,
                            const QString& seen) {
        if (!same) {
            found.push_back(
                {subject,
                 QStringLiteral("%1: expected %2, the window has %3").arg(subject, wanted, seen)});
        }
    };

    const QWidget* focused = QApplication::focusWidget();
    // An editable list's line edit passes its focus on to the list, so the list itself is what is
    // expected here, even after a click into its text.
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
        // Kept for the checks of the window against itself further down. A label that is no valid
        // colour code gives an invalid QColor, which then matches no preview colour.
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
        // The palette colours read above say what is on screen only if the label fills its
        // background from the palette and no style sheet overrides it, so that is checked too.
        expect(label->autoFillBackground() && label->styleSheet().isEmpty(),
               name + QStringLiteral(" painting"), QStringLiteral("its palette filling it"),
               QStringLiteral("autoFillBackground %1, style sheet %2")
                   .arg(label->autoFillBackground())
                   .arg(Quoted(label->styleSheet())));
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
        // Three boxes share one six-digit code, two digits each: box 7 belongs to attribute 2 and
        // is its second part, so mid(2, 2) is taken.
        const QString part = labels[static_cast<std::size_t>(box / 3)].mid(2 * (box % 3), 2);
        if (reading.kind == Reading::Kind::AsTyped) {
            // Two upper-case hex digits, padded with a zero, as in the label: 10 becomes "0A" and
            // 255 becomes "FF".
            const QString wanted =
                QStringLiteral("%1").arg(reading.value, 2, 16, QLatin1Char('0')).toUpper();
            // The focused box is let off, as its text may be newer than the value last applied.
            const bool typedSinceApplied = Find<QLineEdit>(box) == focused;
            expect(typedSinceApplied || part == wanted,
                   Name(box) + QStringLiteral(" against its value label"), wanted, part);
        }
    }

    const QString clipboard = QGuiApplication::clipboard()->text();
    expect(clipboard == model.Clipboard(), QStringLiteral("clipboard"), Quoted(model.Clipboard()),
           Quoted(clipboard));
    // False again as soon as a colour changes or something else is put on the clipboard, since the
    // tag is the model's current one.
    if (model.Clipboard() == model.Tag()) {
        // Right after a copy: the tag carries what the value labels show.
        static const QRegularExpression tag(QStringLiteral(
            R"re(^<BODY BGCOLOR="#([0-9A-F]{6})" TEXT="#([0-9A-F]{6})" LINK="#([0-9A-F]{6})" ALINK="#([0-9A-F]{6})" VLINK="#([0-9A-F]{6})">$)re"));
        const QRegularExpressionMatch match = tag.match(clipboard);
        expect(match.hasMatch(), QStringLiteral("copied tag's form"),
               QStringLiteral("a tag of five codes"), Quoted(clipboard));
        // Without a match the loop does not run, so a malformed tag is reported once and not again
        // for each code. Group 0 is the whole match, hence a + 1; the groups stand in the order of
        // the attributes.
        for (int a = 0; match.hasMatch() && a < kAttributes; ++a) {
            expect(match.captured(a + 1) == labels[static_cast<std::size_t>(a)],
                   QStringLiteral("copied code against ") +
                       QString::fromLatin1(ValueLabelName(a).data()),
                   labels[static_cast<std::size_t>(a)], match.captured(a + 1));
        }
    }
    return found;
}

}  // namespace huewright::model_test
