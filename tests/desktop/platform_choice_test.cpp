#include "app/platform_choice/platform_choice.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace huewright {
namespace {

struct PlatformCase {
    const char* name;
    std::map<std::string, std::string> environment;
    std::vector<const char*> arguments;
    std::optional<std::string> expected;
};

void PrintTo(const PlatformCase& row, std::ostream* out) { *out << row.name; }

class PlatformChoiceTest : public testing::TestWithParam<PlatformCase> {};

TEST_P(PlatformChoiceTest, ChoosesByTheSessionAndLeavesTheUsersChoice) {
    const PlatformCase& row = GetParam();
    const EnvironmentLookup lookup = [&row](const char* name) -> const char* {
        const auto found = row.environment.find(name);
        return found == row.environment.end() ? nullptr : found->second.c_str();
    };
    std::vector<const char*> argv{"huewright"};
    argv.insert(argv.end(), row.arguments.begin(), row.arguments.end());
    EXPECT_EQ(PreferredPlatform(lookup, static_cast<int>(argv.size()), argv.data()), row.expected);
}

const PlatformCase kCases[] = {
    {"WaylandWithXWayland",
     {{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-0"}},
     {},
     "xcb;wayland"},
    {"HandedWaylandSocketWithXWayland",
     {{"DISPLAY", ":0"}, {"WAYLAND_SOCKET", "5"}},
     {},
     "xcb;wayland"},
    {"GnomeSessionWithXWayland",
     {{"DISPLAY", ":0"},
      {"WAYLAND_DISPLAY", "wayland-0"},
      {"XDG_SESSION_TYPE", "wayland"},
      {"XDG_CURRENT_DESKTOP", "GNOME"}},
     {},
     "xcb;wayland"},
    {"WaylandOnly", {{"WAYLAND_DISPLAY", "wayland-0"}}, {}, std::nullopt},
    {"X11Only", {{"DISPLAY", ":0"}}, {}, std::nullopt},
    {"Neither", {}, {}, std::nullopt},
    {"EmptyDisplayIsNoDisplay",
     {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", "wayland-0"}},
     {},
     std::nullopt},
    {"UserNamedWayland",
     {{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-0"}, {"QT_QPA_PLATFORM", "wayland"}},
     {},
     std::nullopt},
    {"UserNamedPlatformArgument",
     {{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-0"}},
     {"-platform", "wayland"},
     std::nullopt},
    {"UserNamedPlatformArgumentWithTwoDashes",
     {{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-0"}},
     {"--platform", "wayland"},
     std::nullopt},
    {"EmptyQtPlatformIsNoChoice",
     {{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-0"}, {"QT_QPA_PLATFORM", ""}},
     {},
     "xcb;wayland"},
};

INSTANTIATE_TEST_SUITE_P(Sessions, PlatformChoiceTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<PlatformCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace huewright
