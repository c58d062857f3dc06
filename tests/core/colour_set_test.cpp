/*
 * Drives a ColourSet against a recording display and compares both the stored state and the exact
 * list of display calls. Most tests start from the applied defaults with an empty log, so the log
 * holds just what the tested call caused. Each logged line is a verb, an attribute and a value:
 * "text" fills a component's box, "code" shows the six hex digits and "paint" passes the packed
 * colour. Two tables of typed texts separate those that change the colour from those that only put
 * the box back.
 */
#include "core/colour_set.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recording_display.h"

namespace huewright {
namespace {

using testing::RecordingDisplay;
using A = BodyAttribute;
using C = ColourComponent;

class ColourSetTest : public ::testing::Test {
protected:
    // The defaults themselves make 30 display calls; clearing them lets a test compare the whole
    // log with its own few lines.
    void SetUp() override {
        colours.ApplyDefaults();
        display.calls.clear();
    }

    // Has to stay declared before colours: members are initialised in order of declaration, and
    // colours is built on this display.
    RecordingDisplay display;
    ColourSet colours{display};
};

// Builds its own objects because the fixture throws away the very calls examined here.
TEST(ColourSetDefaults, WritesEverythingBeforeRefreshingInTheFixedOrder) {
    RecordingDisplay display;
    ColourSet colours(display);
    colours.ApplyDefaults();

    // The first 20 lines store each attribute's code and three texts. The last 10 refresh the
    // attributes in another order, ALINK, BGCOLOR, LINK, TEXT, VLINK, with the code before the
    // paint each time.
    const std::vector<std::string> expected{
        "code BGCOLOR FFFFFF",   "text BGCOLOR Red 255", "text BGCOLOR Green 255",
        "text BGCOLOR Blue 255", "code TEXT 000000",     "text TEXT Red 0",
        "text TEXT Green 0",     "text TEXT Blue 0",     "code LINK 0000FF",
        "text LINK Red 0",       "text LINK Green 0",    "text LINK Blue 255",
        "code ALINK FF0000",     "text ALINK Red 255",   "text ALINK Green 0",
        "text ALINK Blue 0",     "code VLINK 400040",    "text VLINK Red 64",
        "text VLINK Green 0",    "text VLINK Blue 64",   "code ALINK FF0000",
        "paint ALINK 255",       "code BGCOLOR FFFFFF",  "paint BGCOLOR 16777215",
        "code LINK 0000FF",      "paint LINK 16711680",  "code TEXT 000000",
        "paint TEXT 0",          "code VLINK 400040",    "paint VLINK 4194368"};
    EXPECT_EQ(display.calls, expected);
}

// The same colour is checked in four forms. For LINK, the texts 0, 0, 255 become the parts 00, 00,
// FF, the code 0000FF and the packed value 255 * 65536 = 16711680.
TEST_F(ColourSetTest, DefaultsHoldTextsHexPartsCodesAndPackedColours) {
    const struct {
        A attribute;
        std::array<const char*, 3> texts;
        std::array<const char*, 3> hexParts;
        const char* code;
        std::int32_t packed;
    } expected[] = {{A::BGCOLOR, {"255", "255", "255"}, {"FF", "FF", "FF"}, "FFFFFF", 16777215},
                    {A::TEXT, {"0", "0", "0"}, {"00", "00", "00"}, "000000", 0},
                    {A::LINK, {"0", "0", "255"}, {"00", "00", "FF"}, "0000FF", 16711680},
                    {A::ALINK, {"255", "0", "0"}, {"FF", "00", "00"}, "FF0000", 255},
                    {A::VLINK, {"64", "0", "64"}, {"40", "00", "40"}, "400040", 4194368}};
    for (const auto& e : expected) {
        const AttributeColour& colour = colours.Colour(e.attribute);
        // Adds the attribute's keyword to a failure message, which would otherwise not tell the
        // rounds of the loop apart.
        SCOPED_TRACE(std::string(Keyword(e.attribute)));
        for (C component : kColourComponents) {
            EXPECT_EQ(colour.ComponentText(component), e.texts[Index(component)]);
            EXPECT_EQ(colour.HexPart(component), e.hexParts[Index(component)]);
        }
        EXPECT_EQ(colours.AttributeCode(e.attribute), e.code);
        EXPECT_EQ(colour.packedColour, e.packed);
    }
}

TEST_F(ColourSetTest, ApplyDefaultsRestoresEveryAttributeAfterChanges) {
    colours.SetComponentText(A::BGCOLOR, C::Red, "16");
    colours.SetComponentText(A::VLINK, C::Green, "300");
    colours.ApplyDefaults();
    EXPECT_EQ(colours.AttributeCodes(),
              (std::array<std::string, 5>{"FFFFFF", "000000", "0000FF", "FF0000", "400040"}));
    // The clamped "300" had put 255 into this box, so the defaults must write to the display as
    // well as to the stored state.
    EXPECT_EQ(display.boxes[Index(A::VLINK)][Index(C::Green)], "0");
}

// One text typed into the red box of a white background. Green and blue stay at 255 and contribute
// 255 * 256 + 255 * 65536 = 16776960, so packed is that number plus the red value: 16 gives
// 16776976.
struct TypedCase {
    // Becomes part of the test's name, so it must be unique within the table and use only letters,
    // digits and underscores.
    const char* name;
    std::string typed;
    const char* shown;  // what the box is shown afterwards; nullptr: nothing is shown
    const char* storedText;
    const char* hexPart;
    const char* code;
    std::int32_t packed;

