#pragma once

#include <chrono>

struct wl_display;

namespace huewright {

// A wl_display_roundtrip that gives up after `bound`: true once the
// compositor has answered a sync, with every event before that answer
// dispatched (a registry's globals, for instance). A compositor that took the
// connection and stopped answering would hold libwayland's own round trip,
// and the program with it, for ever.
bool RoundTripWithin(wl_display* display, std::chrono::milliseconds bound);

}  // namespace huewright
