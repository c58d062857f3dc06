#pragma once

#include <cstdint>
#include <string_view>

#include "body_attribute.h"

namespace huewright {

// What the colour core needs of the window: the window implements it, the
// ColourSet calls it, and the core touches no control any other way.
class AttributeDisplay {
public:
    virtual ~AttributeDisplay() = default;

    // Puts the code into the attribute's value label.
    virtual void ShowAttributeCode(BodyAttribute attribute, std::string_view code) = 0;
    // Puts the text into the component box; this must run no handling of the box.
    virtual void ShowComponentText(BodyAttribute attribute, ColourComponent component,
                                   std::string_view text) = 0;
    // Paints the attribute's part of the preview with the packed colour.
    virtual void PaintPreview(BodyAttribute attribute, std::int32_t packedColour) = 0;
};

}  // namespace huewright
