/*
 * Fills an attribute's drop-down list and applies the entry chosen from it. Both sides rely on one
 * numbering: position 0 is the default entry and position k is table index k - 1. Applying an
 * entry stores the texts, then the hex parts, and refreshes last, since the refresh builds its
 * results from both.
 */
#include "named_colour_list.h"

#include <string>

#include "colour_set.h"
#include "component_text.h"
#include "hex_text.h"
#include "named_colour_table.h"

namespace huewright {

std::string_view DefaultEntryText(BodyAttribute attribute) {
    return attribute == BodyAttribute::BGCOLOR ? "Default Colour" : "Default Colours";
}

void FillNamedColourList(BodyAttribute attribute, NamedColourList& list) {
    list.AppendEntry(DefaultEntryText(attribute));
    for (const NamedColour& row : kNamedColourTable) {
        list.AppendEntry(row.displayName);
    }
    list.SelectPosition(0);
}

void SelectNamedColour(ColourSet& colours, BodyAttribute attribute, int position) {
    // The table size itself is a valid position: 140 picks index 139.
    if (position < 0 || position > static_cast<int>(kNamedColourTable.size())) {
        return;
    }
    const Rgb colour = position == 0
                           ? DefaultColour(attribute)
                           : kNamedColourTable[static_cast<std::size_t>(position - 1)].colour;
    for (ColourComponent component : kColourComponents) {
        const bool twoDigitZero = position == kAquaPosition && component == ColourComponent::Red;
        colours.PutComponentText(attribute, component,
                                 twoDigitZero ? "00" : std::to_string(colour[component]));
    }
    // The hex parts come from what the boxes now hold, so "00" gives "0".
    for (ColourComponent component : kColourComponents) {
        const std::string& text = colours.Colour(attribute).ComponentText(component);
        // A component of 10 becomes A here; RefreshAttribute adds the leading zero.
        colours.PutHexPart(attribute, component, FormatHex(ComponentValue(text)));
    }
    colours.RefreshAttribute(attribute);
}

}  // namespace huewright
