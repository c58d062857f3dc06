/*
 * Sends a sync request, then prepares, polls and reads the display's events until the sync's
 * callback sets a flag or the deadline passes.
 */
#include "bounded_round_trip.h"

#include <cstdint>

#include <poll.h>
#include <wayland-client.h>

namespace huewright {

bool RoundTripWithin(wl_display* display, std::chrono::milliseconds bound) {
    wl_callback* callback = wl_display_sync(display);
    if (callback == nullptr) {
        return false;
    }
    bool done = false;
    static constexpr wl_callback_listener kListener{
        [](void* data, wl_callback*, uint32_t) { *static_cast<bool*>(data) = true; }};
    wl_callback_add_listener(callback, &kListener, &done);

    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!done) {
        // Preparing fails while events are still queued, so they are dispatched first, which may
        // already set done.
        if (wl_display_prepare_read(display) != 0) {
            if (wl_display_dispatch_pending(display) < 0) {
                break;
            }
            continue;
        }
        // A flush that cannot send everything (EAGAIN) leaves the compositor
        // unasked, and it is then waited for like one that does not answer.
        wl_display_flush(display);
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready{wl_display_get_fd(display), POLLIN, 0};
        // The time left is tested first because poll takes a negative timeout as no limit.
        if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
            // A prepared read must end in a read or a cancel.
            wl_display_cancel_read(display);
            break;
        }
        if (wl_display_read_events(display) != 0 || wl_display_dispatch_pending(display) < 0) {
            break;
        }
    }
    // The listener points at the local done, so the callback must go before this returns.
    wl_callback_destroy(callback);
    return done;
}

}  // namespace huewright
