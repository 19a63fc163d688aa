// page_watch: starts a program that shows web pages over the X display named by DISPLAY,
// and watches one or more pixels of the screen (by default the one in the middle), in one
// of these ways:
//
//   page_watch [OPTIONS] first COLOURS PROGRAM [ARGS...]
//     prints the milliseconds from the program's start until every watched pixel shows
//     one of COLOURS;
//   page_watch [OPTIONS] cpu COLOURS SETTLE_S MEASURE_S PROGRAM [ARGS...]
//     once the pixels show COLOURS, waits SETTLE_S seconds, then prints the processor time
//     (user + system) the program and all its descendants use over MEASURE_S seconds, as a
//     percentage of one core, how many processes that was, and the share of the process
//     given by --server (a line "PERCENT PROCESSES SERVER_PERCENT");
//   page_watch [OPTIONS] memory COLOURS SETTLE_S PROGRAM [ARGS...]
//     once the pixels show COLOURS, waits SETTLE_S seconds, then prints the resident memory
//     of the program and all its descendants (a line "RSS_KB PSS_KB PROCESSES");
//   page_watch [OPTIONS] changes COLOUR_A COLOUR_B COUNTS LIMIT_S PROGRAM [ARGS...]
//     counts the changes between two pages (the pixels going from one page's colour to
//     the other's, whatever they show in between) and, each time the count reaches one of
//     COUNTS (rising, comma separated), prints the resident memory of the program and all
//     its descendants (a line "CHANGES SECONDS RSS_KB PSS_KB PROCESSES 0"); stops after
//     the last count, or LIMIT_S seconds after the first page with a last line for the
//     count reached that ends in 1;
//   page_watch [OPTIONS] answer COLOURS SETTLE_S COMMAND PROGRAM [ARGS...]
//     once the pixels show COLOURS, waits SETTLE_S seconds, runs COMMAND through the shell
//     (a key pressed with xdotool, say) and prints the milliseconds from its start until
//     the first watched pixel shows something else: the program's answer to it;
//   page_watch [OPTIONS] transitions COLOUR_A COLOUR_B CHANGES PROGRAM [ARGS...]
//     from the first change between two pages on, the processor time the program and all
//     its descendants use over the next CHANGES changes, those that ended in the meantime
//     included (a line "CPU_S CHANGES WALL_S SERVER_CPU_S", the server's from --server).
//     Each process's share, and each kind of thread's share of the program's own, go to
//     standard error.
//
// COLOURS is one colour or several, comma separated; a colour is six hex digits, RRGGBB.
// In "first", "cpu" and "memory" the page shows once every watched pixel shows one of
// COLOURS; "changes" and "transitions" look at the first watched pixel alone. Options:
//   --at X,Y      watches the pixel at X,Y of the screen, once for each pixel, in their
//                 order (several monitors: a point on each). Without it, the middle of the
//                 screen;
//   --every MS    polling interval of the pixels (default 2);
//   --steady MS   in "changes" and "transitions", a page counts once its colour has stayed
//                 MS (default 0);
//   --server PID  in "cpu" and "transitions", also the processor time of this process (the
//                 X server) over the same stretch, as it draws what the program sends;
//   --log FILE    the program's standard output and error go to FILE (appended), away
//                 from the results. In "cpu", each process's share goes to standard error.
//
// Afterwards the program is ended (SIGTERM), it and every process it started are reaped,
// and page_watch waits until the display holds no window that was not there before the
// start, so that the next start finds the desktop as it was (the saver does not start
// while one of its windows is open).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "bench/process_stat.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using pgw::bench::ProcessStat;
using pgw::bench::ReadStat;
using pgw::bench::ReadStatFile;
using pgw::bench::RunNanoseconds;
using pgw::bench::RunSince;

constexpr auto kFirstPageWithin = std::chrono::seconds(60);
constexpr auto kChangeWithin = std::chrono::seconds(60);
constexpr auto kProcessesGoneWithin = std::chrono::seconds(10);
constexpr auto kWindowsGoneWithin = std::chrono::seconds(5);

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Windows may vanish while they are looked at; such errors only mean "no answer" here.
int IgnoreXError(Display*, XErrorEvent*) {
  return 0;
}

// The kind of a web engine helper ("renderer", "zygote", ...) from its --type= argument.
std::string HelperType(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/cmdline", std::ios::binary);
  std::string argument;
  while (std::getline(file, argument, '\0')) {
    if (argument.rfind("--type=", 0) == 0) return argument.substr(7);
  }
  return {};
}

