/*
 * Keeps each attribute's component texts, hex parts, joined code and packed colour in step. Typed
 * text enters through SetComponentText and defaults through ApplyDefaults; both store texts and
 * hex parts before calling RefreshAttribute. That derives the code from the hex parts but the
 * preview colour from the texts, so the two must be changed together.
 */
#include "colour_set.h"

#include <utility>

#include "component_text.h"
#include "hex_text.h"

namespace huewright {

void ColourSet::SetComponentText(BodyAttribute attribute, ColourComponent component,
                                 std::string_view text) {
    AttributeColour& colour = At(attribute);
    std::string& stored = colour.componentText[Index(component)];
    const ComponentReading reading = ReadComponentText(text);
    switch (reading.kind) {
    // Nothing is stored yet, so showing the old text undoes the entry; code and preview stay as
    // they were.
    case ComponentReading::Kind::Rejected:
        display.ShowComponentText(attribute, component, stored);
        return;
    case ComponentReading::Kind::Replaced:
        stored = std::to_string(reading.value);
        display.ShowComponentText(attribute, component, stored);
        break;
    case ComponentReading::Kind::AsTyped:
        stored = text;
        break;
    }
    // Must come before the refresh, which never rebuilds hex parts from the texts. 64 becomes 40.
    colour.hexPart[Index(component)] = PadHexPart(FormatHex(reading.value));
    RefreshAttribute(attribute);
}

void ColourSet::PutComponentText(BodyAttribute attribute, ColourComponent component,
                                 std::string text) {
    std::string& stored = At(attribute).componentText[Index(component)];
    stored = std::move(text);
    display.ShowComponentText(attribute, component, stored);
}

void ColourSet::PutHexPart(BodyAttribute attribute, ColourComponent component, std::string text) {
    At(attribute).hexPart[Index(component)] = std::move(text);
}

void ColourSet::RefreshAttribute(BodyAttribute attribute) {
    AttributeColour& colour = At(attribute);
    // PutHexPart stores its text as given, so each part is padded before joining.
    for (std::string& part : colour.hexPart) {
        part = PadHexPart(std::move(part));
    }
    colour.attributeCode = colour.hexPart[0] + colour.hexPart[1] + colour.hexPart[2];
    display.ShowAttributeCode(attribute, colour.attributeCode);

    // For the texts 64, 0 and 64 this packs 64 + 256 * 0 + 65536 * 64 = 4194368.
    colour.packedColour = PackColour({ComponentValue(colour.componentText[0]),
                                      ComponentValue(colour.componentText[1]),
                                      ComponentValue(colour.componentText[2])});
    display.PaintPreview(attribute, colour.packedColour);
}

void ColourSet::ApplyDefaults() {
    for (BodyAttribute attribute : kBodyAttributes) {
        const Rgb colour = DefaultColour(attribute);
        // Built straight from the default colour, because the hex parts still hold the previous
        // values until the last inner loop.
        std::string& code = At(attribute).attributeCode;
        code.clear();
        for (ColourComponent component : kColourComponents) {
            code += PadHexPart(FormatHex(colour[component]));
        }
        display.ShowAttributeCode(attribute, code);
        for (ColourComponent component : kColourComponents) {
            PutComponentText(attribute, component, std::to_string(colour[component]));
        }
        for (ColourComponent component : kColourComponents) {
            PutHexPart(attribute, component, PadHexPart(FormatHex(colour[component])));
        }
    }
    // Refreshed only once every default is in place, in this fixed order.
    for (BodyAttribute attribute :
         {BodyAttribute::ALINK, BodyAttribute::BGCOLOR, BodyAttribute::LINK, BodyAttribute::TEXT,
          BodyAttribute::VLINK}) {
        RefreshAttribute(attribute);
    }
}

// Returns copies, so later edits do not alter a result already taken.
std::array<std::string, 5> ColourSet::AttributeCodes() const {
    std::array<std::string, 5> codes;
    for (BodyAttribute attribute : kBodyAttributes) {
        codes[Index(attribute)] = AttributeCode(attribute);
    }
    return codes;
}

}  // namespace huewright
