/*
 * Stands in for the window, the colour list and the clipboard, so that tests can see what the core
 * asks of them. The display and the clipboard keep a line for each call, which shows order and
 * repeats, beside the state the calls leave behind. The list keeps its entries and its last
 * selection and counts the selections.
 */
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/attribute_display.h"
#include "core/body_tag.h"
#include "core/named_colour_list.h"

namespace huewright::testing {

// The names must stand in the order that Index gives. The function is inline because more than one
// source may include this header.
inline std::string_view ComponentName(ColourComponent component) {
    constexpr std::array<std::string_view, 3> names{"Red", "Green", "Blue"};
    return names[Index(component)];
}

// Records every display call as one line, and keeps what a window would show.
class RecordingDisplay : public AttributeDisplay {
public:
    void ShowAttributeCode(BodyAttribute attribute, std::string_view code) override {
        calls.push_back("code " + std::string(Keyword(attribute)) + " " + std::string(code));
        // Copied into a string, because the view need not stay valid after the call.
        labels[Index(attribute)] = code;
    }
    void ShowComponentText(BodyAttribute attribute, ColourComponent component,
                           std::string_view text) override {
        calls.push_back("text " + std::string(Keyword(attribute)) + " " +
                        std::string(ComponentName(component)) + " " + std::string(text));
        boxes[Index(attribute)][Index(component)] = text;
    }
    void PaintPreview(BodyAttribute attribute, std::int32_t packedColour) override {
        calls.push_back("paint " + std::string(Keyword(attribute)) + " " +
                        std::to_string(packedColour));
        preview[Index(attribute)] = packedColour;
    }

    // Tests compare these lines as text, for example "paint BGCOLOR 16775408", so a change of
    // wording or spacing breaks them.
    std::vector<std::string> calls;
    std::array<std::string, 5> labels;
    std::array<std::array<std::string, 3>, 5> boxes;
    std::array<std::int32_t, 5> preview{};
};

class RecordingList : public NamedColourList {
public:
    void AppendEntry(std::string_view text) override { entries.emplace_back(text); }
    void SelectPosition(int position) override {
        selected = position;
        ++selections;
    }
    int SelectedPosition() const override { return selected; }

    std::vector<std::string> entries;
    // -1 means that nothing was selected yet, which keeps a selection of 0 apart from none.
    int selected = -1;
    int selections = 0;
};

class RecordingClipboard : public Clipboard {
public:
    void Clear() override {
        calls.push_back("clear");
        text.reset();
    }
    void PutText(std::string_view tag) override {
        calls.push_back("put " + std::string(tag));
        text = std::string(tag);
    }

    std::vector<std::string> calls;
    // Starts filled, so that a clipboard left alone differs from a cleared one, which holds no
    // value.
    std::optional<std::string> text = std::string("what was there before");
};

}  // namespace huewright::testing
