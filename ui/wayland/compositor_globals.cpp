/*
 * Connects to the display, listens to its registry for one bounded round trip, and reports whether
 * NoteGlobal matched an announced interface to a wanted name.
 */
#include "compositor_globals.h"

#include "bounded_round_trip.h"

#include <cstdint>
#include <cstdlib>

#include <wayland-client.h>

namespace huewright {
namespace {

struct Search {
    std::span<const std::string_view> interfaces;
    bool found = false;
};

// Runs once per announced global; found is never cleared, so a single match is enough.
void NoteGlobal(void* data, wl_registry*, std::uint32_t, const char* interface, std::uint32_t) {
    auto* search = static_cast<Search*>(data);
    for (const std::string_view name : search->interfaces) {
        if (name == interface) {
            search->found = true;
        }
    }
}

void IgnoreRemoval(void*, wl_registry*, std::uint32_t) {}

}  // namespace

bool CompositorOffersGlobal(std::span<const std::string_view> interfaces,
                            std::chrono::milliseconds bound) {
    if (const char* socket = std::getenv("WAYLAND_SOCKET"); socket != nullptr && *socket != '\0') {
        return false;
    }
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        return false;
    }
    Search search{interfaces};
    static const wl_registry_listener listener{&NoteGlobal, &IgnoreRemoval};
    wl_registry* registry = wl_display_get_registry(display);
    // Attached before the round trip dispatches the announcements, which would otherwise be lost;
    // search is a local, so the registry is destroyed before returning.
    wl_registry_add_listener(registry, &listener, &search);
    // A compositor that stopped answering counts as offering nothing.
    const bool answered = RoundTripWithin(display, bound);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    // A match noted before the bound ran out still gives false.
    return answered && search.found;
}

}  // namespace huewright
