#pragma once

#include <array>
#include <string>
#include <string_view>

namespace huewright {

class ColourSet;

// The system clipboard, as the tag builder uses it.
class Clipboard {
public:
    virtual ~Clipboard() = default;

    virtual void Clear() = 0;
    virtual void PutText(std::string_view text) = 0;
};

// The tag for five attribute codes in attribute order, copied unchanged:
// <BODY BGCOLOR="#FFFFFF" TEXT="#000000" LINK="#0000FF" ALINK="#FF0000" VLINK="#400040">
std::string BuildBodyTag(const std::array<std::string, 5>& codes);

// Clears the clipboard, then puts on it the tag of the codes as they are now.
void CopyCodeToClipboard(const ColourSet& colours, Clipboard& clipboard);

}  // namespace huewright
