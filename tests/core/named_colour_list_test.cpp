/*
 * Checks both directions of the named colour list: filling a recording list with entries, and
 * applying a chosen position to one attribute of a ColourSet. Position 0 stands for the default
 * and the table's rows follow it, so position 1 is the table's first row. A selection passes
 * through the ColourSet to a RecordingDisplay, and the tests read the result from the set, from
 * the display, or from both. The fixture's tests start with the defaults applied and an empty call
 * record.
 */
#include "core/named_colour_list.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "core/colour_set.h"
#include "core/named_colour_table.h"
#include "default_codes.h"
#include "recording_display.h"

namespace huewright {
namespace {

using testing::RecordingDisplay;
using testing::RecordingList;
using A = BodyAttribute;
using C = ColourComponent;

TEST(FillNamedColourList, AppendsTheDefaultEntryAndTheTableInOrderThenSelectsZero) {
    for (A attribute : kBodyAttributes) {
        RecordingList list;
        FillNamedColourList(attribute, list);
        // The default entry and 140 table rows make 141. The ASSERT ends the test before the
        // indexing below could run past a shorter list.
        ASSERT_EQ(list.entries.size(), 141U);
        EXPECT_EQ(list.entries[0], attribute == A::BGCOLOR ? "Default Colour" : "Default Colours");
        EXPECT_EQ(list.entries[1], "Aliceblue");
        EXPECT_EQ(list.entries[3], "Aqua *");
        EXPECT_EQ(list.entries[128], "Springreen");
        EXPECT_EQ(list.entries[129], "Steelbue");
        EXPECT_EQ(list.entries[140], "Yellowgreen");
        EXPECT_EQ(list.selected, 0);
        EXPECT_EQ(list.selections, 1);
    }
}

TEST(NamedColourTable, NamesAreDistinctAndTheStarredRowsAreTheSixteenHtmlColours) {
    std::set<std::string_view> names;
    for (const NamedColour& row : kNamedColourTable) {
        // insert reports false in second when the name is already in the set, so a repeated name
        // fails and is printed.
        EXPECT_TRUE(names.insert(row.displayName).second) << row.displayName;
    }
    // The HTML colour names, with the values every browser gives them.
    const std::vector<NamedColour> html{
        {"Aqua *", {0, 255, 255}},     {"Black *", {0, 0, 0}},      {"Blue *", {0, 0, 255}},
        {"Fuchsia *", {255, 0, 255}},  {"Gray *", {128, 128, 128}}, {"Green *", {0, 128, 0}},
        {"Lime *", {0, 255, 0}},       {"Maroon *", {128, 0, 0}},   {"Navy *", {0, 0, 128}},
        {"Olive *", {128, 128, 0}},    {"Purple *", {128, 0, 128}}, {"Red *", {255, 0, 0}},
        {"Silver *", {192, 192, 192}}, {"Teal *", {0, 128, 128}},   {"White *", {255, 255, 255}},
        {"Yellow *", {255, 255, 0}}};
    std::vector<NamedColour> starred;
    for (const NamedColour& row : kNamedColourTable) {
        if (row.displayName.ends_with(" *")) {
            starred.push_back(row);
        }
    }
    // Rows are compared by index, so the table's starred rows must keep the order written above as
    // well as the values. Unequal counts end the test before the loop reads past the shorter
    // vector.
    ASSERT_EQ(starred.size(), html.size());
    for (std::size_t i = 0; i < html.size(); ++i) {
        EXPECT_EQ(starred[i].displayName, html[i].displayName);
        EXPECT_EQ(starred[i].colour, html[i].colour) << html[i].displayName;
    }
}

class SelectNamedColourTest : public ::testing::Test {
protected:
    void SetUp() override {
        colours.ApplyDefaults();
        // Drops whatever the defaults made the display record, leaving a test only the calls of
        // its own selections.
        display.calls.clear();
    }
    std::array<std::string, 3> Boxes(A attribute) const { return display.boxes[Index(attribute)]; }

