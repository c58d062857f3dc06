#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace huewright {

// A bound on the toolkit's start on a Wayland compositor that answered the
// display check and then fell silent: Qt 6.4 waits for each of its round
// trips without end, and the program would hang with no window and no word.
// Where CanOpenDisplay chose a Wayland entry, a watcher thread ends the
// process with "<program>: the Wayland compositor at <name> did not answer
// within 8 seconds" and status 1 unless Started is called by then; nothing
// is watched on X11, whose check opens the same connection the toolkit does.
class ToolkitStartBound {
public:
    // Generous beside the toolkit's start, which takes well under a second
    // on a compositor that answers, also under the sanitizers.
    static constexpr std::chrono::seconds kBound{8};

    explicit ToolkitStartBound(std::string_view program);
    ~ToolkitStartBound();
    ToolkitStartBound(const ToolkitStartBound&) = delete;
    ToolkitStartBound& operator=(const ToolkitStartBound&) = delete;

    // The toolkit has started and the window is shown: the bound is lifted.
    void Started();

private:
    std::mutex mutex;
    std::condition_variable changed;
    bool started = false;
    std::thread watcher;
};

}  // namespace huewright
