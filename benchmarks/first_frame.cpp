// Starts programs on the X server named in DISPLAY and watches their windows appear: the time from
// the process's start to its first complete frame on screen, its peak memory at that moment and,
// in one more run, how often it wakes up while it sits idle, first in the background and then with
// the keyboard focus (where a text box shows its blinking cursor). Programs come in pairs, a game
// and its floor, started alternately, so that both meet the same machine.
//
// Usage: first_frame RUNS IDLE_SECONDS GAME_TITLE GAME_PROGRAM FLOOR_TITLE FLOOR_PROGRAM [...]
//
// "Painted" is read from the server, not from the program: the harness asks the DAMAGE extension
// to report every drawing into the window, copies the window's pixels after each report, and once
// nothing has been drawn for a while takes that picture as the finished one. The first frame is
// the first copy that already shows the finished picture (a blinking text cursor may differ),
// dated by the report of the drawing that it shows.
#include "table_row.h"

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// No drawing for this long, and the picture counts as finished.
constexpr auto settledAfter = 300ms;
// A program whose window has not settled by then has failed to start.
constexpr auto startTimeout = 20s;
// After the finished picture, before wake-ups are counted.
constexpr auto idleSettling = 1s;
// Share of pixels that must equal the finished picture: a text cursor is a few dozen pixels.
constexpr double sameFrameShare = 0.995;
// What the goals of the table allow.
constexpr double startUpGoal = 1.10;
constexpr double memoryGoal = 1.10;

double millisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

template <typename T> double median(std::vector<T> values) {
    if (values.empty())
        return 0;
    std::ranges::sort(values);
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? double(values[mid]) : (double(values[mid - 1]) + values[mid]) / 2;
}

// The fields of /proc/PID/status are per thread for context switches and per process for memory.
long statusField(const std::filesystem::path& status, const std::string& name) {
    std::ifstream in(status);
    std::string line;
    while (std::getline(in, line)) {
        if (line.starts_with(name + ":"))
            return std::strtol(line.c_str() + name.size() + 1, nullptr, 10);
    }
    return -1;
}

long peakResidentKiB(pid_t pid) {
    return statusField("/proc/" + std::to_string(pid) + "/status", "VmHWM");
}

// Every time a thread of the process went to sleep and was woken, or was put off the processor.
long contextSwitches(pid_t pid) {
    long sum = 0;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks)) {
        const long voluntary = statusField(task.path() / "status", "voluntary_ctxt_switches");
        const long forced = statusField(task.path() / "status", "nonvoluntary_ctxt_switches");
        sum += std::max(0L, voluntary) + std::max(0L, forced);
    }
    return sum;
}

class XServer final {
public:
    XServer() {
        int screenNumber = 0;
        m_connection = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(m_connection))
            throw std::runtime_error("cannot connect to the X server in DISPLAY");
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
        for (int i = 0; i < screenNumber; ++i)
            xcb_screen_next(&screens);
        m_root = screens.data->root;

