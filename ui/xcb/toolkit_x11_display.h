#pragma once

struct xcb_connection_t;

namespace huewright {

// The toolkit's own connection to the X server; null where it has none: on
// other platforms, and on Qt 6.4's offscreen one, which answers for the X11
// interface too, with no connection.
xcb_connection_t* ToolkitX11Connection();

// The name of the display the toolkit opened, from -display (which the
// toolkit takes out of the arguments) or DISPLAY; null where the toolkit
// lends no Xlib display, and DISPLAY then stands.
const char* ToolkitX11Display();

}  // namespace huewright
