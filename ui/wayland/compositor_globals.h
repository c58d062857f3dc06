#pragma once

#include <chrono>
#include <span>
#include <string_view>

namespace huewright {

// Whether the compositor of WAYLAND_DISPLAY offers a global of one of these
// interfaces, asked on a connection of its own: Qt 6.4 lends its Wayland
// display only through private interfaces. False where no compositor
// answers within `bound`, and where a socket was handed over in
// WAYLAND_SOCKET, which serves one connection only.
bool CompositorOffersGlobal(std::span<const std::string_view> interfaces,
                            std::chrono::milliseconds bound);

}  // namespace huewright