        const xcb_query_extension_reply_t* damage =
            xcb_get_extension_data(m_connection, &xcb_damage_id);
        if (!damage || !damage->present)
            throw std::runtime_error("the X server has no DAMAGE extension");
        m_damageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
        free(xcb_damage_query_version_reply(m_connection,
                                            xcb_damage_query_version(m_connection, 1, 1), nullptr));

        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
        m_netWmName = atom("_NET_WM_NAME");
        m_utf8String = atom("UTF8_STRING");
        xcb_flush(m_connection);
    }
    ~XServer() { xcb_disconnect(m_connection); }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    xcb_connection_t* connection() const { return m_connection; }
    xcb_window_t root() const { return m_root; }
    std::uint8_t damageEvent() const { return m_damageEvent; }

    // There is no window manager: the focus goes where the harness puts it.
    void focus(xcb_window_t window) {
        xcb_set_input_focus(m_connection, XCB_INPUT_FOCUS_NONE, window, XCB_CURRENT_TIME);
        xcb_flush(m_connection);
    }

    // The next event, or none once the deadline has passed.
    std::unique_ptr<xcb_generic_event_t, decltype(&free)> nextEvent(Clock::time_point deadline) {
        for (;;) {
            if (xcb_generic_event_t* event = xcb_poll_for_event(m_connection))
                return {event, &free};
            if (xcb_connection_has_error(m_connection))
                throw std::runtime_error("lost the X server");
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left <= 0ms)
                return {nullptr, &free};
            pollfd fd{xcb_get_file_descriptor(m_connection), POLLIN, 0};
            poll(&fd, 1, static_cast<int>(std::min<long>(left.count() + 1, 1000)));
        }
    }

    std::string title(xcb_window_t window) const {
        const auto reply = std::unique_ptr<xcb_get_property_reply_t, decltype(&free)>(
            xcb_get_property_reply(
                m_connection,
                xcb_get_property(m_connection, 0, window, m_netWmName, m_utf8String, 0, 1024),
                nullptr),
            &free);
        if (!reply)
            return {};
        return {static_cast<const char*>(xcb_get_property_value(reply.get())),
                static_cast<std::size_t>(xcb_get_property_value_length(reply.get()))};
    }

    std::vector<std::uint32_t> pixels(xcb_window_t window, std::uint16_t width,
                                      std::uint16_t height) const {
        const auto reply = std::unique_ptr<xcb_get_image_reply_t, decltype(&free)>(
            xcb_get_image_reply(m_connection,
                                xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0,
                                              width, height, ~0u),
                                nullptr),
            &free);
        if (!reply)
            return {};
        const auto* data = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(reply.get()));
        const int length = xcb_get_image_data_length(reply.get()) / 4;
        std::vector<std::uint32_t> result(data, data + length);
        for (std::uint32_t& pixel : result)
            pixel &= 0x00FFFFFFu;
        return result;
    }

private:
    xcb_atom_t atom(const char* name) const {
        const auto reply = std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)>(
            xcb_intern_atom_reply(m_connection,
                                  xcb_intern_atom(m_connection, 0,
                                                  static_cast<std::uint16_t>(std::strlen(name)),
                                                  name),
                                  nullptr),
            &free);
        return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
    std::uint8_t m_damageEvent = 0;
    xcb_atom_t m_netWmName = XCB_ATOM_NONE;
    xcb_atom_t m_utf8String = XCB_ATOM_NONE;
};

struct Program {
    std::string title;
    std::string path;
};

