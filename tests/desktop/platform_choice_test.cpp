/*
 * Checks how the program settles on a Qt platform, from the environment and arguments to the entry
 * finally chosen. The stages are tested apart: the program's own preference, the list Qt would
 * use, the options that swallow the next argument, the split into entries, and the choice by
 * asking displays. Most of it is table driven, with a case struct, a test body and an array of
 * rows for a stage. Environments are maps and displays are answered by a callback, so the tests'
 * inputs do not depend on the session they run in.
 */
#include "app/platform_choice/platform_choice.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace huewright {
namespace {

struct PlatformCase {
    // Becomes part of the test's name, so it must be unique within its table and made of letters,
    // digits or underscores, as GoogleTest requires.
    const char* name;
    std::map<std::string, std::string> environment;
    // Without the program's name, which the test puts in front; the first word here is therefore
    // argv[1].
    std::vector<const char*> arguments;
    // Empty when the function is to prefer nothing, which differs from preferring an empty list.
    std::optional<std::string> expected;
};

// GoogleTest finds this by the type's namespace and prints the row's name in its messages, where
// it would otherwise dump the struct's bytes.
void PrintTo(const PlatformCase& row, std::ostream* out) { *out << row.name; }

class PlatformChoiceTest : public testing::TestWithParam<PlatformCase> {};

TEST_P(PlatformChoiceTest, ChoosesByTheSessionAndLeavesTheUsersChoice) {
    const PlatformCase& row = GetParam();
    // Answers as getenv does: null for a variable that is not set, and a pointer to an empty
    // string for one set to nothing. The rows with an empty DISPLAY or QT_QPA_PLATFORM need that
    // difference. The pointer reaches into the row's map, which outlives the call.
    const EnvironmentLookup lookup = [&row](const char* name) -> const char* {
        const auto found = row.environment.find(name);
        return found == row.environment.end() ? nullptr : found->second.c_str();
    };
    std::vector<const char*> argv{"huewright"};
    argv.insert(argv.end(), row.arguments.begin(), row.arguments.end());
    // The vector has no null after its last argument, unlike the argv of main, so the count is the
    // only bound on reading it.
    EXPECT_EQ(PreferredPlatform(lookup, static_cast<int>(argv.size()), argv.data()), row.expected);
}

// A preference is expected only where DISPLAY is not empty, a Wayland display or socket is given
// too, and the user has named no platform. With both displays the answer is "xcb;wayland", X11
// first; dropping either one, or adding "-platform wayland", turns it into nullopt.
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
    // Qt ignores a -platform with nothing after it.
    {"PlatformArgumentWithoutValueIsNoChoice",
     {{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-0"}},
     {"-platform"},
     "xcb;wayland"},
};

// The rows are run as separate tests, and the function passed last names them by the row's name in
// place of its index.
INSTANTIATE_TEST_SUITE_P(Sessions, PlatformChoiceTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<PlatformCase>& info) {
                             return std::string(info.param.name);
                         });

// The list Qt will work through, and where it comes from.
struct RequestCase {
    const char* name;
    std::map<std::string, std::string> environment;
    std::vector<const char*> arguments;
    // Holds the list, where it was found, and the index in argv of the argument holding it, which
    // is -1 when the list came from elsewhere.
    PlatformRequest expected;
};

void PrintTo(const RequestCase& row, std::ostream* out) { *out << row.name; }

// The lookup keeps a reference to the map and hands out pointers into it, so the map must outlive
// both the lookup and the strings read through it.
EnvironmentLookup LookupIn(const std::map<std::string, std::string>& environment) {
    return [&environment](const char* name) -> const char* {
        const auto found = environment.find(name);
        return found == environment.end() ? nullptr : found->second.c_str();
    };
}

class PlatformRequestTest : public testing::TestWithParam<RequestCase> {};

TEST_P(PlatformRequestTest, ReadsTheListAsTheToolkitDoes) {
    const RequestCase& row = GetParam();
    std::vector<const char*> argv{"huewright"};
    argv.insert(argv.end(), row.arguments.begin(), row.arguments.end());
    const PlatformRequest request =
        RequestedPlatforms(LookupIn(row.environment), static_cast<int>(argv.size()), argv.data());
    // Compared field by field, so that a failure shows whether the text, the source or the index
    // is wrong.
    EXPECT_EQ(request.list, row.expected.list);
    EXPECT_EQ(request.source, row.expected.source);
    EXPECT_EQ(request.argumentIndex, row.expected.argumentIndex);
}

using Source = PlatformRequest::Source;
// A -platform argument comes before QT_QPA_PLATFORM, and that before the session's default.
// Indices count the program's name: in "-platform wayland --platform offscreen" the last value is
// argv[4]. An empty variable falls through to the default, whereas an empty argument is taken as
// the list. After -qwindowtitle the word -platform is only a title, so the environment's xcb
// stands.
const RequestCase kRequests[] = {
    {"X11SessionDefault", {{"DISPLAY", ":0"}}, {}, {"xcb", Source::Default, -1}},
    {"NothingSetDefault", {}, {}, {"xcb", Source::Default, -1}},
    {"WaylandDisplayDefault",
     {{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-0"}},
     {},
     {"wayland;xcb", Source::Default, -1}},
    {"WaylandSessionTypeAloneDefault",
     {{"XDG_SESSION_TYPE", "wayland"}},
     {},
     {"wayland;xcb", Source::Default, -1}},
    {"X11SessionTypeDoesNotOverruleWaylandDisplay",
     {{"WAYLAND_DISPLAY", "wayland-1"}, {"XDG_SESSION_TYPE", "x11"}},
     {},
     {"wayland;xcb", Source::Default, -1}},
    // Measured: Qt 6.4 goes to X11 alone with only WAYLAND_SOCKET set.
    {"HandedWaylandSocketIsNoWaylandSession",
     {{"DISPLAY", ":0"}, {"WAYLAND_SOCKET", "5"}},
     {},
     {"xcb", Source::Default, -1}},
    {"EnvironmentList",
     {{"QT_QPA_PLATFORM", "xcb;wayland"}},
     {},
     {"xcb;wayland", Source::Environment, -1}},
    {"EmptyEnvironmentIsDefault",
     {{"QT_QPA_PLATFORM", ""}, {"WAYLAND_DISPLAY", "wayland-0"}},
     {},
     {"wayland;xcb", Source::Default, -1}},
    {"ArgumentOverEnvironment",
     {{"QT_QPA_PLATFORM", "wayland"}},
     {"-platform", "xcb"},
     {"xcb", Source::Argument, 2}},
    {"LastArgumentCounts",
     {},
     {"-platform", "wayland", "--platform", "offscreen"},
     {"offscreen", Source::Argument, 4}},
    {"ArgumentTakesTheNextWhateverItIs",
     {},
     {"-platform", "-display", ":3"},
     {"-display", Source::Argument, 2}},
    {"PlatformAsATitlesValueIsNoChoice",
     {{"QT_QPA_PLATFORM", "xcb"}},
     {"-qwindowtitle", "-platform", "wayland"},
     {"xcb", Source::Environment, -1}},
    {"EmptyArgumentIsAList",
     {{"QT_QPA_PLATFORM", "xcb"}},
     {"-platform", ""},
     {"", Source::Argument, 2}},
};

INSTANTIATE_TEST_SUITE_P(Lists, PlatformRequestTest, testing::ValuesIn(kRequests),
                         [](const testing::TestParamInfo<RequestCase>& info) {
                             return std::string(info.param.name);
                         });

// A list split into its entries.
struct EntriesCase {
    const char* name;
    const char* list;
    // Decides what an unfamiliar name becomes: Other when a plugin directory has been given, since
    // a plugin there may bear that name, and Unknown when none has.
    bool pluginPathSet;
    std::vector<PlatformEntry> expected;
};

void PrintTo(const EntriesCase& row, std::ostream* out) { *out << row.name; }

class PlatformEntriesTest : public testing::TestWithParam<EntriesCase> {};

TEST_P(PlatformEntriesTest, SplitsAndNamesAsTheToolkitDoes) {
    const EntriesCase& row = GetParam();
    EXPECT_EQ(PlatformEntries(row.list, row.pluginPathSet), row.expected);
}

using Kind = PlatformKind;
// An expected entry is its name, its full text and its kind. The name ends at the first colon
// while the text keeps the options, so "xcb:nograb:foo=1" has the name xcb. Case is ignored for
// the kind but kept in both strings. An entry with no name is dropped, even the lone colon in
// ";:;", and a leading space makes a name Unknown.
const EntriesCase kEntries[] = {
    {"One", "xcb", false, {{"xcb", "xcb", Kind::X11}}},
    {"TheProgramsOwnChoice",
     "xcb;wayland",
     false,
     {{"xcb", "xcb", Kind::X11}, {"wayland", "wayland", Kind::Wayland}}},
    {"OptionsStayInTheText",
     "wayland-egl;xcb:nograb:foo=1",
     false,
     {{"wayland-egl", "wayland-egl", Kind::Wayland}, {"xcb", "xcb:nograb:foo=1", Kind::X11}}},
    {"CaseIgnored",
     "XCB;Offscreen",
     false,
     {{"XCB", "XCB", Kind::X11}, {"Offscreen", "Offscreen", Kind::Other}}},
    {"EmptyEntriesSkipped", ";;xcb;", false, {{"xcb", "xcb", Kind::X11}}},
    {"NothingAtAll", "", false, {}},
    {"OnlySeparators", ";:;", false, {}},
    {"Misspelt",
     "xbc;wayland",
     false,
     {{"xbc", "xbc", Kind::Unknown}, {"wayland", "wayland", Kind::Wayland}}},
    {"SpacesAreNotTrimmed", " xcb", false, {{" xcb", " xcb", Kind::Unknown}}},
    {"TheToolkitsOtherPlugins",
     "vnc:size=800x600;eglfs;linuxfb;minimal;minimalegl;vkkhrdisplay",
     false,
     {{"vnc", "vnc:size=800x600", Kind::Other},
      {"eglfs", "eglfs", Kind::Other},
      {"linuxfb", "linuxfb", Kind::Other},
      {"minimal", "minimal", Kind::Other},
      {"minimalegl", "minimalegl", Kind::Other},
      {"vkkhrdisplay", "vkkhrdisplay", Kind::Other}}},
    {"UnknownNameWithAPluginPath",
     "myplatform;xcb",
     true,
     {{"myplatform", "myplatform", Kind::Other}, {"xcb", "xcb", Kind::X11}}},
    {"WaylandLookalikes",
     "wayland-xcomposite-egl;waylandx",
     false,
     {{"wayland-xcomposite-egl", "wayland-xcomposite-egl", Kind::Unknown},
      {"waylandx", "waylandx", Kind::Unknown}}},
};

INSTANTIATE_TEST_SUITE_P(Lists, PlatformEntriesTest, testing::ValuesIn(kEntries),
                         [](const testing::TestParamInfo<EntriesCase>& info) {
                             return std::string(info.param.name);
                         });

// Either variable or the argument is enough on its own, and a variable set to nothing does not
// count. Both argument arrays hold three words, hence the same count throughout.
TEST(PluginPathSetTest, SeesEachWayOfNamingAPluginDirectory) {
    const std::map<std::string, std::string> none;
    const std::map<std::string, std::string> qpaPath{{"QT_QPA_PLATFORM_PLUGIN_PATH", "/opt/p"}};
    const std::map<std::string, std::string> pluginPath{{"QT_PLUGIN_PATH", "/opt/p"}};
    const std::map<std::string, std::string> emptyPath{{"QT_PLUGIN_PATH", ""}};
    const char* plain[] = {"huewright", "-display", ":0"};
    const char* argument[] = {"huewright", "--platformpluginpath", "/opt/p"};
    EXPECT_FALSE(PluginPathSet(LookupIn(none), 3, plain));
    EXPECT_FALSE(PluginPathSet(LookupIn(emptyPath), 3, plain));
    EXPECT_TRUE(PluginPathSet(LookupIn(qpaPath), 3, plain));
    EXPECT_TRUE(PluginPathSet(LookupIn(pluginPath), 3, plain));
    EXPECT_TRUE(PluginPathSet(LookupIn(none), 3, argument));
}

// The arguments as the toolkit reads them, options that take a value first.
struct ArgumentsCase {
    const char* name;
    // The list in force until a -platform argument replaces it. Its first entry decides whether
    // the X11 plugin's options take a value.
    const char* platform;
    std::vector<const char*> arguments;
    // In order: the index in argv of the platform's value, or -1; whether a plugin path was given;
    // and the display named, if any.
    ToolkitArguments expected;
};

void PrintTo(const ArgumentsCase& row, std::ostream* out) { *out << row.name; }

class ToolkitArgumentsTest : public testing::TestWithParam<ArgumentsCase> {};

TEST_P(ToolkitArgumentsTest, TakesEachOptionsValueAsTheToolkitDoes) {
    const ArgumentsCase& row = GetParam();
    std::vector<const char*> argv{"huewright"};
    argv.insert(argv.end(), row.arguments.begin(), row.arguments.end());
    EXPECT_EQ(ReadToolkitArguments(row.platform, static_cast<int>(argv.size()), argv.data()),
              row.expected);
}

// Many rows put -display straight after another option: if that option takes a value, it swallows
// -display and no display is found. The reading goes left to right with the platform known so far.
// In "-icon -display :3 -platform xcb" under wayland, -icon is still a plain word, so :3 is the
// display and xcb is argv[5]. With "-platform xcb" in front, -geometry does take -display.
const ArgumentsCase kArguments[] = {
    {"Display", "xcb", {"-display", ":3"}, {-1, false, ":3"}},
    {"DisplayWithTwoDashes", "xcb", {"--display", ":3"}, {-1, false, ":3"}},
    {"LastDisplayCounts", "xcb", {"-display", ":3", "-display", ":4"}, {-1, false, ":4"}},
    {"DisplayLastTakesNothing", "xcb", {"-display"}, {-1, false, std::nullopt}},
    {"NameTakesDisplayAsItsValue", "xcb", {"-name", "-display", ":3"}, {-1, false, std::nullopt}},
    {"VisualTakesDisplayAsItsValue", "xcb", {"-visual", "-display", ":3"}, {}},
    {"WindowTitleTakesDisplay", "xcb", {"-qwindowtitle", "-display", ":3"}, {}},
    {"WindowGeometryTakesDisplay", "wayland", {"--qwindowgeometry", "-display", ":3"}, {}},
    {"WindowIconTakesDisplay", "xcb", {"-qwindowicon", "-display", ":3"}, {}},
    {"PlatformThemeTakesDisplay", "xcb", {"-platformtheme", "-display", ":3"}, {}},
    {"PluginPathTakesDisplay", "xcb", {"-platformpluginpath", "-display", ":3"}, {-1, true, {}}},
    {"PlatformTakesDisplay", "xcb", {"-platform", "-display", ":3"}, {2, false, std::nullopt}},
    {"TitleTakesDisplayUnderXcb", "xcb;wayland", {"-title", "-display", ":3"}, {}},
    {"TitleIsPlainUnderWayland", "wayland;xcb", {"-title", "-display", ":3"}, {-1, false, ":3"}},
    {"GeometryFollowsThePlatformArgument",
     "wayland",
     {"-platform", "xcb", "-geometry", "-display", ":3"},
     {2, false, std::nullopt}},
    {"IconBeforeThePlatformArgumentIsPlain",
     "wayland",
     {"-icon", "-display", ":3", "-platform", "xcb"},
     {5, false, ":3"}},
    // Read after the X11 plugin has taken its own.
    {"StyleTakesNothingFromThePlugin", "xcb", {"-style", "-display", ":3"}, {-1, false, ":3"}},
    {"SessionTakesNothingFromThePlugin", "xcb", {"-session", "-display", ":3"}, {-1, false, ":3"}},
    {"NameLastTakesNothing", "xcb", {"-display", ":3", "-name"}, {-1, false, ":3"}},
    {"PlainArgumentsBetween", "xcb", {"file", "-display", ":3", "more"}, {-1, false, ":3"}},
    {"DoubleDashAlone", "xcb", {"--", "-display", ":3"}, {-1, false, ":3"}},
};

INSTANTIATE_TEST_SUITE_P(Arguments, ToolkitArgumentsTest, testing::ValuesIn(kArguments),
                         [](const testing::TestParamInfo<ArgumentsCase>& info) {
                             return std::string(info.param.name);
                         });

// The choice among the entries, given what asking each display found.
struct ChoiceCase {
    const char* name;
    const char* list;
    // What asking each entry finds, by the entry's text; an entry missing
    // here must not be asked.
    std::map<std::string, PlatformReach> reach;
    // An index into the entries of the split list, with unknown names counted: in "xbc;xcb" the
    // chosen xcb is 1.
    std::optional<std::size_t> chosen;
    std::string line;
    // The texts of the entries asked, in order, which pins down both where the asking stops and
    // which entries are passed over.
    std::vector<std::string> asked;
};

void PrintTo(const ChoiceCase& row, std::ostream* out) { *out << row.name; }

class ChoosePlatformTest : public testing::TestWithParam<ChoiceCase> {};

// The callback plays the part of the displays, noting each question before it answers from the
// row.
TEST_P(ChoosePlatformTest, TakesTheFirstThatAnswersOrSaysWhyNone) {
    const ChoiceCase& row = GetParam();
    std::vector<std::string> asked;
    const PlatformDecision decision =
        ChoosePlatform(PlatformEntries(row.list, false), row.list, [&](const PlatformEntry& entry) {
            asked.push_back(entry.text);
            const auto found = row.reach.find(entry.text);
            // An entry without an answer in the row gets a default PlatformReach, which counts as
            // not reached and has no problem to tell. NoneAnswers relies on this for both of its
            // entries.
            return found == row.reach.end() ? PlatformReach{} : found->second;
        });
    EXPECT_EQ(decision.chosen, row.chosen);
    EXPECT_EQ(asked, row.asked);
    // Tests whether an entry was chosen, not its index, so a choice of 0 also takes this branch.
    if (row.chosen) {
        EXPECT_EQ(decision.line, "");
    } else {
        EXPECT_EQ(decision.line, row.line);
    }
}

// The line expected when entries were asked, none was reached and none gave a problem of its own.
const std::string kNoDisplay = "cannot open a display: set DISPLAY or WAYLAND_DISPLAY";
const std::string kRefused =
    "the X server at :1 refused the connection: Invalid MIT-MAGIC-COOKIE-1 key";
const std::string kNoScreen = "the X server at :1.-1 has no screen -1";
const std::string kSilent = "the Wayland compositor at wayland-1 did not answer within 2 seconds";
const PlatformReach kReached{true, {}};

// These rows copy the strings above while the program starts, so the strings must stay defined
// before this array. Entries are tried in order: X11 and Wayland ones are asked, Unknown ones are
// skipped unasked, and an Other one is taken unasked. When all fail, the first problem with a text
// is told: in "xcb;wayland" with nothing from xcb and a silent compositor, the line is kSilent,
// not kNoDisplay. A list with only unknown names, or none, is quoted back with the names that
// would do.
const ChoiceCase kChoices[] = {
    {"FirstAnswers", "xcb;wayland", {{"xcb", kReached}}, 0, "", {"xcb"}},
    {"SecondAnswers", "xcb;wayland", {{"wayland", kReached}}, 1, "", {"xcb", "wayland"}},
    {"X11AfterASilentCompositor",
     "wayland;xcb:nograb",
     {{"wayland", {false, kSilent}}, {"xcb:nograb", kReached}},
     1,
     "",
     {"wayland", "xcb:nograb"}},
    {"NoneAnswers", "xcb;wayland", {}, std::nullopt, kNoDisplay, {"xcb", "wayland"}},
    {"TheFirstProblemIsTold",
     "xcb;wayland",
     {{"xcb", {false, kRefused}}, {"wayland", {false, kSilent}}},
     std::nullopt,
     kRefused,
     {"xcb", "wayland"}},
    {"AProblemAfterNoServer",
     "xcb;wayland",
     {{"wayland", {false, kSilent}}},
     std::nullopt,
     kSilent,
     {"xcb", "wayland"}},
    {"MissingScreen", "xcb", {{"xcb", {false, kNoScreen}}}, std::nullopt, kNoScreen, {"xcb"}},
    {"UnknownSkipped", "xbc;xcb", {{"xcb", kReached}}, 1, "", {"xcb"}},
    {"UnknownBeforeNoServer", "xbc;xcb", {}, std::nullopt, kNoDisplay, {"xcb"}},
    {"OtherIsTheToolkitsToJudge", "offscreen;xcb", {}, 0, "", {}},
    {"OtherAfterNoServer", "xcb;offscreen", {}, 1, "", {"xcb"}},
    {"OnlyUnknown",
     "xbc;wayx",
     {},
     std::nullopt,
     "\"xbc;wayx\" names no platform: the platforms are xcb, wayland, wayland-egl, eglfs, "
     "linuxfb, minimal, minimalegl, offscreen, vkkhrdisplay, vnc",
     {}},
    {"EmptyList",
     "",
     {},
     std::nullopt,
     "\"\" names no platform: the platforms are xcb, wayland, wayland-egl, eglfs, linuxfb, "
     "minimal, minimalegl, offscreen, vkkhrdisplay, vnc",
     {}},
};

INSTANTIATE_TEST_SUITE_P(Lists, ChoosePlatformTest, testing::ValuesIn(kChoices),
                         [](const testing::TestParamInfo<ChoiceCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace huewright