    friend void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }
};

// Takes WithParamInterface instead of TestWithParam because ColourSetTest already brings in
// testing::Test, which must not be inherited twice.
class SetComponentTextTest : public ColourSetTest,
                             public ::testing::WithParamInterface<TypedCase> {};

// Typed into BGCOLOR's red box while BGCOLOR is white.
TEST_P(SetComponentTextTest, TakesTheTypedText) {
    const TypedCase& c = GetParam();
    colours.SetComponentText(A::BGCOLOR, C::Red, c.typed);

    std::vector<std::string> expected;
    // Plain digits up to 255 already stand in the box as typed, so no text call is expected for
    // them; other numbers are rewritten before the code and the paint.
    if (c.shown != nullptr) {
        expected.push_back(std::string("text BGCOLOR Red ") + c.shown);
    }
    expected.push_back(std::string("code BGCOLOR ") + c.code);
    expected.push_back("paint BGCOLOR " + std::to_string(c.packed));
    EXPECT_EQ(display.calls, expected);

    const AttributeColour& colour = colours.Colour(A::BGCOLOR);
    EXPECT_EQ(colour.ComponentText(C::Red), c.storedText);
    EXPECT_EQ(colour.HexPart(C::Red), c.hexPart);
    EXPECT_EQ(colour.attributeCode, c.code);
    EXPECT_EQ(colour.packedColour, c.packed);
}

// "007" keeps its text although its part is 07, whereas "12.5" is shown as 13, giving 0D and
// 16776960 + 13 = 16776973.
INSTANTIATE_TEST_SUITE_P(
    Texts, SetComponentTextTest,
    ::testing::Values(TypedCase{"Sixteen", "16", nullptr, "16", "10", "10FFFF", 16776976},
                      TypedCase{"Zero", "0", nullptr, "0", "00", "00FFFF", 16776960},
                      TypedCase{"Nine", "9", nullptr, "9", "09", "09FFFF", 16776969},
                      TypedCase{"Fifteen", "15", nullptr, "15", "0F", "0FFFFF", 16776975},
                      TypedCase{"Top", "255", nullptr, "255", "FF", "FFFFFF", 16777215},
                      TypedCase{"LeadingZeros", "007", nullptr, "007", "07", "07FFFF", 16776967},
                      TypedCase{"JustAbove", "256", "255", "255", "FF", "FFFFFF", 16777215},
                      TypedCase{"ClampedAt255", "300", "255", "255", "FF", "FFFFFF", 16777215},
                      TypedCase{"Spaces", " 64 ", "64", "64", "40", "40FFFF", 16777024},
                      TypedCase{"Negative", "-5", "0", "0", "00", "00FFFF", 16776960},
                      TypedCase{"Fraction", "12.5", "13", "13", "0D", "0DFFFF", 16776973},
                      TypedCase{"Exponent", "1e2", "100", "100", "64", "64FFFF", 16777060},
                      TypedCase{"HugeExponent", "1e999", "255", "255", "FF", "FFFFFF", 16777215}),
    [](const ::testing::TestParamInfo<TypedCase>& info) { return info.param.name; });

struct RejectedCase {
    const char* name;
    std::string text;

