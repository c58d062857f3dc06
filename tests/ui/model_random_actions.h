/*
 * Draws every choice from one seeded engine in Random, so what comes out follows from the seed and
 * the order of the draws. NextAction looks at the model's focus, rolls once and picks a kind of
 * action that suits that place, leaving text to TypeAction and moves between fields to
 * FocusAction. TypeAction takes its text from BoxText or ListText, and BoxText now and then from
 * LongText. The model is only read here: whoever asks for actions must carry each one out before
 * asking for the next, or the next is chosen for a stale focus.
 */
#pragma once

// The model test's generators: random user actions and the texts they type,
// every kind the boxes and the lists must take.

#include "model_actions.h"

namespace huewright::model_test {

using namespace huewright::model;

class Random {
public:
    explicit Random(std::uint64_t seed) : engine(seed) {}
    // Gives 0 to n - 1. n must be positive: zero would divide by zero, and a negative n would turn
    // into a huge unsigned divisor.
    int Below(int n) { return static_cast<int>(engine() % static_cast<std::uint64_t>(n)); }
    // Both ends are included: Between(1, 4) is 1 + Below(4), so 1 to 4.
    int Between(int low, int high) { return low + Below(high - low + 1); }
    bool Chance(int percent) { return Below(100) < percent; }
    template <typename T, std::size_t N>
    const T& Pick(const T (&items)[N]) {
        return items[Below(static_cast<int>(N))];
    }

private:
    std::mt19937_64 engine;
};

inline QString Repeat(QChar c, int n) { return QString(n, c); }

// Leading zeros are possible, and n = 0 gives an empty string, which BoxText uses for a mantissa
// such as "12." with nothing after the point.
inline QString RandomDigits(Random& random, int n) {
    QString digits;
    for (int i = 0; i < n; ++i) {
        digits += QLatin1Char(char('0' + random.Below(10)));
    }
    return digits;
}

inline QString LongText(Random& random) {
    // One text in twenty has a part of 100,000 characters or more; the others stay at or below
    // 20,000.
    const int n = random.Chance(5) ? random.Between(100'000, 300'000) : random.Between(100, 20'000);
    switch (random.Below(7)) {
    case 0:
        return Repeat(QLatin1Char('0'), n) + QString::number(random.Below(300));
    case 1:
        return QStringLiteral("0.") + Repeat(QLatin1Char('0'), n) + QStringLiteral("7");
    case 2:
        return QStringLiteral("1") + RandomDigits(random, n);
    case 3:
        return Repeat(QLatin1Char(' '), n) + QStringLiteral("12.5") + Repeat(QLatin1Char(' '), n);
    case 4:
        // The exponent undoes the zeros exactly: for n = 100 this is 1 followed by 100 zeros, then
        // "e-100", which is worth 1.
        return QStringLiteral("1") + Repeat(QLatin1Char('0'), n) + QStringLiteral("e-") +
               QString::number(n);
    case 5:
        return QString::number(random.Below(256)) + QStringLiteral(".") + RandomDigits(random, n);
    default:
        // The trailing x spoils what would otherwise be a long whole number, and does so only at
        // the very end.
        return RandomDigits(random, n) + QStringLiteral("x");
    }
}

// A text for a component box: every kind the boxes must take, each of which
// the model reads exactly.
inline QString BoxText(Random& random) {
    static const char* const fixed[] = {
        "255",      "256",         "0",      "00",     "007",  "254.5",
        "255.4999", "255.5",       "-0.5",   "0.4999", "0.5",  "-0",
        "+0",       "1e2",         "1e999",  "1e-999", "12.5", "-5",
        " 64 ",     "5.",          ".5",     "+.5",    "1E+2", "2.555E2",
        "25e-1",    "0.0000256e7", "1e0002", "00.5e1", "1.e1", "99999999999999999999",
    };
    static const char* const junk[] = {
        "abc", "12abc", "0x1F", "1,000", "2 55", "inf", "nan",     "-inf",    "--5",  "+-5",
        "e5",  ".",     "1e",   "1e+",   "+",    "- 5", ".e1",     "1e2.5",   "1..2", "12e",
        "#FF", "0b101", "١٢٣",  "１２",  "²",    "é5",  "5\u00A0", "\u22125", "١",    "١e2",
    };
    switch (random.Below(13)) {
    case 0:
    case 1:
        return QString::number(random.Below(256));
    case 2:
        return Repeat(QLatin1Char('0'), random.Between(1, 3)) + QString::number(random.Below(256));
    case 3:
        // The random digits may start with zeros, so even a long run such as "0012" can stand for
        // a small number.
        return random.Chance(70) ? QString::number(random.Between(256, 99999))
                                 : RandomDigits(random, random.Between(4, 30));
    case 4:
        return QString::fromUtf8(random.Pick(fixed));
    case 5:
        // The table has characters beyond ASCII, which must be decoded as UTF-8 to arrive as
        // single characters.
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
        // The sign goes into the mark and only the absolute value is appended, so that "e+" with
        // -3 becomes "e-3" and not "e+-3". With a positive exponent "E-" is kept, so 2 can still
        // give "E-2".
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
            // The - 1 leaves out the literal's closing null character. Characters listed twice or
            // more, such as 5, come up more often.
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

// The focus must be on a list, since the attribute is counted from kFirstList; TypeAction calls
// this only when the focus is not on a box.
inline QString ListText(Random& random, const WindowModel& model) {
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

inline Action TypeAction(Random& random, const WindowModel& model) {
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
        // Texts over 40 characters are pasted, since typing sends key events for each character.
        // An empty text is never pasted but typed over the field, which clears it.
        action.text = box ? BoxText(random) : ListText(random, model);
        action.how =
            (action.text.size() > 40 || random.Chance(5)) && !action.text.isEmpty() ? 3 : 0;
    }
    return action;
}

inline Action FocusAction(Random& random, const WindowModel& model) {
    int target;
    do {
        // Only boxes and lists are drawn, so all three ways of focusing apply. A target that
        // already has the focus is redrawn nine times in ten, which leaves a few moves to the same
        // field.
        target = random.Chance(75) ? random.Below(kBoxes) : kFirstList + random.Below(kAttributes);
    } while (target == model.Focus() && random.Chance(90));
    return {Action::Kind::Focus, target, random.Below(3)};
}

inline Action NextAction(Random& random, const WindowModel& model) {
    using Kind = Action::Kind;
    const int focus = model.Focus();
    const bool field = IsBox(focus) || IsList(focus);
    // One roll serves the whole function and each test takes the next slice of it: below 2 is
    // About, 2 is Switch, 3 to 5 is Click. Moving one bound changes the share of its neighbour
    // too.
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
        // Only the two setFocus ways are drawn, as Driver::Do skips a mouse click meant to focus a
        // button.
        return {Kind::Focus, random.Chance(60) ? int(kCopy) : int(kDefault), random.Below(2)};
    }
    if (!field) {
        // On kQuit no Enter is made, so rolls 11 to 39 all become Tab there.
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
    // A list spends rolls 45 to 74 on its entries and leaves 75 to 99 for typing; a box types on
    // all of 45 to 99.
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

}  // namespace huewright::model_test
