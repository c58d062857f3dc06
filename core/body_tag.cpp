/*
 * Joins the stored attribute codes into one tag string and hands it to the clipboard, checking
 * none of them.
 */
#include "body_tag.h"

#include "body_attribute.h"
#include "colour_set.h"

namespace huewright {

std::string BuildBodyTag(const std::array<std::string, 5>& codes) {
    std::string tag = "<BODY";
    for (BodyAttribute attribute : kBodyAttributes) {
        tag += ' ';
        tag += Keyword(attribute);
        // The codes carry no '#', so it is added here.
        tag += "=\"#";
        tag += codes[Index(attribute)];
        tag += '"';
    }
    tag += '>';
    return tag;
}

void CopyCodeToClipboard(const ColourSet& colours, Clipboard& clipboard) {
    clipboard.Clear();
    clipboard.PutText(BuildBodyTag(colours.AttributeCodes()));
}

}  // namespace huewright
