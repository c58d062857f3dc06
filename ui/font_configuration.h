#pragma once

#include <thread>

namespace huewright {

// Reads the desktop's font configuration on a thread of its own while the
// toolkit starts (loading its platform plugin, connecting to the display), so
// that the first window's first font finds it ready. Reading it is the
// largest single cost between the program's start and its window, and the
// toolkit would otherwise do it on the main thread at the first text.
class FontConfigurationPreload final {
public:
    FontConfigurationPreload();

    // Returns once the configuration is read; the destructor waits likewise.
    void Wait();

private:
    std::jthread reader;
};

}  // namespace huewright
