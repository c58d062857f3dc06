/*
 * Checks the reading of a typed component text against a table, with one parametrised test that
 * compares both the kind and the value of each result. Digits alone, up to 255, count as typed;
 * any other number in the table is replaced by a whole one from 0 to 255; the rest is rejected
 * with the value 0. No state is carried between rows, so they can be added or reordered freely.
 */
#include "core/component_text.h"

#include <gtest/gtest.h>

#include <string>

namespace huewright {
namespace {

using Kind = ComponentReading::Kind;

// Both results are needed, since the value alone is ambiguous: "0", "-0" and "" all give 0 but
// differ in kind.
struct ReadingCase {
    const char* name;
    std::string text;
    Kind kind;
    int value;

    // Prints the name on failure in place of the object's raw bytes.
    friend void PrintTo(const ReadingCase& c, std::ostream* os) { *os << c.name; }
};

class ReadComponentTextTest : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(ReadComponentTextTest, ReadsTheRule) {
    const ReadingCase& c = GetParam();
    const ComponentReading reading = ReadComponentText(c.text);
    EXPECT_EQ(reading.kind, c.kind);
    EXPECT_EQ(reading.value, c.value);
}

// Several rows rule out simple conversions. "12.49999999999999999999" becomes 12.5 as a double and
// would round to 13, yet 12 is wanted. The 23-digit exponent exceeds a 64-bit integer but must
// still clamp to 255, while a zero with a huge exponent stays 0. Rounding comes before the upper
// limit matters: "254.5" gives 255, and "255.5" would give 256 and is held at 255. The embedded
// NUL row passes its length of 3, because a string built from the literal alone would end at "12"
// and be accepted.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadComponentTextTest,
    ::testing::Values(
        // Plain digits keep their text up to 255 and clamp above it.
        ReadingCase{"Zero", "0", Kind::AsTyped, 0}, ReadingCase{"Top", "255", Kind::AsTyped, 255},
        ReadingCase{"LeadingZeros", "007", Kind::AsTyped, 7},
        ReadingCase{"ZerosBeforeTop", "000255", Kind::AsTyped, 255},
        ReadingCase{"JustAbove", "256", Kind::Replaced, 255},
        ReadingCase{"Above", "300", Kind::Replaced, 255},
        ReadingCase{"ManyDigits", std::string(5000, '9'), Kind::Replaced, 255},
        ReadingCase{"MillionZerosThenSeven", std::string(1'000'000, '0') + "7", Kind::AsTyped, 7},
        // Other numbers are rounded half away from zero and clamped.
        ReadingCase{"Spaces", " 64 ", Kind::Replaced, 64},
        ReadingCase{"Tabs", "\t64\t", Kind::Replaced, 64},
        ReadingCase{"Plus", "+5", Kind::Replaced, 5},
        ReadingCase{"Negative", "-5", Kind::Replaced, 0},
        ReadingCase{"NegativeZero", "-0", Kind::Replaced, 0},
        ReadingCase{"NegativeSmall", "-0.4", Kind::Replaced, 0},
        ReadingCase{"HalfUp", "12.5", Kind::Replaced, 13},
        ReadingCase{"BelowHalf", "12.49999999999999999999", Kind::Replaced, 12},
        ReadingCase{"Half", "0.5", Kind::Replaced, 1},
        ReadingCase{"NoIntegerDigits", ".5", Kind::Replaced, 1},
        ReadingCase{"NoFractionDigits", "12.", Kind::Replaced, 12},
        ReadingCase{"RoundsToTop", "254.5", Kind::Replaced, 255},
        ReadingCase{"RoundsOverTop", "255.5", Kind::Replaced, 255},
        ReadingCase{"Exponent", "1e2", Kind::Replaced, 100},
        ReadingCase{"UpperExponent", "2.55E2", Kind::Replaced, 255},
        ReadingCase{"NegativeExponent", "1500e-1", Kind::Replaced, 150},
        ReadingCase{"HugeExponent", "1e999", Kind::Replaced, 255},
        ReadingCase{"ExponentBeyondAnyInteger", "1e99999999999999999999999", Kind::Replaced, 255},
        ReadingCase{"TinyExponent", "1e-999", Kind::Replaced, 0},
        ReadingCase{"ZeroWithHugeExponent", "0e99999999999999", Kind::Replaced, 0},
        ReadingCase{"LongFraction", "0." + std::string(100'000, '0') + "9", Kind::Replaced, 0},
        ReadingCase{"LongZeroMantissa", std::string(100'000, '0') + ".6", Kind::Replaced, 1},
        // Anything else is no number.
        ReadingCase{"Empty", "", Kind::Rejected, 0},
        ReadingCase{"OnlySpaces", "   ", Kind::Rejected, 0},
        ReadingCase{"Letters", "abc", Kind::Rejected, 0},
        ReadingCase{"TrailingLetters", "12abc", Kind::Rejected, 0},
        ReadingCase{"HexPrefix", "0x1F", Kind::Rejected, 0},
        ReadingCase{"Separator", "1,000", Kind::Rejected, 0},
        ReadingCase{"InnerSpace", "2 55", Kind::Rejected, 0},
        ReadingCase{"Infinity", "inf", Kind::Rejected, 0},
        ReadingCase{"NotANumber", "nan", Kind::Rejected, 0},
        ReadingCase{"ArabicIndicDigits", "\xD9\xA1\xD9\xA2", Kind::Rejected, 0},
        ReadingCase{"FullWidthDigit", "\xEF\xBC\x95", Kind::Rejected, 0},
        ReadingCase{"TwoSigns", "+-5", Kind::Rejected, 0},
        ReadingCase{"LoneSign", "-", Kind::Rejected, 0},
        ReadingCase{"LonePoint", ".", Kind::Rejected, 0},
        ReadingCase{"EmptyExponent", "1e", Kind::Rejected, 0},
        ReadingCase{"ExponentOnly", "e5", Kind::Rejected, 0},
        ReadingCase{"TwoPoints", "1.2.3", Kind::Rejected, 0},
        ReadingCase{"EmbeddedNul", std::string("12\0", 3), Kind::Rejected, 0},
        ReadingCase{"MillionLetters", std::string(1'000'000, 'x'), Kind::Rejected, 0}),
    [](const ::testing::TestParamInfo<ReadingCase>& info) { return info.param.name; });

}  // namespace
}  // namespace huewright
