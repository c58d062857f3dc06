/*
 * Simulates in plain data how the colour window answers typing, list choices, focus moves and
 * button presses. A box keeps the text it shows, the text last accepted and a number; a list keeps
 * a position and the text in its field. Editing changes only the shown text, and Apply turns that
 * text into colours when focus moves to another control, on Enter or on an access key. The value
 * labels, the preview colours and the copied tag are computed from the numbers, so text not yet
 * applied does not reach them. Boxes are numbered attribute * 3 + component, lists kFirstList +
 * attribute.
 */
#include "window_model.h"

#include <QColor>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "core/body_attribute.h"

namespace huewright::model {

namespace {

// clang-format off
constexpr std::array<std::string_view, kControls> kControlNames{
    "txtBGRed",     "txtBGGreen",     "txtBGBlue",          //
    "txtTEXTRed",   "txtTEXTGreen",   "txtTEXTBlue",        //
    "txtLINKRed",   "txtLINKGreen",   "txtLINKBlue",        //
    "txtALINKRed",  "txtALINKGreen",  "txtALINKBlue",       //
    "txtVLINKRed",  "txtVLINKGreen",  "txtVLINKBlue",       //
    "NSCOLORSCombo", "NSTEXTCOLORSCombo", "NSLINKCOLORSCombo", "NSALINKCOLORSCombo",
    "NSVLINKCOLORSCombo",                                   //
    "cmdCopy",      "cmdDefault",     "cmdQuit",
};
// clang-format on

constexpr std::array<std::string_view, kAttributes> kValueLabels{
    "lblBGCOLOR1", "lblTEXT1", "lblLINK1", "lblALINK1", "lblVLINK1"};
constexpr std::array<std::string_view, kAttributes> kKeywords{"BGCOLOR", "TEXT", "LINK", "ALINK",
                                                              "VLINK"};

// The keyboard order: the boxes row by row, the three buttons, the lists.
// clang-format off
constexpr std::array<int, kControls> kTabOrder{
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
    kCopy, kDefault, kQuit, 15, 16, 17, 18, 19};
// clang-format on

// The defaults are the core's: the model checks the window's rules, not the
// choice of colours.
std::array<int, 3> DefaultRgb(int attribute) {
    // The attribute number is cast straight to the core's enum, so both must keep the same order.
    const Rgb rgb = DefaultColour(static_cast<BodyAttribute>(attribute));
    return {rgb.red, rgb.green, rgb.blue};
}

// Positions 1..140 of every list, as the lists show them, from the toolkit's
// own list of the web's colour keywords (QColor::colorNames(), sorted), not
// from the program's table. The lists differ from it in known ways, each
// written down here once:
// - no "transparent" or "rebeccapurple", which came after the lists;
// - gray spelt "gray", but for "Lightgrey", which the lists spell so alone;
// - each name capitalised, and "CadetBlue" with a capital B;
// - the sixteen colours of HTML 4 marked " *";
// - two names misspelt, as the lists have them: "Springreen", "Steelbue".
const std::vector<QString>& Names() {
    static const std::vector<QString> names = [] {
        const QStringList html4{"aqua",   "black",  "blue",  "fuchsia", "gray",   "green",
                                "lime",   "maroon", "navy",  "olive",   "purple", "red",
                                "silver", "teal",   "white", "yellow"};
        const QHash<QString, QString> spelt{
            {"cadetblue", "CadetBlue"}, {"springgreen", "Springreen"}, {"steelblue", "Steelbue"}};
        std::vector<QString> rows;
        for (const QString& keyword : QColor::colorNames()) {
            // Of the two light greys the one spelt with an e stays, and it sorts after
            // "lightgreen"; keeping the other would put the entry one place too early.
            if (keyword == u"transparent" || keyword == u"rebeccapurple" ||
                keyword == u"lightgray" || (keyword.contains(u"grey") && keyword != u"lightgrey")) {
                continue;
            }
            // Only the first letter is raised, so "darkblue" becomes "Darkblue"; names that need
            // more than that come from the spelt table.
            QString name = spelt.value(keyword, keyword.left(1).toUpper() + keyword.mid(1));
            if (html4.contains(keyword)) {
                name += QStringLiteral(" *");
            }
            rows.push_back(name);
        }
        // A position is a plain index into these rows, so one keyword more or fewer would silently
        // shift every entry after it. The run stops here instead.
        if (rows.size() != 140) {
            qFatal("%d colour keywords left of the toolkit's list, not 140", int(rows.size()));
        }
        return rows;
    }();
    return names;
}
// Third after "Aliceblue" and "Antiquewhite". ApplyList treats this entry differently: its red box
// reads "00" rather than "0".
constexpr int kAquaPosition = 3;

QString Latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// The colour of list position 1..140, from the toolkit's own table of the
// web's colour keywords.
std::array<int, 3> NamedRgb(int position) {
    static const std::vector<std::array<int, 3>> table = [] {
        std::vector<std::array<int, 3>> rows;
        for (const QString& name : Names()) {
            // Undoes what Names() did to the keyword so the toolkit can look it up again: "Aqua *"
            // becomes "aqua", and the two misspelt names get their letter back.
            QString keyword = name.toLower();
            keyword.remove(QStringLiteral(" *"));
            if (keyword == QStringLiteral("springreen")) {
                keyword = QStringLiteral("springgreen");
            } else if (keyword == QStringLiteral("steelbue")) {
                keyword = QStringLiteral("steelblue");
            }
            const QColor colour = QColor::fromString(keyword);
            if (!colour.isValid()) {
                qFatal("no CSS colour named %s", qPrintable(keyword));
            }
            rows.push_back({colour.red(), colour.green(), colour.blue()});
        }
        return rows;
    }();
    // Position 0 is the default entry and has no row here; ApplyList handles it before calling.
    return table[static_cast<std::size_t>(position - 1)];
}

// For 0 to 255 this gives exactly two capital digits, so 10 becomes "0A"; without the padding the
// six-digit code would lose its alignment.
QString Hex2(int value) {
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

// ASCII digits only. QChar's own isDigit also accepts digits of other scripts, which the
// subtraction of '0' in the parsers would turn into wrong values.
bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The value of a run of decimal digits, as far as it matters here: anything
// above 255 is 256.
int DigitsValue(const QString& text, qsizetype from, qsizetype to) {
    while (from < to && text[from] == QLatin1Char('0')) {
        ++from;
    }
    // Leading zeros are gone, so four digits mean at least 1000. Returning early keeps a box full
    // of digits from overflowing the int.
    if (to - from > 3) {
        return 256;
    }
    int value = 0;
    for (qsizetype i = from; i < to; ++i) {
        value = value * 10 + (text[i].unicode() - '0');
    }
    return std::min(value, 256);
}

}  // namespace

// The numbers are attributes in the order of kKeywords, from 1 for TEXT to 4 for VLINK.
const std::array<PreviewLabel, 10> kPreviewLabels{{
    {"lblExampleText", 1},
    {"lblExampleText2", 1},
    {"lblExampleText3", 1},
    {"lblExampleText4", 1},
    {"lblExampleText5", 1},
    {"lblExampleText6", 1},
    {"lblExampleText7", 1},
    {"lblExampleLink", 2},
    {"lblExampleAlink", 3},
    {"lblExampleVlink", 4},
}};

std::string_view ControlName(int control) {
    return kControlNames[static_cast<std::size_t>(control)];
}
std::string_view ValueLabelName(int attribute) {
    return kValueLabels[static_cast<std::size_t>(attribute)];
}

// Position must lie in 0 to 140. Only the first attribute's default entry is in the singular, and
// SelectedPosition compares whole texts, so the difference matters.
QString EntryText(int attribute, int position) {
    if (position == 0) {
        return attribute == 0 ? QStringLiteral("Default Colour")
                              : QStringLiteral("Default Colours");
    }
    return Names()[static_cast<std::size_t>(position - 1)];
}

// Decides what a box makes of its text when applied. Plain digits up to 255 stay as typed, so
// "007" keeps its zeros with the value 7; "300" is replaced by 255. Other decimal notation is
// rounded, clamped and rewritten, and text that is no number is rejected. The work is done on the
// digits rather than in floating point, so halves round exactly and long input cannot overflow.
Reading ReadComponentText(const QString& text) {
    using Kind = Reading::Kind;
    const qsizetype length = text.size();
    // The length test is needed because all_of is true for an empty text, which has to fall
    // through and be rejected.
    if (length > 0 && std::all_of(text.cbegin(), text.cend(), IsDigit)) {
        const int value = DigitsValue(text, 0, length);
        return value > 255 ? Reading{Kind::Replaced, 255} : Reading{Kind::AsTyped, value};
    }

    // [spaces] [sign] digits [. digits] [e|E [sign] digits] [spaces], with at
    // least one digit before the exponent.
    qsizetype begin = 0;
    qsizetype end = length;
    while (begin < end && text[begin] == QLatin1Char(' ')) {
        ++begin;
    }
    while (end > begin && text[end - 1] == QLatin1Char(' ')) {
        --end;
    }
    qsizetype i = begin;
    bool negative = false;
    if (i < end && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    // "12.5" gives the digits "125" with pointAt 2. An exponent then only moves pointAt, so "1e2"
    // goes from 1 to 3 and reads as 100.
    QString digits;         // the mantissa's digits, the point taken out
    long long pointAt = 0;  // digits before the point
    while (i < end && IsDigit(text[i])) {
        digits.append(text[i++]);
    }
    pointAt = digits.size();
    if (i < end && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < end && IsDigit(text[i])) {
            digits.append(text[i++]);
        }
    }
    // Catches empty or blank text, a lone sign or point, and an exponent with nothing in front of
    // it.
    if (digits.isEmpty()) {
        return {Kind::Rejected, 0};
    }
    if (i < end && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        ++i;
        bool negativeExponent = false;
        if (i < end && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
            negativeExponent = text[i] == QLatin1Char('-');
            ++i;
        }
        if (i == end || !IsDigit(text[i])) {
            return {Kind::Rejected, 0};
        }
        long long exponent = 0;
        while (i < end && IsDigit(text[i])) {
            // Far beyond any mantissa a box can hold.
            exponent = std::min(exponent * 10 + (text[i++].unicode() - '0'), 1'000'000'000'000LL);
        }
        pointAt += negativeExponent ? -exponent : exponent;
    }
    // Anything left over, such as a letter or a space inside the number, rejects the whole text
    // instead of keeping its beginning.
    if (i != end) {
        return {Kind::Rejected, 0};
    }

    // The value is 0.d1d2d3... times ten to the power pointAt, d1 not zero.
    qsizetype first = 0;
    // Each leading zero dropped moves the point along: "0.5" has digits "05" and pointAt 1, and
    // becomes "5" with pointAt 0, still 0.5.
    while (first < digits.size() && digits[first] == QLatin1Char('0')) {
        ++first;
        --pointAt;
    }
    int rounded = 0;
    if (first == digits.size() || pointAt < 0) {
        rounded = 0;  // zero, or below 0.1
    } else if (pointAt > 3) {
        rounded = 1000;  // 1000 or more
    } else {
        const qsizetype whole = static_cast<qsizetype>(pointAt);
        for (qsizetype k = 0; k < whole; ++k) {
            const qsizetype at = first + k;
            // Places beyond the typed digits count as zero, which is how "1e2" gets its two
            // noughts.
            rounded = rounded * 10 + (at < digits.size() ? digits[at].unicode() - '0' : 0);
        }
        const qsizetype firstFraction = first + whole;
        // The first digit after the point settles the rounding: "12.5" gives 13 and "12.49" gives
        // 12. With pointAt 0 that is the leading digit itself, so "0.5" gives 1.
        if (firstFraction < digits.size() && digits[firstFraction] >= QLatin1Char('5')) {
            ++rounded;  // a half or more, away from zero
        }
    }
    // Every negative number becomes 0. The kind is Replaced even when the value is unchanged, so
    // "+12" is rewritten as "12".
    return {Kind::Replaced, negative ? 0 : std::min(rounded, 255)};
}

WindowModel::WindowModel(QString clipboard) : clipboard(std::move(clipboard)) { ResetDefaults(); }

// Sets number, accepted text and shown text together, which discards anything typed in the three
// boxes but not applied. The attribute's list is left alone.
void WindowModel::PutColour(int attribute, const std::array<int, 3>& rgb, bool aquaRed) {
    for (int c = 0; c < 3; ++c) {
        Component& box = boxes[static_cast<std::size_t>(attribute * 3 + c)];
        box.value = rgb[static_cast<std::size_t>(c)];
        box.stored = (aquaRed && c == 0) ? QStringLiteral("00") : QString::number(box.value);
        box.shown = box.stored;
    }
}

// Restores boxes and lists; focus and clipboard stay as they are.
void WindowModel::ResetDefaults() {
    for (int a = 0; a < kAttributes; ++a) {
        PutColour(a, DefaultRgb(a), false);
        lists[static_cast<std::size_t>(a)] = {0, EntryText(a, 0)};
    }
}

// Rejected text falls back to the last accepted text and leaves the number alone, so stored must
// always hold something valid to return to.
void WindowModel::ApplyBox(int box) {
    Component& component = boxes[static_cast<std::size_t>(box)];
    const Reading reading = ReadComponentText(component.shown);
    switch (reading.kind) {
    case Reading::Kind::AsTyped:
        component.stored = component.shown;
        component.value = reading.value;
        break;
    case Reading::Kind::Replaced:
        component.value = reading.value;
        component.stored = QString::number(reading.value);
        component.shown = component.stored;
        break;
    case Reading::Kind::Rejected:
        component.shown = component.stored;
        break;
    }
}

// Runs whenever a list is applied, not just after a new choice, so passing through a list writes
// its entry's colour over numbers typed in the boxes since. A field whose text no longer matches
// its entry gives -1 and changes nothing.
void WindowModel::ApplyList(int attribute) {
    const int position = SelectedPosition(attribute);
    if (position == 0) {
        PutColour(attribute, DefaultRgb(attribute), false);
    } else if (position > 0) {
        PutColour(attribute, NamedRgb(position), position == kAquaPosition);
    }
}

void WindowModel::Apply(int control) {
    if (IsBox(control)) {
        ApplyBox(control);
    } else if (IsList(control)) {
        ApplyList(control - kFirstList);
    }
}

// Callers apply the focused control first, so that Copy takes up text still being typed. Quit
// changes nothing in the model.
void WindowModel::Act(int button) {
    if (button == kCopy) {
        clipboard = Tag();
    } else if (button == kDefault) {
        ResetDefaults();
    }
}

void WindowModel::MoveFocus(int control) {
    // Moving to the control that already has focus must not apply it, or half-typed text would be
    // rewritten.
    if (control != focus) {
        Apply(focus);
        focus = control;
    }
}

void WindowModel::Tab(bool backwards) {
    const auto at = std::find(kTabOrder.cbegin(), kTabOrder.cend(), focus) - kTabOrder.cbegin();
    // Going back adds kControls - 1 instead of subtracting 1, because a negative remainder would
    // index before the array. From the first box, (0 + 22) % 23 is 22, the last list.
    const auto next = (at + (backwards ? kControls - 1 : 1)) % kControls;
    MoveFocus(kTabOrder[static_cast<std::size_t>(next)]);
}

void WindowModel::EditField(const QString& text) {
    // Every box and list field holds at most 32767 characters: what is typed
    // or pasted beyond that is dropped.
    const QString kept = text.left(32767);
    if (IsBox(focus)) {
        boxes[static_cast<std::size_t>(focus)].shown = kept;
    } else if (IsList(focus)) {
        // The index stays, so StepEntry goes on from the old entry, and typing that entry's exact
        // text again selects it again.
        lists[static_cast<std::size_t>(focus - kFirstList)].text = kept;
    }
}

void WindowModel::ChooseEntry(int position) {
    if (IsList(focus)) {
        const int attribute = focus - kFirstList;
        lists[static_cast<std::size_t>(attribute)] = {position, EntryText(attribute, position)};
    }
}

void WindowModel::StepEntry(int delta) {
    if (IsList(focus)) {
        const int position = lists[static_cast<std::size_t>(focus - kFirstList)].index + delta;
        // Stepping past either end is ignored; there is no wrapping.
        if (position >= 0 && position < kEntries) {
            ChooseEntry(position);
        }
    }
}

// In a box or list, Enter applies the text and copies the tag without moving focus; on a button it
// acts as that button.
void WindowModel::Enter() {
    if (IsBox(focus) || IsList(focus)) {
        Apply(focus);
        Act(kCopy);
    } else {
        Act(focus);
    }
}

void WindowModel::ClickButton(int button) {
    MoveFocus(button);
    Act(button);
}

// Unlike ClickButton, this applies the focused control but leaves the focus where it is.
void WindowModel::AccessKey(int button) {
    Apply(focus);
    Act(button);
}

// Takes boxes and lists only; a button's number would index past the lists.
QString WindowModel::FieldText(int control) const {
    if (IsBox(control)) {
        return boxes[static_cast<std::size_t>(control)].shown;
    }
    return lists[static_cast<std::size_t>(control - kFirstList)].text;
}

// Built from the numbers in red, green, blue order: 255, 0 and 10 give "FF000A".
QString WindowModel::ValueLabel(int attribute) const {
    QString code;
    for (int c = 0; c < 3; ++c) {
        code += Hex2(boxes[static_cast<std::size_t>(attribute * 3 + c)].value);
    }
    return code;
}

// Typing another entry's name does not select it: the text is compared with the entry at the
// current index alone, and any difference gives -1.
int WindowModel::SelectedPosition(int attribute) const {
    const List& list = lists[static_cast<std::size_t>(attribute)];
    return list.text == EntryText(attribute, list.index) ? list.index : -1;
}

QColor WindowModel::Colour(int attribute) const {
    const auto value = [&](int c) {
        return boxes[static_cast<std::size_t>(attribute * 3 + c)].value;
    };
    return QColor(value(0), value(1), value(2));
}

// All five attributes are written, defaults included, in the order of kKeywords, each with its
// six-digit code in quotes.
QString WindowModel::Tag() const {
    QString tag = QStringLiteral("<BODY");
    for (int a = 0; a < kAttributes; ++a) {
        tag += QStringLiteral(" %1=\"#%2\"")
                   .arg(Latin1(kKeywords[static_cast<std::size_t>(a)]), ValueLabel(a));
    }
    return tag + QLatin1Char('>');
}

}  // namespace huewright::model
