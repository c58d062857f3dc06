/*
 * Checks that the BODY tag built from the current colour codes reaches the clipboard whole, and
 * that the builder inserts codes without checking them. The fixture fills a ColourSet with its
 * defaults, the tests change it through SetComponentText, and a recording clipboard keeps the
 * calls for comparison.
 */
#include "core/body_tag.h"

#include <gtest/gtest.h>

#include "core/colour_set.h"
#include "default_codes.h"
#include "recording_display.h"

namespace huewright {
namespace {

using testing::RecordingClipboard;
using testing::RecordingDisplay;
using A = BodyAttribute;
using C = ColourComponent;

const std::string kDefaultTag = testing::DefaultTag();

class BodyTagTest : public ::testing::Test {
protected:
    void SetUp() override { colours.ApplyDefaults(); }

    RecordingDisplay display;
    ColourSet colours{display};
    RecordingClipboard clipboard;
};

TEST_F(BodyTagTest, CopiesTheDefaultTagAfterClearing) {
    CopyCodeToClipboard(colours, clipboard);
    EXPECT_EQ(clipboard.calls, (std::vector<std::string>{"clear", "put " + kDefaultTag}));
    ASSERT_TRUE(clipboard.text.has_value());
    EXPECT_EQ(*clipboard.text, kDefaultTag);
    // Each attribute takes its name plus 11 characters, so 25 + 55, and the tag's opening and
    // closing add 6.
    EXPECT_EQ(clipboard.text->size(), 86U);
}

TEST_F(BodyTagTest, CarriesTheCurrentCodesOnEveryCopy) {
    for (C component : kColourComponents) {
        colours.SetComponentText(A::BGCOLOR, component, "0");
        colours.SetComponentText(A::TEXT, component, "255");
    }
    // 171 is AB in hex, so VLINK goes from 400040 to 40AB40.
    colours.SetComponentText(A::VLINK, C::Green, "171");
    CopyCodeToClipboard(colours, clipboard);
    const std::string expected =
        R"(<BODY BGCOLOR="#000000" TEXT="#FFFFFF" LINK="#0000FF" ALINK="#FF0000" VLINK="#40AB40">)";
    EXPECT_EQ(clipboard.text, expected);

    CopyCodeToClipboard(colours, clipboard);
    // Each copy makes two calls, so index 2 starts the second copy.
    EXPECT_EQ(clipboard.calls.size(), 4U);
    EXPECT_EQ(clipboard.calls[2], "clear");
    EXPECT_EQ(clipboard.text, expected);
}

TEST(BuildBodyTag, CopiesEachCodeUnchanged) {
    EXPECT_EQ(BuildBodyTag({"a", "", "0000FF", "1234567", "x"}),
              R"(<BODY BGCOLOR="#a" TEXT="#" LINK="#0000FF" ALINK="#1234567" VLINK="#x">)");
}

}  // namespace
}  // namespace huewright
