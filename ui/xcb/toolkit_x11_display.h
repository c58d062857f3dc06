#pragma once

namespace huewright {

// The name of the display the toolkit opened, from -display (which the
// toolkit takes out of the arguments) or DISPLAY; null where the toolkit
// lends no Xlib display, and DISPLAY then stands.
const char* ToolkitX11Display();

}  // namespace huewright