    // Declared before colours, which is constructed with it, because members are initialised in
    // the order of declaration.
    RecordingDisplay display;
    ColourSet colours{display};
};

// The rows are applied one after another to the same set, so a selection must replace what the one
// before it left. The boxes hold decimal text and the code hexadecimal: position 14 writes 95, 158
// and 160, and 95 = 5 * 16 + 15 gives the 5F of 5F9EA0.
TEST_F(SelectNamedColourTest, AppliesTheTellingRows) {
    const struct {
        int position;
        std::array<const char*, 3> boxes;
        const char* code;
    } rows[] = {{1, {"240", "248", "255"}, "F0F8FF"},   {3, {"00", "255", "255"}, "00FFFF"},
                {8, {"0", "0", "0"}, "000000"},         {14, {"95", "158", "160"}, "5F9EA0"},
                {21, {"0", "255", "255"}, "00FFFF"},    {69, {"211", "211", "211"}, "D3D3D3"},
                {128, {"0", "255", "127"}, "00FF7F"},   {129, {"70", "130", "180"}, "4682B4"},
                {137, {"255", "255", "255"}, "FFFFFF"}, {140, {"154", "205", "50"}, "9ACD32"}};
    for (A attribute : kBodyAttributes) {
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(Keyword(attribute)) + " " + std::to_string(row.position));
            SelectNamedColour(colours, attribute, row.position);
            EXPECT_EQ(Boxes(attribute),
                      (std::array<std::string, 3>{row.boxes[0], row.boxes[1], row.boxes[2]}));
            EXPECT_EQ(colours.AttributeCode(attribute), row.code);
            EXPECT_EQ(display.labels[Index(attribute)], row.code);
        }
    }
}

TEST_F(SelectNamedColourTest, WritesBoxesRedGreenBlueThenRefreshesOnce) {
    SelectNamedColour(colours, A::BGCOLOR, 1);
    // The painted value has red in its lowest byte: 240 + 256 * 248 + 65536 * 255 = 16775408.
    EXPECT_EQ(display.calls,
              (std::vector<std::string>{"text BGCOLOR Red 240", "text BGCOLOR Green 248",
                                        "text BGCOLOR Blue 255", "code BGCOLOR F0F8FF",
                                        "paint BGCOLOR 16775408"}));
}

TEST_F(SelectNamedColourTest, AquaShowsTwoZerosYetPacksLikeCyan) {
    SelectNamedColour(colours, A::LINK, 3);
    // Taken as a copy, since the next selection overwrites LINK; cyan can be a reference because
    // nothing changes after it.
    const AttributeColour aqua = colours.Colour(A::LINK);
    SelectNamedColour(colours, A::LINK, 21);
    const AttributeColour& cyan = colours.Colour(A::LINK);
    EXPECT_EQ(aqua.ComponentText(C::Red), "00");
    EXPECT_EQ(cyan.ComponentText(C::Red), "0");
    EXPECT_EQ(aqua.hexPart, cyan.hexPart);
    EXPECT_EQ(aqua.packedColour, cyan.packedColour);
}

TEST_F(SelectNamedColourTest, PositionZeroEqualsTheDefaultsForEveryAttribute) {
    RecordingDisplay freshDisplay;
    ColourSet defaults(freshDisplay);
    defaults.ApplyDefaults();
    for (A attribute : kBodyAttributes) {
        // Moves the attribute off its default first, so that position 0 has something to undo.
        SelectNamedColour(colours, attribute, 57);
        SelectNamedColour(colours, attribute, 0);
        const AttributeColour& got = colours.Colour(attribute);
        const AttributeColour& want = defaults.Colour(attribute);
        EXPECT_EQ(got.componentText, want.componentText) << Keyword(attribute);
        EXPECT_EQ(got.hexPart, want.hexPart) << Keyword(attribute);
        EXPECT_EQ(got.attributeCode, want.attributeCode) << Keyword(attribute);
        EXPECT_EQ(got.packedColour, want.packedColour) << Keyword(attribute);
    }
}

TEST_F(SelectNamedColourTest, TouchesOnlyItsOwnAttribute) {
    SelectNamedColour(colours, A::VLINK, 100);
    for (const std::string& call : display.calls) {
        // The spaces on both sides make the whole keyword match.
        EXPECT_NE(call.find(" VLINK "), std::string::npos) << call;
    }
    EXPECT_EQ(colours.AttributeCodes(), testing::DefaultCodesWith(A::VLINK, "FFA500"));
}

TEST_F(SelectNamedColourTest, PositionsOutsideTheListChangeNothing) {
    SelectNamedColour(colours, A::TEXT, 14);
    display.calls.clear();
    // The list ends at 140, so -1 and 141 are the nearest positions outside it. The two extremes
    // also catch arithmetic on the position that would overflow before the range is checked.
    for (int position : {-1, 141, 1000, INT_MIN, INT_MAX}) {
        SelectNamedColour(colours, A::TEXT, position);
    }
    EXPECT_TRUE(display.calls.empty());
    EXPECT_EQ(colours.AttributeCode(A::TEXT), "5F9EA0");
    EXPECT_EQ(colours.Colour(A::TEXT).ComponentText(C::Green), "158");
}

}  // namespace
}  // namespace huewright
