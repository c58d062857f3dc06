#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "attribute_display.h"
#include "body_attribute.h"

namespace huewright {

// The state of one attribute. The texts are indexed by ColourComponent.
struct AttributeColour {
    std::array<std::string, 3> componentText;  // the decimal text of each box
    std::array<std::string, 3> hexPart;        // upper-case hex, no prefix
    std::string attributeCode;                 // the value label's text
    std::int32_t packedColour = 0;             // red + 256 green + 65536 blue

    const std::string& ComponentText(ColourComponent c) const { return componentText[Index(c)]; }
    const std::string& HexPart(ColourComponent c) const { return hexPart[Index(c)]; }
};

// The colours of the five attributes, owned by the main window. Every
// operation runs to its end and reports its results through the display.
class ColourSet {
public:
    explicit ColourSet(AttributeDisplay& display) : display(display) {}
    ColourSet(const ColourSet&) = delete;
    ColourSet& operator=(const ColourSet&) = delete;

    // Takes the text a component box holds when the focus leaves it. Plain
    // digits above 255 make the box "255"; other numbers are rounded, clamped
    // and shown as plain digits; a text that is no number puts the box back to
    // the text it held and changes nothing else.
    void SetComponentText(BodyAttribute attribute, ColourComponent component,
                          std::string_view text);

    // Stores the text and shows it in the box: no clamp, no hex part, no refresh.
    void PutComponentText(BodyAttribute attribute, ColourComponent component, std::string text);

    // Stores the hex part unchanged and shows nothing.
    void PutHexPart(BodyAttribute attribute, ColourComponent component, std::string text);

    // Pads the hex parts, rebuilds and shows the code, repacks the colour from
    // the component texts and paints the preview.
    void RefreshAttribute(BodyAttribute attribute);

    // Writes all five defaults first and refreshes afterwards, in the order
    // ALINK, BGCOLOR, LINK, TEXT, VLINK.
    void ApplyDefaults();

    const std::string& AttributeCode(BodyAttribute attribute) const {
        return attributes[Index(attribute)].attributeCode;
    }
    std::array<std::string, 5> AttributeCodes() const;
    const AttributeColour& Colour(BodyAttribute attribute) const {
        return attributes[Index(attribute)];
    }

private:
    AttributeColour& At(BodyAttribute attribute) { return attributes[Index(attribute)]; }

    AttributeDisplay& display;
    std::array<AttributeColour, 5> attributes;
};

}  // namespace huewright