// Every process below this one (the started program, its descendants, and whatever of
// them was handed to this process after its parent ended), with its /proc/PID/stat.
std::map<pid_t, ProcessStat> Descendants() {
  std::map<pid_t, ProcessStat> all;
  if (DIR* proc = opendir("/proc")) {
    while (dirent* entry = readdir(proc)) {
      char* end = nullptr;
      const long pid = std::strtol(entry->d_name, &end, 10);
      if (*end != '\0' || pid <= 0) continue;
      if (std::optional<ProcessStat> stat = ReadStat(static_cast<pid_t>(pid))) {
        all[static_cast<pid_t>(pid)] = *stat;
      }
    }
    closedir(proc);
  }
  std::map<pid_t, std::vector<pid_t>> children;
  for (const auto& [pid, stat] : all) children[stat.parent].push_back(pid);
  std::map<pid_t, ProcessStat> below;
  std::vector<pid_t> open{getpid()};
  while (!open.empty()) {
    const pid_t parent = open.back();
    open.pop_back();
    for (pid_t child : children[parent]) {
      below[child] = all[child];
      const std::string type = HelperType(child);
      if (!type.empty()) below[child].name += " " + type;
      open.push_back(child);
    }
  }
  return below;
}

// Resident memory of one process in kB: Rss and Pss from smaps_rollup (Pss shares each
// page among the processes that map it), or VmRSS alone where smaps_rollup is missing.
struct Memory {
  long long rssKb = 0;
  long long pssKb = 0;
};

Memory ReadMemory(pid_t pid) {
  Memory memory;
  const std::string folder = "/proc/" + std::to_string(pid);
  std::ifstream rollup(folder + "/smaps_rollup");
  std::string line;
  bool found = false;
  while (std::getline(rollup, line)) {
    if (line.rfind("Rss:", 0) == 0) {
      memory.rssKb = std::atoll(line.c_str() + 4);
      found = true;
    } else if (line.rfind("Pss:", 0) == 0) {
      memory.pssKb = std::atoll(line.c_str() + 4);
    }
  }
  if (found) return memory;
  std::ifstream status(folder + "/status");
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) memory.rssKb = memory.pssKb = std::atoll(line.c_str() + 6);
  }
  return memory;
}

// A pixel of the screen that is watched.
struct Point {
  int x = 0;
  int y = 0;
};

// The screen as this tool sees it: the watched pixels and the top-level windows.
class Screen {
 public:
  // Watches `points`; none: the middle of the screen.
  explicit Screen(std::vector<Point> points)
      : display_(XOpenDisplay(nullptr)), points_(std::move(points)) {
    if (display_ == nullptr) return;
    XSetErrorHandler(IgnoreXError);
    root_ = DefaultRootWindow(display_);
    if (points_.empty()) {
      points_.push_back({DisplayWidth(display_, DefaultScreen(display_)) / 2,
                         DisplayHeight(display_, DefaultScreen(display_)) / 2});
    }
  }
  ~Screen() {
    if (display_ != nullptr) XCloseDisplay(display_);
  }
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  bool open() const { return display_ != nullptr; }

  // The colours of the watched pixels, in their order, as 0xRRGGBB (on a 24-bit
  // true-colour screen such as Xvfb's or Xorg's), -1 where one cannot be read.
  std::vector<long> Colours() {
    std::vector<long> colours;
    for (const Point& point : points_) {
      XImage* image = XGetImage(display_, root_, point.x, point.y, 1, 1, AllPlanes, ZPixmap);
      if (image == nullptr) {
        colours.push_back(-1);
        continue;
      }
      colours.push_back(static_cast<long>(XGetPixel(image, 0, 0) & 0xFFFFFF));
      XDestroyImage(image);
    }
    return colours;
  }

  // The first watched pixel's colour when it, and with `everyPixel` each of the others,
  // shows one of `colours`; else -1.
  long Showing(const std::vector<long>& colours, bool everyPixel) {
    std::vector<long> now = Colours();
    if (!everyPixel) now.resize(1);
    for (long colour : now) {
      if (std::find(colours.begin(), colours.end(), colour) == colours.end()) return -1;
    }
    return now.front();
  }

