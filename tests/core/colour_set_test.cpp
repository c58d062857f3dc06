/*
 * Pins down how a ColourSet turns box texts into hex parts, attribute codes and packed colours,
 * and which display calls it makes on the way. A recording display logs the calls as strings, so
 * the tests compare their order as well as their content. Expected values come from literals or
 * from helpers that change one component of a default colour. Parameterised suites cover texts
 * that are taken and texts that are turned down, and the last test drives the low-level putters
 * directly.
 */
#include "core/colour_set.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "default_codes.h"
#include "recording_display.h"

namespace huewright {
namespace {

using testing::DefaultCodesWith;
using testing::DefaultCodeWith;
using testing::DefaultPackedWith;
using testing::RecordingDisplay;
using A = BodyAttribute;
using C = ColourComponent;

class ColourSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The defaults themselves make display calls, so the log is emptied afterwards; otherwise
        // every expected list below would have to begin with them.
        colours.ApplyDefaults();
        display.calls.clear();
    }

    RecordingDisplay display;
    // Must stay below display: members are constructed in order of declaration, and this one is
    // given the display at construction.
    ColourSet colours{display};
};

TEST(ColourSetDefaults, WritesEverythingBeforeRefreshingInTheFixedOrder) {
    RecordingDisplay display;
    ColourSet colours(display);
    colours.ApplyDefaults();

    // The first 20 calls write each attribute's code and three boxes, going BGCOLOR, TEXT, LINK,
    // ALINK, VLINK. The last 10 refresh in another order, ALINK, BGCOLOR, LINK, TEXT, VLINK, and
    // show each code a second time before painting. Merging the two passes or using one order for
    // both fails here.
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

TEST_F(ColourSetTest, DefaultsHoldTextsHexPartsCodesAndPackedColours) {
    const struct {
        A attribute;
        std::array<const char*, 3> texts;
        std::array<const char*, 3> hexParts;
        const char* code;
        // Red + 256 * green + 65536 * blue; for VLINK that is 64 + 0 + 4194304 = 4194368.
        std::int32_t packed;
    } expected[] = {{A::BGCOLOR, {"255", "255", "255"}, {"FF", "FF", "FF"}, "FFFFFF", 16777215},
                    {A::TEXT, {"0", "0", "0"}, {"00", "00", "00"}, "000000", 0},
                    {A::LINK, {"0", "0", "255"}, {"00", "00", "FF"}, "0000FF", 16711680},
                    {A::ALINK, {"255", "0", "0"}, {"FF", "00", "00"}, "FF0000", 255},
                    {A::VLINK, {"64", "0", "64"}, {"40", "00", "40"}, "400040", 4194368}};
    for (const auto& e : expected) {
        const AttributeColour& colour = colours.Colour(e.attribute);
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
    // Out of range, so the box is left showing 255; the defaults must bring back the box as well
    // as the code.
    colours.SetComponentText(A::VLINK, C::Green, "300");
    colours.ApplyDefaults();
    EXPECT_EQ(colours.AttributeCodes(),
              (std::array<std::string, 5>{"FFFFFF", "000000", "0000FF", "FF0000", "400040"}));
    EXPECT_EQ(display.boxes[Index(A::VLINK)][Index(C::Green)], "0");
}

struct TypedCase {
    const char* name;
    std::string typed;
    const char* shown;  // what the box is shown afterwards; nullptr: nothing is shown
    const char* storedText;
    const char* hexPart;
    std::uint8_t red;  // the red taken, into the default BGCOLOR's code and colour

    // GoogleTest finds this overload by argument-dependent lookup and prints the case's name
    // instead of the bytes of the struct.
    friend void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }
};

// ColourSetTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SetComponentTextTest : public ColourSetTest,
                             public ::testing::WithParamInterface<TypedCase> {};

// Typed into BGCOLOR's red box while BGCOLOR is at its default.
TEST_P(SetComponentTextTest, TakesTheTypedText) {
    const TypedCase& c = GetParam();
    colours.SetComponentText(A::BGCOLOR, C::Red, c.typed);
    const std::string code = DefaultCodeWith(A::BGCOLOR, C::Red, c.red);
    const std::int32_t packed = DefaultPackedWith(A::BGCOLOR, C::Red, c.red);

    // A box is rewritten only when its text changes, and that call comes before the refresh, which
    // shows the code and then paints.
    std::vector<std::string> expected;
    if (c.shown != nullptr) {
        expected.push_back(std::string("text BGCOLOR Red ") + c.shown);
    }
    expected.push_back("code BGCOLOR " + code);
    expected.push_back("paint BGCOLOR " + std::to_string(packed));
    EXPECT_EQ(display.calls, expected);

    const AttributeColour& colour = colours.Colour(A::BGCOLOR);
    EXPECT_EQ(colour.ComponentText(C::Red), c.storedText);
    EXPECT_EQ(colour.HexPart(C::Red), c.hexPart);
    EXPECT_EQ(colour.attributeCode, code);
    EXPECT_EQ(colour.packedColour, packed);
}

// Plain digits up to 255 stay as typed, so "007" keeps its zeros while its hex part is 07. Other
// numbers are replaced by the value taken: "12.5" becomes 13, which rounding halves to even would
// make 12, and "1e999", too large for a double, still ends at 255.
INSTANTIATE_TEST_SUITE_P(
    Texts, SetComponentTextTest,
    ::testing::Values(TypedCase{"Sixteen", "16", nullptr, "16", "10", 16},
                      TypedCase{"Zero", "0", nullptr, "0", "00", 0},
                      TypedCase{"Nine", "9", nullptr, "9", "09", 9},
                      TypedCase{"Fifteen", "15", nullptr, "15", "0F", 15},
                      TypedCase{"Top", "255", nullptr, "255", "FF", 255},
                      TypedCase{"LeadingZeros", "007", nullptr, "007", "07", 7},
                      TypedCase{"JustAbove", "256", "255", "255", "FF", 255},
                      TypedCase{"ClampedAt255", "300", "255", "255", "FF", 255},
                      TypedCase{"Spaces", " 64 ", "64", "64", "40", 64},
                      TypedCase{"Negative", "-5", "0", "0", "00", 0},
                      TypedCase{"Fraction", "12.5", "13", "13", "0D", 13},
                      TypedCase{"Exponent", "1e2", "100", "100", "64", 100},
                      TypedCase{"HugeExponent", "1e999", "255", "255", "FF", 255}),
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
    // The leading zeros tell a restored text from one rebuilt out of the value, which would read
    // "7".
    colours.SetComponentText(A::TEXT, C::Green, "007");
    display.calls.clear();

    colours.SetComponentText(A::TEXT, C::Green, GetParam().text);

    // The one call puts the box back; a code or paint call here would mean that a rejected text
    // had triggered a refresh.
    EXPECT_EQ(display.calls, std::vector<std::string>{"text TEXT Green 007"});
    const AttributeColour& colour = colours.Colour(A::TEXT);
    EXPECT_EQ(colour.ComponentText(C::Green), "007");
    EXPECT_EQ(colour.HexPart(C::Green), "07");
    EXPECT_EQ(colour.attributeCode, DefaultCodeWith(A::TEXT, C::Green, 7));
    EXPECT_EQ(colour.packedColour, DefaultPackedWith(A::TEXT, C::Green, 7));
}

// Several of these begin with a number or are accepted by strtod, such as "12abc", "0x1F", "inf"
// and "nan", so a parser that stops early or follows strtod's grammar fails here.
INSTANTIATE_TEST_SUITE_P(
    Texts, RejectedTextTest,
    ::testing::Values(RejectedCase{"Empty", ""}, RejectedCase{"Letters", "abc"},
                      RejectedCase{"TrailingLetters", "12abc"}, RejectedCase{"HexPrefix", "0x1F"},
                      RejectedCase{"Separator", "1,000"}, RejectedCase{"InnerSpace", "2 55"},
                      RejectedCase{"Infinity", "inf"}, RejectedCase{"NotANumber", "nan"},
                      RejectedCase{"ArabicIndicDigit", "\xD9\xA1"},
                      RejectedCase{"MillionLetters", std::string(1'000'000, 'x')}),
    [](const ::testing::TestParamInfo<RejectedCase>& info) { return info.param.name; });

TEST_F(ColourSetTest, LeavingABoxUnchangedKeepsTheState) {
    const std::uint8_t red = DefaultColour(A::VLINK).red;
    colours.SetComponentText(A::VLINK, C::Red, std::to_string(red));
    // The same text is still refreshed, with code and paint calls, but the box is not written
    // again.
    EXPECT_EQ(display.calls,
              (std::vector<std::string>{
                  "code VLINK " + DefaultCodeWith(A::VLINK, C::Red, red),
                  "paint VLINK " + std::to_string(PackColour(DefaultColour(A::VLINK)))}));
    EXPECT_EQ(colours.Colour(A::VLINK).ComponentText(C::Red), std::to_string(red));
}

TEST_F(ColourSetTest, CodeReadsRedFirstWhilePackedColourHoldsRedLowest) {
    colours.SetComponentText(A::LINK, C::Red, "1");
    colours.SetComponentText(A::LINK, C::Green, "2");
    colours.SetComponentText(A::LINK, C::Blue, "3");
    EXPECT_EQ(colours.AttributeCode(A::LINK), "010203");
    // With red 1, green 2 and blue 3 the code reads 010203, while the packed value is 1 + 2 * 256
    // + 3 * 65536, the same bytes reversed.
    EXPECT_EQ(colours.Colour(A::LINK).packedColour, 0x030201);
}

TEST_F(ColourSetTest, ChangesOnlyTheAttributeNamed) {
    colours.SetComponentText(A::TEXT, C::Blue, "200");
    for (const std::string& call : display.calls) {
        // The attribute is the middle word of each call, and the search is case-sensitive, so a
        // leading "text" cannot match by accident.
        EXPECT_NE(call.find(" TEXT "), std::string::npos) << call;
    }
    EXPECT_EQ(colours.AttributeCodes(),
              DefaultCodesWith(A::TEXT, DefaultCodeWith(A::TEXT, C::Blue, 200)));
}

TEST_F(ColourSetTest, AMillionCharacterBoxIsTakenWhole) {
    // The value is 42 despite the million zeros, and the whole text is kept, so neither a length
    // limit nor digit-by-digit overflow may interfere.
    const std::string typed = std::string(1'000'000, '0') + "42";
    colours.SetComponentText(A::ALINK, C::Green, typed);
    EXPECT_EQ(colours.Colour(A::ALINK).ComponentText(C::Green), typed);
    EXPECT_EQ(colours.AttributeCode(A::ALINK), DefaultCodeWith(A::ALINK, C::Green, 42));
    EXPECT_EQ(colours.Colour(A::ALINK).packedColour, DefaultPackedWith(A::ALINK, C::Green, 42));
}

TEST(ColourSetPutters, StoreWithoutPaddingShowingOrRefreshing) {
    RecordingDisplay display;
    ColourSet colours(display);
    colours.PutComponentText(A::TEXT, C::Red, "12");
    colours.PutHexPart(A::TEXT, C::Red, "C");
    // Only the component text reaches the display. The hex part stays a single "C", and the code
    // remains empty because nothing has refreshed the attribute.
    EXPECT_EQ(display.calls, std::vector<std::string>{"text TEXT Red 12"});
    EXPECT_EQ(colours.Colour(A::TEXT).HexPart(C::Red), "C");
    EXPECT_EQ(colours.AttributeCode(A::TEXT), "");

    colours.PutHexPart(A::TEXT, C::Green, "0");
    colours.PutHexPart(A::TEXT, C::Blue, "FF");
    colours.PutComponentText(A::TEXT, C::Blue, "255");
    // The refresh pads the parts while joining them: "C", "0" and "FF" give 0C00FF. Green was
    // given a hex part but no component text, and still counts as 0 in the packed colour.
    colours.RefreshAttribute(A::TEXT);
    EXPECT_EQ(colours.AttributeCode(A::TEXT), "0C00FF");
    EXPECT_EQ(colours.Colour(A::TEXT).packedColour, 12 + 65536 * 255);
}

}  // namespace
}  // namespace huewright
