// Measures Huewright's start-up against a floor program built beside it with
// the same toolkit and flags: one empty window of the same size.
//
//   startup_bench [--names=FIRST,SECOND] [--peer=COMMAND]... RUNS HUEWRIGHT FLOOR
//                 OFFSCREEN_HUEWRIGHT OFFSCREEN_FLOOR [TEXT_FLOOR]
//
// --names labels the two programs measured against each other, for pairing
// two builds of Huewright (bench/pair_startup.sh) rather than Huewright and
// the floor. Each --peer is another program that opens a colour window, its
// words split at spaces ("yad --color"); with TEXT_FLOOR given, Huewright,
// the text floor and the peers are then measured in turns, one of each a
// round, so that all of them meet the same spells of the machine.
//
// On the display in DISPLAY (Xvfb, no window manager) each program is started
// and its map is seen from outside: this X client listens on the root window
// for MapNotify before the program starts, so no polling blurs the figure.
// On the offscreen platform each bench executable builds its window, quits
// after the first paint, and is timed from start to exit. Runs alternate
// between the two programs so that a slow spell of the machine hits both.
// TEXT_FLOOR, where given, is measured on X11 against the floor, for what
// drawing any text at all costs, and Huewright against it. Besides the time
// to the map (or to the exit offscreen), each figure has the processor time
// the program used to its exit, which a busy machine sways less.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Sample {
    double milliseconds;
    double cpuMilliseconds;  // user and system, every thread: less swayed by a busy machine
    double peakMebibytes;
};

struct Usage {
    double cpuMilliseconds;
    double peakMebibytes;
};

double Since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A command line's words, split at spaces.
std::vector<std::string> Words(const std::string& command) {
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start < command.size()) {
        const std::size_t end = std::min(command.find(' ', start), command.size());
        if (end > start) {
            words.push_back(command.substr(start, end - start));
        }
        start = end + 1;
    }
    return words;
}

// Starts the command, looked up on PATH where its first word names no file;
// a quiet one with its output and errors on /dev/null (the peers' warnings
// about desktop services this display lacks).
pid_t Spawn(const std::string& command, char** environment, bool quiet = false) {
    std::vector<std::string> words = Words(command);
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (quiet) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    }
    pid_t child = 0;
    const bool started =
        argv[0] != nullptr &&
        posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environment) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!started) {
        std::fprintf(stderr, "startup_bench: cannot start %s\n", command.c_str());
        std::exit(1);
    }
    return child;
}

double Milliseconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) * 1000.0 + static_cast<double>(time.tv_usec) / 1000.0;
}

Usage Reap(pid_t child) {
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    return {Milliseconds(usage.ru_utime) + Milliseconds(usage.ru_stime), usage.ru_maxrss / 1024.0};
}

Sample TimeMap(xcb_connection_t* connection, xcb_window_t root, const std::string& program,
               bool quiet = false) {
    const Clock::time_point start = Clock::now();
    const pid_t child = Spawn(program, environ, quiet);
    double mapped = -1;
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event, &std::free);
        if ((event->response_type & 0x7F) != XCB_MAP_NOTIFY) {
            continue;
        }
        const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
        if (map->event == root && map->override_redirect == 0) {
            mapped = Since(start);
            break;
        }
    }
    // Let the first paint show in the peak memory before the program goes.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(child, SIGTERM);
    const Usage usage = Reap(child);
    return {mapped, usage.cpuMilliseconds, usage.peakMebibytes};
}

Sample TimeOffscreen(const std::string& program) {
    std::vector<std::string> variables{"QT_QPA_PLATFORM=offscreen"};
    for (char** variable = environ; *variable != nullptr; ++variable) {
        if (std::string(*variable).rfind("QT_QPA_PLATFORM=", 0) != 0) {
            variables.emplace_back(*variable);
        }
    }
    std::vector<char*> environment;
    for (std::string& variable : variables) {
        environment.push_back(variable.data());
    }
    environment.push_back(nullptr);
    const Clock::time_point start = Clock::now();
    const pid_t child = Spawn(program, environment.data());
    const Usage usage = Reap(child);
    return {Since(start), usage.cpuMilliseconds, usage.peakMebibytes};
}

double Quantile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    const double at = q * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(at);
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (at - static_cast<double>(below));
}

// names[0] is the program measured, names[1] the one it is measured against.
using Names = std::array<const char*, 2>;

void Report(const char* figure, const char* unit, const Names& names,
            const std::vector<double> (&values)[2]) {
    const auto line = [&](const char* name, const std::vector<double>& sample) {
        std::printf("  %-10s median %8.2f %s   quartiles %8.2f..%-8.2f   range %8.2f..%.2f\n", name,
                    Quantile(sample, 0.5), unit, Quantile(sample, 0.25), Quantile(sample, 0.75),
                    Quantile(sample, 0.0), Quantile(sample, 1.0));
    };
    std::printf("%s\n", figure);
    line(names[0], values[0]);
    line(names[1], values[1]);
    std::printf("  ratio %s/%s of the medians: %.2f\n", names[0], names[1],
                Quantile(values[0], 0.5) / Quantile(values[1], 0.5));
}