  std::set<Window> TopLevelWindows() {
    std::set<Window> windows;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display_, root_, &root, &parent, &children, &count) != 0) {
      windows.insert(children, children + count);
    }
    if (children != nullptr) XFree(children);
    return windows;
  }

 private:
  Display* display_;
  std::vector<Point> points_;
  Window root_ = 0;
};

struct Options {
  std::chrono::milliseconds every{2};
  std::chrono::milliseconds steady{0};
  pid_t server = 0;
  const char* log = nullptr;
  std::vector<Point> points;
};

// A page colour at the first watched pixel, and since when it shows.
struct Seen {
  long colour = 0;
  Clock::time_point at;
};

// The started program and everything it starts in turn.
class Program {
 public:
  Program(Screen& screen, const Options& options, char** argv) : screen_(screen), name_(argv[0]) {
    windowsBefore_ = screen_.TopLevelWindows();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (options.log != nullptr) {
      posix_spawn_file_actions_addopen(&actions, 1, options.log, O_WRONLY | O_CREAT | O_APPEND,
                                       0644);
      posix_spawn_file_actions_adddup2(&actions, 1, 2);
    }
    start_ = Clock::now();
    if (int error = posix_spawn(&pid_, argv[0], &actions, nullptr, argv, environ)) {
      failure_ = "cannot start " + name_ + ": " + std::strerror(error);
      pid_ = 0;
    }
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Program() { End(); }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  Clock::time_point start() const { return start_; }
  pid_t pid() const { return pid_; }
  const std::string& failure() const { return failure_; }

  // False, with the reason in failure(), once the program has ended by itself.
  bool Running() {
    if (pid_ == 0) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = 0;
      failure_ = name_ + " ended by itself (" +
                 (WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                                    : "signal " + std::to_string(WTERMSIG(status))) +
                 ")";
      return false;
    }
    return true;
  }

  // Polls the watched pixels every `every` until the first one (with `everyPixel` each)
  // has shown one of `colours` for `steady` on end, and returns the first one's colour
  // with the moment it first showed;
  // nothing when the program ends or `limit` passes first (see failure()). A colour that
  // shows for less than `steady` is passed over: after an effect the browser may flash the
  // frame it last drew, of the entry before, for a few tens of milliseconds.
  std::optional<Seen> WaitForColour(const std::vector<long>& colours, bool everyPixel,
                                    std::chrono::milliseconds every, Clock::duration limit,
                                    std::chrono::milliseconds steady = {}) {
    const Clock::time_point deadline = Clock::now() + limit;
    std::optional<Seen> seen;
    for (;;) {
      const long shown = screen_.Showing(colours, everyPixel);
      const Clock::time_point now = Clock::now();
      if (shown < 0) {
        seen.reset();
      } else {
        if (!seen || seen->colour != shown) seen = Seen{shown, now};
        if (now - seen->at >= steady) return seen;
      }
      if (!Running()) return std::nullopt;
      if (now > deadline) {
        failure_ = name_ + " showed no page of the expected colour in time";
        return std::nullopt;
      }
      std::this_thread::sleep_for(every);
    }
  }

