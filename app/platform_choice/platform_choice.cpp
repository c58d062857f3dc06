#include "platform_choice.h"

#include <cstdlib>
#include <string_view>

namespace huewright {
namespace {

bool IsSet(const EnvironmentLookup& environment, const char* name) {
    const char* value = environment(name);
    return value != nullptr && *value != '\0';
}

bool NamesPlatform(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        if (argument.starts_with("--"))
            argument.remove_prefix(1);
        if (argument == "-platform")
            return true;
    }
    return false;
}

}  // namespace

std::optional<std::string> PreferredPlatform(const EnvironmentLookup& environment, int argc,
                                             const char* const* argv) {
    if (IsSet(environment, "QT_QPA_PLATFORM") || NamesPlatform(argc, argv))
        return std::nullopt;
    const bool wayland =
        IsSet(environment, "WAYLAND_DISPLAY") || IsSet(environment, "WAYLAND_SOCKET");
    if (!wayland || !IsSet(environment, "DISPLAY"))
        return std::nullopt;
    return "xcb;wayland";
}

void ApplyPreferredPlatform(int argc, const char* const* argv) {
    const auto platform = PreferredPlatform(&std::getenv, argc, argv);
    if (platform)
        ::setenv("QT_QPA_PLATFORM", platform->c_str(), 1);
}

}  // namespace huewright