pid_t spawn(const Program& program) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string path = program.path;
    char* argv[] = {path.data(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        throw std::runtime_error("cannot start " + program.path + ": " + std::strerror(error));
    return pid;
}

void stop(pid_t pid) {
    if (pid <= 0) // never the whole process group
        return;
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
}

struct Copy {
    Clock::time_point at;
    long peakKiB;
    std::vector<std::uint32_t> pixels;
};

bool showsSameFrame(const std::vector<std::uint32_t>& copy,
                    const std::vector<std::uint32_t>& finished) {
    if (copy.size() != finished.size() || finished.empty())
        return false;
    std::size_t same = 0;
    for (std::size_t i = 0; i < copy.size(); ++i)
        same += copy[i] == finished[i];
    return double(same) >= sameFrameShare * double(finished.size());
}

struct Start {
    double firstFrameMilliseconds = 0;
    long peakKiBAtFirstFrame = 0;
    pid_t pid = 0;
    xcb_window_t window = XCB_NONE;
};

// Starts the program and waits for its window's finished picture; the program is left running.
Start watchStart(XServer& x, const Program& program) {
    while (x.nextEvent(Clock::now())) {
    }
    const Clock::time_point started = Clock::now();
    const pid_t pid = spawn(program);
    const Clock::time_point deadline = started + startTimeout;

    std::map<xcb_window_t, xcb_damage_damage_t> damages;
    xcb_window_t window = XCB_NONE;
    xcb_damage_damage_t windowDamage = XCB_NONE;
    std::uint16_t width = 0, height = 0;
    std::vector<Copy> copies;
    Clock::time_point lastDrawn = started;

    // A copy is dated by the report of the drawing that it shows, not by its own arrival.
    const auto copyWindow = [&](Clock::time_point drawnAt) {
        std::vector<std::uint32_t> pixels = x.pixels(window, width, height);
        copies.push_back({drawnAt, peakResidentKiB(pid), std::move(pixels)});
    };

    for (;;) {
        const Clock::time_point wakeAt =
            copies.empty() ? deadline : std::min(deadline, lastDrawn + settledAfter);
        auto event = x.nextEvent(wakeAt);
        if (!event) {
            if (!copies.empty() && Clock::now() >= lastDrawn + settledAfter)
                break;
            if (Clock::now() >= deadline) {
                stop(pid);
                throw std::runtime_error(program.title + ": no window painted within the time");
            }
            continue;
        }
        const std::uint8_t type = event->response_type & 0x7F;
        if (type == XCB_CREATE_NOTIFY) {
            // Watched from its creation, so that no drawing can slip by before the window is known.
            const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event.get());
            if (created->parent == x.root()) {
                const xcb_damage_damage_t damage = xcb_generate_id(x.connection());
                xcb_damage_create(x.connection(), damage, created->window,
                                  XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                damages[created->window] = damage;
                xcb_flush(x.connection());
            }
        } else if (type == XCB_MAP_NOTIFY) {
            const auto* mapped = reinterpret_cast<xcb_map_notify_event_t*>(event.get());
            if (window == XCB_NONE && damages.contains(mapped->window) &&
                x.title(mapped->window) == program.title) {
                window = mapped->window;
                windowDamage = damages[window];
                const auto geometry = std::unique_ptr<xcb_get_geometry_reply_t, decltype(&free)>(
                    xcb_get_geometry_reply(x.connection(), xcb_get_geometry(x.connection(), window),
                                           nullptr),
                    &free);
                if (geometry) {
                    width = geometry->width;
                    height = geometry->height;
                }
            }
        } else if (type == XCB_CONFIGURE_NOTIFY) {
            const auto* configured = reinterpret_cast<xcb_configure_notify_event_t*>(event.get());
            if (configured->window == window) {
                width = configured->width;
                height = configured->height;
            }
        } else if (type == x.damageEvent()) {
            const auto* damaged = reinterpret_cast<xcb_damage_notify_event_t*>(event.get());
            if (window != XCB_NONE && damaged->drawable == window) {
                // Cleared first: what is drawn while the copy is made is reported again.
                xcb_damage_subtract(x.connection(), windowDamage, XCB_NONE, XCB_NONE);
                lastDrawn = Clock::now();
                copyWindow(lastDrawn);
            }
        }
    }
    copyWindow(Clock::now());
    const std::vector<std::uint32_t>& finished = copies.back().pixels;
    if (std::ranges::all_of(finished, [&](std::uint32_t p) { return p == finished.front(); })) {
        stop(pid);
        throw std::runtime_error(program.title + ": the window stayed blank");
    }
    const auto first = std::ranges::find_if(
        copies, [&](const Copy& copy) { return showsSameFrame(copy.pixels, finished); });
    return {millisecondsBetween(started, first->at), first->peakKiB, pid, window};
}

double wakeUpsPerSecond(pid_t pid, int seconds) {
    std::this_thread::sleep_for(idleSettling);
    const long before = contextSwitches(pid);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const long after = contextSwitches(pid);
    return double(after - before) / seconds;
}

struct Figures {
    std::vector<double> firstFrameMilliseconds;
    std::vector<long> peakKiB;
    double idleInBackground = 0;
    double idleFocused = 0;
};

// One row for each pair and figure, the figures in the order of the table.
void printRows(const std::vector<Program>& programs, const std::vector<Figures>& figures, int runs,
               int idleSeconds) {
    using namespace bench;
    const auto eachPair = [&](const auto& printOne) {
        for (std::size_t i = 0; i + 1 < programs.size(); i += 2)
            printOne(programs[i].title, figures[i], figures[i + 1]);
    };
    eachPair([&](const std::string& game, const Figures& g, const Figures& floor) {
        const double ms = median(g.firstFrameMilliseconds);
        const double floorMs = median(floor.firstFrameMilliseconds);
        printRow("Start-up to first frame, " + game,
                 fixed(ms, 1) + " ms (median of " + std::to_string(runs) + ")",
                 "floor " + fixed(floorMs, 1) + " ms", ratioAgainstGoal(ms / floorMs, startUpGoal));
    });
    eachPair([&](const std::string& game, const Figures& g, const Figures& floor) {
        const double mib = median(g.peakKiB) / 1024.0;
        const double floorMib = median(floor.peakKiB) / 1024.0;
        printRow("Peak memory (max RSS) at first frame, " + game, fixed(mib, 1) + " MiB",
                 "floor " + fixed(floorMib, 1) + " MiB",
                 ratioAgainstGoal(mib / floorMib, memoryGoal));
    });
    // A wake-up that the floor has as well is Qt's, such as the blinking cursor of a text box.
    const auto wakeUps = [&](const std::string& figure, double game, double floor) {
        printRow(figure, fixed(game, 1) + " (over " + std::to_string(idleSeconds) + " s)",
                 "floor " + fixed(floor, 1),
                 goalMet(game == 0, "0") + (game > 0 && game <= floor ? " (the floor too)" : ""));
    };
    eachPair([&](const std::string& game, const Figures& g, const Figures& floor) {
        wakeUps("Idle wake-ups/s, in the background, " + game, g.idleInBackground,
                floor.idleInBackground);
    });
    eachPair([&](const std::string& game, const Figures& g, const Figures& floor) {
        wakeUps("Idle wake-ups/s, with the keyboard focus, " + game, g.idleFocused,
                floor.idleFocused);
    });
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 7 || (argc - 3) % 4 != 0) {
        std::fprintf(stderr,
                     "Usage: %s RUNS IDLE_SECONDS GAME_TITLE GAME_PROGRAM FLOOR_TITLE "
                     "FLOOR_PROGRAM [...]\n",
                     argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    const int idleSeconds = std::max(1, std::atoi(argv[2]));
    std::vector<Program> programs;
    for (int i = 3; i + 1 < argc; i += 2)
        programs.push_back({argv[i], argv[i + 1]});

    try {
        XServer x;
        x.focus(x.root());
        std::vector<Figures> figures(programs.size());
        // The first round warms the disk cache and the font cache and is not counted.
        for (int round = 0; round <= runs; ++round) {
            for (std::size_t i = 0; i < programs.size(); ++i) {
                const Start start = watchStart(x, programs[i]);
                stop(start.pid);
                if (round > 0) {
                    figures[i].firstFrameMilliseconds.push_back(start.firstFrameMilliseconds);
                    figures[i].peakKiB.push_back(start.peakKiBAtFirstFrame);
                }
            }
        }
        for (std::size_t i = 0; i < programs.size(); ++i) {
            const Start start = watchStart(x, programs[i]);
            figures[i].idleInBackground = wakeUpsPerSecond(start.pid, idleSeconds);
            x.focus(start.window);
            figures[i].idleFocused = wakeUpsPerSecond(start.pid, idleSeconds);
            x.focus(x.root());
            stop(start.pid);
        }
        printRows(programs, figures, runs, idleSeconds);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "first_frame: %s\n", error.what());
        return 1;
    }
    return 0;
}