  // Ends the program, reaps it and every descendant, and waits for its windows to go.
  bool End() {
    if (ended_) return true;
    ended_ = true;
    if (pid_ != 0) {
      kill(pid_, SIGTERM);
      while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
      }
      pid_ = 0;
    }
    // The web engine's helper processes end once the program's pipes close; as this
    // process is their subreaper they are handed here and reaped. Any left after the
    // grace time are killed, so no helper of one round runs on into the next.
    const Clock::time_point ended = Clock::now();
    for (;;) {
      while (waitpid(-1, nullptr, WNOHANG) > 0) {
      }
      const std::map<pid_t, ProcessStat> left = Descendants();
      if (left.empty()) break;
      if (Clock::now() - ended > kProcessesGoneWithin) {
        std::fprintf(stderr, "page_watch: killing %zu helper(s) of %s that stayed\n", left.size(),
                     name_.c_str());
        for (const auto& [pid, stat] : left) kill(pid, SIGKILL);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The server removes the windows once it sees the closed connections.
    for (;;) {
      const std::set<Window> now = screen_.TopLevelWindows();
      if (std::includes(windowsBefore_.begin(), windowsBefore_.end(), now.begin(), now.end())) {
        return true;
      }
      if (Clock::now() - ended > kProcessesGoneWithin + kWindowsGoneWithin) {
        std::fprintf(stderr, "page_watch: windows of %s stayed after it ended\n", name_.c_str());
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

 private:
  Screen& screen_;
  std::string name_;
  std::set<Window> windowsBefore_;
  Clock::time_point start_;
  pid_t pid_ = 0;
  bool ended_ = false;
  std::string failure_;
};

std::optional<long> ParseColour(std::string_view text) {
  long colour = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), colour, 16);
  if (text.size() != 6 || error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return colour;
}

// Colours, comma separated.
std::optional<std::vector<long>> ParseColours(std::string_view text) {
  std::vector<long> colours;
  for (;;) {
    const std::size_t comma = text.find(',');
    const std::optional<long> colour = ParseColour(text.substr(0, comma));
    if (!colour) return std::nullopt;
    colours.push_back(*colour);
    if (comma == std::string_view::npos) return colours;
    text.remove_prefix(comma + 1);
  }
}

// "X,Y", two whole numbers not below zero.
std::optional<Point> ParsePoint(std::string_view text) {
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  Point point;
  const char* last = text.data() + text.size();
  const auto x = std::from_chars(text.data(), text.data() + comma, point.x);
  const auto y = std::from_chars(text.data() + comma + 1, last, point.y);
  if (x.ec != std::errc() || x.ptr != text.data() + comma || y.ec != std::errc() || y.ptr != last ||
      point.x < 0 || point.y < 0) {
    return std::nullopt;
  }
  return point;
}

int Fail(const std::string& why) {
  std::fprintf(stderr, "page_watch: %s\n", why.c_str());
  return 1;
}

// "first": start to first paint of the pages.
int TimeFirstPage(Screen& screen, const Options& options, const std::vector<long>& colours,
                  char** program) {
  Program run(screen, options, program);
  if (!run.failure().empty()) return Fail(run.failure());
  const std::optional<Seen> seen =
      run.WaitForColour(colours, true, options.every, kFirstPageWithin);
  if (!seen) return Fail(run.failure());
  const double ms = std::chrono::duration<double, std::milli>(seen->at - run.start()).count();
  if (!run.End()) return 1;
  std::printf("%.2f\n", ms);
  return 0;
}

// "answer": from a command run on the shown page to the program's answer on the screen.
int TimeAnswer(Screen& screen, const Options& options, const std::vector<long>& colours,
               double settleS, const char* command, char** program) {
  Program run(screen, options, program);
  if (!run.failure().empty()) return Fail(run.failure());
  if (!run.WaitForColour(colours, true, options.every, kFirstPageWithin)) {
    return Fail(run.failure());
  }
  std::this_thread::sleep_for(std::chrono::duration<double>(settleS));
  const Clock::time_point from = Clock::now();
  if (std::system(command) != 0) return Fail(std::string("the command failed: ") + command);
  while (screen.Showing(colours, false) >= 0) {
    if (!run.Running()) return Fail(run.failure());
    if (Clock::now() - from > kFirstPageWithin) return Fail("the program never answered");
    std::this_thread::sleep_for(options.every);
  }
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - from).count();
  if (!run.End()) return 1;
  std::printf("%.2f\n", ms);
  return 0;
}

long long TicksOf(pid_t pid) {
  const std::optional<ProcessStat> stat = ReadStat(pid);
  return stat ? stat->cpuTicks : 0;
}

// "cpu": processor time over a quiet stretch of the page.
int MeasureCpu(Screen& screen, const Options& options, const std::vector<long>& colours,
               double settleS, double measureS, char** program) {
  Program run(screen, options, program);
  if (!run.failure().empty()) return Fail(run.failure());
  if (!run.WaitForColour(colours, true, options.every, kFirstPageWithin)) {
    return Fail(run.failure());
  }
  std::this_thread::sleep_for(std::chrono::duration<double>(settleS));
  if (!run.Running()) return Fail(run.failure());

  // The scheduler's nanoseconds of each process's threads, before and after.
  using Threads = std::map<pid_t, long long>;
  std::map<pid_t, Threads> before;
  for (const auto& [pid, stat] : Descendants()) before[pid] = RunNanoseconds(pid);
  const Threads serverBefore = options.server ? RunNanoseconds(options.server) : Threads();
  const Clock::time_point from = Clock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(measureS));
  const std::map<pid_t, ProcessStat> after = Descendants();
  std::map<pid_t, Threads> used;
  for (const auto& [pid, stat] : after) used[pid] = RunNanoseconds(pid);
  const Threads serverAfter = options.server ? RunNanoseconds(options.server) : Threads();
  const double seconds = std::chrono::duration<double>(Clock::now() - from).count();
  if (!run.Running()) return Fail(run.failure());
  // Threads and processes born during the stretch count from zero; the time of those that
  // ended during it is not seen (on a page that stays, hardly any do).
  const auto share = [seconds](long long ns) {
    return 100.0 * static_cast<double>(ns) / 1e9 / seconds;
  };
  long long total = 0;
  for (const auto& [pid, stat] : after) {
    const long long ns = RunSince(before[pid], used[pid]);
    total += ns;
    std::fprintf(stderr, "%8.3f %%  %d %s\n", share(ns), pid, stat.name.c_str());
  }
  const bool stillShown = screen.Showing(colours, true) >= 0;
  if (!run.End()) return 1;
  if (!stillShown) std::fprintf(stderr, "page_watch: the page was gone at the end\n");
  std::printf("%.3f %zu %.3f\n", share(total), after.size(),
              share(RunSince(serverBefore, serverAfter)));
  return 0;
}

// The resident memory of `processes` together.
Memory MemoryOf(const std::map<pid_t, ProcessStat>& processes) {
  Memory sum;
  for (const auto& [pid, stat] : processes) {
    const Memory memory = ReadMemory(pid);
    sum.rssKb += memory.rssKb;
    sum.pssKb += memory.pssKb;
  }
  return sum;
}

// "memory": resident memory once the pages have shown for a while.
int MeasureMemory(Screen& screen, const Options& options, const std::vector<long>& colours,
                  double settleS, char** program) {
  Program run(screen, options, program);
  if (!run.failure().empty()) return Fail(run.failure());
  if (!run.WaitForColour(colours, true, options.every, kFirstPageWithin)) {
    return Fail(run.failure());
  }
  std::this_thread::sleep_for(std::chrono::duration<double>(settleS));
  if (!run.Running()) return Fail(run.failure());
  const std::map<pid_t, ProcessStat> processes = Descendants();
  const Memory sum = MemoryOf(processes);
  if (!run.End()) return 1;
  std::printf("%lld %lld %zu\n", sum.rssKb, sum.pssKb, processes.size());
  return 0;
}

// "changes": resident memory after given numbers of page changes.
int MeasureChanges(Screen& screen, const Options& options, long colourA, long colourB,
                   std::vector<int> counts, double limitS, char** program) {
  Program run(screen, options, program);
  if (!run.failure().empty()) return Fail(run.failure());
  std::optional<Seen> shown =
      run.WaitForColour({colourA, colourB}, false, options.every, kFirstPageWithin, options.steady);
  if (!shown) return Fail(run.failure());
  const Clock::time_point first = shown->at;
  const Clock::time_point deadline =
      first + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(limitS));
  int changes = 0;
  double longestS = 0;
  std::size_t next = 0;
  // One line: changes, seconds since the first page, Rss and Pss sums in kB, processes,
  // and 1 when the time ran out before the next count (else 0).
  auto report = [&](bool timeUp) {
    const std::map<pid_t, ProcessStat> processes = Descendants();
    const Memory sum = MemoryOf(processes);
    std::printf("%d %.1f %lld %lld %zu %d\n", changes, MsSince(first) / 1000, sum.rssKb, sum.pssKb,
                processes.size(), timeUp ? 1 : 0);
    std::fflush(stdout);
  };
  while (next < counts.size()) {
    const long other = shown->colour == colourA ? colourB : colourA;
    const auto left = deadline - Clock::now();
    std::optional<Seen> now;
    if (left > Clock::duration::zero()) {
      now = run.WaitForColour({other}, false, options.every,
                              std::chrono::duration_cast<Clock::duration>(left), options.steady);
    }
    if (!now) {
      if (!run.Running()) return Fail(run.failure());
      // Out of time: the last line holds the count reached.
      report(true);
      break;
    }
    longestS = std::max(longestS, std::chrono::duration<double>(now->at - shown->at).count());
    shown = now;
    ++changes;
    if (changes == counts[next]) {
      report(false);
      ++next;
    }
  }
  std::fprintf(stderr, "%d changes in %.1f s, the longest gap between two %.1f s\n", changes,
               std::chrono::duration<double>(shown->at - first).count(), longestS);
  return run.End() ? 0 : 1;
}

