#pragma once

#include <string_view>

#include "core/body_tag.h"

namespace huewright {

// The desktop's clipboard (X11: the CLIPBOARD selection), as plain text.
class SystemClipboard final : public Clipboard {
public:
    void Clear() override;
    void PutText(std::string_view text) override;
};

}  // namespace huewright
