#include "toolkit_start_bound.h"

#include <optional>

#include <unistd.h>

#include "display_check.h"

namespace huewright {

ToolkitStartBound::ToolkitStartBound(std::string_view program) {
    const std::optional<std::string> compositor = ChosenWaylandCompositor();
    if (!compositor) {
        return;
    }
    // Made now, so that the watcher allocates nothing while the toolkit may
    // hold a lock of the allocator's.
    std::string line = std::string(program) + ": the Wayland compositor at " + *compositor +
                       " did not answer within " + std::to_string(kBound.count()) + " seconds\n";
    watcher = std::thread([this, line = std::move(line)] {
        std::unique_lock lock(mutex);
        if (!changed.wait_for(lock, kBound, [this] { return started; })) {
            [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line.data(), line.size());
            // The toolkit's thread is stuck inside its own round trip: no
            // destructor may run, and no window was ever shown.
            ::_exit(1);
        }
    });
}

ToolkitStartBound::~ToolkitStartBound() {
    Started();
}

void ToolkitStartBound::Started() {
    {
        const std::lock_guard lock(mutex);
        started = true;
    }
    changed.notify_all();
    if (watcher.joinable()) {
        watcher.join();
    }
}

}  // namespace huewright