// Processor ticks of a process and of the children it has reaped.
long long TicksWithReaped(const ProcessStat& stat) {
  return stat.cpuTicks + stat.childTicks;
}

// The processor ticks of the threads of process `pid` by kind: the thread's name without
// the number that tells threads of a kind apart ("llvmpipe-0" and "llvmpipe-1" are both
// "llvmpipe").
std::map<std::string, long long> ThreadTicks(pid_t pid) {
  std::map<std::string, long long> kinds;
  const std::string folder = "/proc/" + std::to_string(pid) + "/task/";
  DIR* tasks = opendir(folder.c_str());
  if (tasks == nullptr) return kinds;
  while (dirent* entry = readdir(tasks)) {
    if (entry->d_name[0] == '.') continue;
    const std::optional<ProcessStat> stat = ReadStatFile(folder + entry->d_name + "/stat");
    if (!stat) continue;
    std::string kind = stat->name;
    while (!kind.empty() &&
           (std::isdigit(static_cast<unsigned char>(kind.back())) != 0 || kind.back() == '-')) {
      kind.pop_back();
    }
    kinds[kind.empty() ? stat->name : kind] += stat->cpuTicks;
  }
  closedir(tasks);
  return kinds;
}

// "transitions": processor time over a number of whole changes of page.
int MeasureTransitions(Screen& screen, const Options& options, long colourA, long colourB,
                       int changes, char** program) {
  Program run(screen, options, program);
  if (!run.failure().empty()) return Fail(run.failure());
  std::optional<Seen> shown =
      run.WaitForColour({colourA, colourB}, false, options.every, kFirstPageWithin, options.steady);
  // The stretch runs from one change to another, so that each change in it is one whole
  // round: the entry's own time, the transition and the loading of the next entry.
  auto nextChange = [&] {
    return run.WaitForColour({shown->colour == colourA ? colourB : colourA}, false, options.every,
                             kChangeWithin, options.steady);
  };
  if (shown) shown = nextChange();
  if (!shown) return Fail(run.failure());

  const std::map<pid_t, ProcessStat> before = Descendants();
  const std::map<std::string, long long> threadsBefore = ThreadTicks(run.pid());
  const long long serverBefore = options.server ? TicksOf(options.server) : 0;
  const Clock::time_point from = shown->at;
  for (int change = 0; change < changes; ++change) {
    shown = nextChange();
    if (!shown) return Fail(run.failure());
  }
  const std::map<pid_t, ProcessStat> after = Descendants();
  const std::map<std::string, long long> threadsAfter = ThreadTicks(run.pid());
  const long long serverAfter = options.server ? TicksOf(options.server) : 0;
  const double seconds = std::chrono::duration<double>(shown->at - from).count();

  // A process that ended during the stretch is in its parent's reaped ticks with all its
  // time: the sum before counted what it had used by then, so the difference is what the
  // whole tree used over the stretch. A process born during it counts from zero.
  const double perSecond = static_cast<double>(sysconf(_SC_CLK_TCK));
  long long ticks = 0;
  for (const auto& [pid, stat] : before) ticks -= TicksWithReaped(stat);
  for (const auto& [pid, stat] : after) {
    ticks += TicksWithReaped(stat);
    auto old = before.find(pid);
    const long long used =
        TicksWithReaped(stat) - (old != before.end() ? TicksWithReaped(old->second) : 0);
    std::fprintf(stderr, "%8.3f s  %d %s\n", static_cast<double>(used) / perSecond, pid,
                 stat.name.c_str());
  }
  for (const auto& [kind, threadTicks] : threadsAfter) {
    auto old = threadsBefore.find(kind);
    const long long used = threadTicks - (old != threadsBefore.end() ? old->second : 0);
    std::fprintf(stderr, "%8.3f s  thread kind %s\n", static_cast<double>(used) / perSecond,
                 kind.c_str());
  }
  if (!run.End()) return 1;
  std::printf("%.3f %d %.3f %.3f\n", static_cast<double>(ticks) / perSecond, changes, seconds,
              static_cast<double>(serverAfter - serverBefore) / perSecond);
  return 0;
}

