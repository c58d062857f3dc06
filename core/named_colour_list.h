#pragma once

#include <string_view>

#include "body_attribute.h"

namespace huewright {

class ColourSet;

// An attribute's drop-down list of named colours, as the window offers it.
class NamedColourList {
public:
    virtual ~NamedColourList() = default;

    virtual void AppendEntry(std::string_view text) = 0;
    // Selecting from the program must run no handling of the list.
    virtual void SelectPosition(int position) = 0;
    // The selected position, or -1 when the list shows no entry of its own.
    virtual int SelectedPosition() const = 0;
};

// Position 0 of every list restores the attribute's default colour.
std::string_view DefaultEntryText(BodyAttribute attribute);

// Appends the default entry and the 140 named colours in table order, then
// selects position 0.
void FillNamedColourList(BodyAttribute attribute, NamedColourList& list);

// Applies the entry at a list position to the attribute: its boxes, hex
// parts, code and preview. Positions outside 0..140 change nothing.
void SelectNamedColour(ColourSet& colours, BodyAttribute attribute, int position);

}  // namespace huewright