    friend void PrintTo(const RejectedCase& c, std::ostream* os) { *os << c.name; }
};

class RejectedTextTest : public ColourSetTest,
                         public ::testing::WithParamInterface<RejectedCase> {};

// A text that is no number puts the box back and leaves the colour alone.
TEST_P(RejectedTextTest, ShowsTheFormerTextAndRefreshesNothing) {
    // Starts from "007" because its text differs from its number: a box put back from the value
    // would show 7 and fail.
    colours.SetComponentText(A::TEXT, C::Green, "007");
    display.calls.clear();

    colours.SetComponentText(A::TEXT, C::Green, GetParam().text);

    EXPECT_EQ(display.calls, std::vector<std::string>{"text TEXT Green 007"});
    const AttributeColour& colour = colours.Colour(A::TEXT);
    EXPECT_EQ(colour.ComponentText(C::Green), "007");
    EXPECT_EQ(colour.HexPart(C::Green), "07");
    EXPECT_EQ(colour.attributeCode, "000700");
    // Green is the second byte, so 7 counts 256 times.
    EXPECT_EQ(colour.packedColour, 7 * 256);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RejectedTextTest,
    ::testing::Values(RejectedCase{"Empty", ""}, RejectedCase{"Letters", "abc"},
                      RejectedCase{"TrailingLetters", "12abc"}, RejectedCase{"HexPrefix", "0x1F"},
                      RejectedCase{"Separator", "1,000"}, RejectedCase{"InnerSpace", "2 55"},
                      RejectedCase{"Infinity", "inf"}, RejectedCase{"NotANumber", "nan"},
                      RejectedCase{"ArabicIndicDigit", "\xD9\xA1"},
                      RejectedCase{"MillionLetters", std::string(1'000'000, 'x')}),
    [](const ::testing::TestParamInfo<RejectedCase>& info) { return info.param.name; });

// Typing the text already held is not skipped: code and paint are sent again with the same values,
// but no text.
TEST_F(ColourSetTest, LeavingABoxUnchangedKeepsTheState) {
    colours.SetComponentText(A::VLINK, C::Red, "64");
    EXPECT_EQ(display.calls,
              (std::vector<std::string>{"code VLINK 400040", "paint VLINK 4194368"}));
    EXPECT_EQ(colours.Colour(A::VLINK).ComponentText(C::Red), "64");
}

// Three different values reveal any swapped bytes: the code is 010203, the packed colour 1 + 2 *
// 256 + 3 * 65536.
TEST_F(ColourSetTest, CodeReadsRedFirstWhilePackedColourHoldsRedLowest) {
    colours.SetComponentText(A::LINK, C::Red, "1");
    colours.SetComponentText(A::LINK, C::Green, "2");
    colours.SetComponentText(A::LINK, C::Blue, "3");
    EXPECT_EQ(colours.AttributeCode(A::LINK), "010203");
    EXPECT_EQ(colours.Colour(A::LINK).packedColour, 0x030201);
}

TEST_F(ColourSetTest, ChangesOnlyTheAttributeNamed) {
    colours.SetComponentText(A::TEXT, C::Blue, "200");
    for (const std::string& call : display.calls) {
        // The search is case-sensitive and includes both spaces, so it matches the attribute TEXT
        // and not the verb "text" at the start of a line.
        EXPECT_NE(call.find(" TEXT "), std::string::npos) << call;
    }
    EXPECT_EQ(colours.AttributeCodes(),
              (std::array<std::string, 5>{"FFFFFF", "0000C8", "0000FF", "FF0000", "400040"}));
}

// The leading zeros are stored along with the number, so the text keeps all 1,000,002 characters
// while the value is 42, or 2A.
TEST_F(ColourSetTest, AMillionCharacterBoxIsTakenWhole) {
    const std::string typed = std::string(1'000'000, '0') + "42";
    colours.SetComponentText(A::ALINK, C::Green, typed);
    EXPECT_EQ(colours.Colour(A::ALINK).ComponentText(C::Green), typed);
    EXPECT_EQ(colours.AttributeCode(A::ALINK), "FF2A00");
    EXPECT_EQ(colours.Colour(A::ALINK).packedColour, 255 + 42 * 256);
}

// Works without defaults to show what the putters leave undone. PutComponentText fills the box
// once, PutHexPart makes no display call and keeps the single digit "C", and the code stays empty
// until a refresh.
TEST(ColourSetPutters, StoreWithoutPaddingShowingOrRefreshing) {
    RecordingDisplay display;
    ColourSet colours(display);
    colours.PutComponentText(A::TEXT, C::Red, "12");
    colours.PutHexPart(A::TEXT, C::Red, "C");
    EXPECT_EQ(display.calls, std::vector<std::string>{"text TEXT Red 12"});
    EXPECT_EQ(colours.Colour(A::TEXT).HexPart(C::Red), "C");
    EXPECT_EQ(colours.AttributeCode(A::TEXT), "");

    colours.PutHexPart(A::TEXT, C::Green, "0");
    colours.PutHexPart(A::TEXT, C::Blue, "FF");
    colours.PutComponentText(A::TEXT, C::Blue, "255");
    // The refresh pads the parts as it joins them: "C", "0" and "FF" become 0C00FF. Green was
    // given no component text and adds 0 to the packed colour.
    colours.RefreshAttribute(A::TEXT);
    EXPECT_EQ(colours.AttributeCode(A::TEXT), "0C00FF");
    EXPECT_EQ(colours.Colour(A::TEXT).packedColour, 12 + 65536 * 255);
}

}  // namespace
}  // namespace huewright