int Usage(const char* self) {
  std::fprintf(stderr,
               "usage: %s [--at X,Y]... [--every MS] [--steady MS] [--server PID] [--log FILE] "
               "first COLOURS PROGRAM [ARGS...]\n"
               "       %s [...] cpu COLOURS SETTLE_S MEASURE_S PROGRAM [ARGS...]\n"
               "       %s [...] memory COLOURS SETTLE_S PROGRAM [ARGS...]\n"
               "       %s [...] answer COLOURS SETTLE_S COMMAND PROGRAM [ARGS...]\n"
               "       %s [...] changes COLOUR_A COLOUR_B COUNTS LIMIT_S PROGRAM [ARGS...]\n"
               "       %s [...] transitions COLOUR_A COLOUR_B CHANGES PROGRAM [ARGS...]\n",
               self, self, self, self, self, self);
  return 2;
}

// The operands each mode takes before the program.
int OperandsOf(const std::string& mode) {
  if (mode == "first") return 1;
  if (mode == "memory") return 2;
  if (mode == "cpu" || mode == "transitions" || mode == "answer") return 3;
  if (mode == "changes") return 4;
  return -1;
}

int Main(int argc, char** argv) {
  Options options;
  int i = 1;
  for (; i + 1 < argc && std::strncmp(argv[i], "--", 2) == 0; i += 2) {
    if (std::strcmp(argv[i], "--at") == 0) {
      const std::optional<Point> point = ParsePoint(argv[i + 1]);
      if (!point) return Usage(argv[0]);
      options.points.push_back(*point);
    } else if (std::strcmp(argv[i], "--every") == 0) {
      options.every = std::chrono::milliseconds(std::max(1, std::atoi(argv[i + 1])));
    } else if (std::strcmp(argv[i], "--steady") == 0) {
      options.steady = std::chrono::milliseconds(std::max(0, std::atoi(argv[i + 1])));
    } else if (std::strcmp(argv[i], "--server") == 0) {
      options.server = static_cast<pid_t>(std::atoi(argv[i + 1]));
    } else if (std::strcmp(argv[i], "--log") == 0) {
      options.log = argv[i + 1];
    } else {
      return Usage(argv[0]);
    }
  }
  if (i >= argc) return Usage(argv[0]);
  const std::string mode = argv[i++];
  const int operands = OperandsOf(mode);
  if (operands < 0 || argc - i < operands + 1) return Usage(argv[0]);
  const bool twoPages = mode == "changes" || mode == "transitions";
  std::optional<std::vector<long>> colours = ParseColours(argv[i]);
  if (twoPages) {
    const std::optional<long> a = ParseColour(argv[i]);
    const std::optional<long> b = ParseColour(argv[i + 1]);
    colours = a && b ? std::optional(std::vector<long>{*a, *b}) : std::nullopt;
  }
  if (!colours) return Usage(argv[0]);

  Screen screen(options.points);
  if (!screen.open()) return Fail("cannot open the display");
  for (long shown : screen.Colours()) {
    if (std::find(colours->begin(), colours->end(), shown) != colours->end()) {
      return Fail("the screen already shows a page's colour where it is watched");
    }
  }
  // Helpers whose parent ends are handed to this process, so none escapes the reaping.
  prctl(PR_SET_CHILD_SUBREAPER, 1);
  char** program = argv + i + operands;
  if (mode == "first") return TimeFirstPage(screen, options, *colours, program);
  if (mode == "cpu") {
    return MeasureCpu(screen, options, *colours, std::atof(argv[i + 1]), std::atof(argv[i + 2]),
                      program);
  }
  if (mode == "memory") {
    return MeasureMemory(screen, options, *colours, std::atof(argv[i + 1]), program);
  }
  if (mode == "answer") {
    return TimeAnswer(screen, options, *colours, std::atof(argv[i + 1]), argv[i + 2], program);
  }
  if (mode == "transitions") {
    return MeasureTransitions(screen, options, (*colours)[0], (*colours)[1],
                              std::max(1, std::atoi(argv[i + 2])), program);
  }
  std::vector<int> counts;
  for (const char* p = argv[i + 2]; *p;) {
    counts.push_back(std::atoi(p));
    while (*p && *p != ',') ++p;
    if (*p) ++p;
  }
  std::sort(counts.begin(), counts.end());
  return MeasureChanges(screen, options, (*colours)[0], (*colours)[1], counts,
                        std::atof(argv[i + 3]), program);
}

}  // namespace

int main(int argc, char** argv) {
  return Main(argc, argv);
}