template <typename Measure>
void Compare(const char* title, int runs, const Names& names, Measure measure) {
    std::vector<double> time[2];
    std::vector<double> cpu[2];
    std::vector<double> memory[2];
    for (int run = 0; run < runs; ++run) {
        for (int program = 0; program < 2; ++program) {
            const Sample sample = measure(program);
            time[program].push_back(sample.milliseconds);
            cpu[program].push_back(sample.cpuMilliseconds);
            memory[program].push_back(sample.peakMebibytes);
        }
    }
    std::printf("\n== %s, %d runs each ==\n", title, runs);
    Report("time", "ms ", names, time);
    Report("processor time (user and system, to exit)", "ms ", names, cpu);
    Report("peak resident memory", "MiB", names, memory);
}

// Each program in turns, then each figure for every program, and
// Huewright's (the first) ratio to each of the others.
template <typename Measure>
void CompareAll(const char* title, int runs, const std::vector<std::string>& names,
                Measure measure) {
    const std::size_t count = names.size();
    std::vector<std::vector<double>> time(count);
    std::vector<std::vector<double>> cpu(count);
    std::vector<std::vector<double>> memory(count);
    for (int run = 0; run < runs; ++run) {
        for (std::size_t program = 0; program < count; ++program) {
            const Sample sample = measure(program);
            time[program].push_back(sample.milliseconds);
            cpu[program].push_back(sample.cpuMilliseconds);
            memory[program].push_back(sample.peakMebibytes);
        }
    }
    std::printf("\n== %s, %d runs each, in turns ==\n", title, runs);
    const auto report = [&](const char* figure, const char* unit,
                            const std::vector<std::vector<double>>& values) {
        std::printf("%s\n", figure);
        for (std::size_t program = 0; program < count; ++program) {
            const double median = Quantile(values[program], 0.5);
            std::printf("  %-28s median %8.2f %s   quartiles %8.2f..%-8.2f", names[program].c_str(),
                        median, unit, Quantile(values[program], 0.25),
                        Quantile(values[program], 0.75));
            if (program > 0) {
                std::printf("   %s/this %.2f", names[0].c_str(),
                            Quantile(values[0], 0.5) / median);
            }
            std::printf("\n");
        }
    };
    report("time", "ms ", time);
    report("processor time (user and system, to exit)", "ms ", cpu);
    report("peak resident memory", "MiB", memory);
}

}  // namespace

int main(int argc, char** argv) {
    std::string names[2] = {"huewright", "floor"};
    if (argc > 1 && std::string(argv[1]).rfind("--names=", 0) == 0) {
        const std::string list = std::string(argv[1]).substr(8);
        const std::size_t comma = list.find(',');
        if (comma == std::string::npos) {
            std::fprintf(stderr, "%s: --names takes two names, FIRST,SECOND\n", argv[0]);
            return 2;
        }
        names[0] = list.substr(0, comma);
        names[1] = list.substr(comma + 1);
        --argc;
        ++argv;
    }
    std::vector<std::string> peers;
    while (argc > 1 && std::string(argv[1]).rfind("--peer=", 0) == 0) {
        peers.push_back(std::string(argv[1]).substr(7));
        --argc;
        ++argv;
    }
    if (argc != 6 && argc != 7) {
        std::fprintf(stderr,
                     "usage: %s [--names=FIRST,SECOND] [--peer=COMMAND]... RUNS HUEWRIGHT FLOOR "
                     "OFFSCREEN_HUEWRIGHT OFFSCREEN_FLOOR [TEXT_FLOOR]\n",
                     argv[0]);
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    const std::string programs[2] = {argv[2], argv[3]};
    const std::string offscreen[2] = {argv[4], argv[5]};
    const std::string textFloor[2] = {argc == 7 ? argv[6] : "", argv[3]};
    const Names pair = {names[0].c_str(), names[1].c_str()};
    std::printf("%u cores\n", std::thread::hardware_concurrency());

    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) == 0) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
        Compare("X11: process start to the main window mapped", runs, pair,
                [&](int program) { return TimeMap(connection, root, programs[program]); });
        if (!textFloor[0].empty()) {
            Compare("X11: the floor with two labels of text, against the floor", runs,
                    {"text floor", "floor"},
                    [&](int program) { return TimeMap(connection, root, textFloor[program]); });
            const std::string againstText[2] = {programs[0], textFloor[0]};
            Compare("X11: process start to the main window mapped, against the text floor", runs,
                    {"huewright", "text floor"},
                    [&](int program) { return TimeMap(connection, root, againstText[program]); });
            if (!peers.empty()) {
                std::vector<std::string> commands{programs[0], textFloor[0]};
                std::vector<std::string> labels{"huewright", "text floor"};
                for (const std::string& peer : peers) {
                    commands.push_back(peer);
                    labels.push_back(peer);
                }
                CompareAll("X11: process start to the window mapped, beside the peers", runs,
                           labels, [&](std::size_t program) {
                               return TimeMap(connection, root, commands[program],
                                              program >= 2);
                           });
            }
        }
    } else {
        std::printf("\nno X display: the map figures are skipped\n");
    }
    xcb_disconnect(connection);

    Compare("offscreen: process start to exit after the first paint", runs, pair,
            [&](int program) { return TimeOffscreen(offscreen[program]); });
    return 0;
}
