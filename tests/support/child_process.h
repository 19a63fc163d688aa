// Starts a program for a test and waits for it, with a deadline so a test never hangs.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace pgw::test {

// Polls `condition` every 20 ms until it holds or `limit` has passed.
inline bool WaitFor(const std::function<bool()>& condition,
                    std::chrono::milliseconds limit = std::chrono::seconds(30)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// Where a child's standard output and error go: a file descriptor of the test's, or the
// test's own when -1.
struct ChildOutputs {
  int out = -1;
  int err = -1;
};

class ChildProcess {
 public:
  explicit ChildProcess(const std::vector<std::string>& arguments, ChildOutputs outputs = {}) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    if (outputs.out >= 0) ::posix_spawn_file_actions_adddup2(&actions, outputs.out, STDOUT_FILENO);
    if (outputs.err >= 0) ::posix_spawn_file_actions_adddup2(&actions, outputs.err, STDERR_FILENO);
    if (::posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    ::posix_spawn_file_actions_destroy(&actions);
  }
  ~ChildProcess() {
    if (pid_ > 0 && !status_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }

  // True while the program runs.
  bool Running() {
    if (status_) return false;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
    return !status_;
  }

  // The exit code once the program has ended within `limit`, or minus the number of the
  // signal that ended it (-11 for a crash by SIGSEGV); nothing when it still runs.
  std::optional<int> WaitForExit(std::chrono::milliseconds limit = std::chrono::seconds(30)) {
    if (!WaitFor([this] { return !Running(); }, limit)) return std::nullopt;
    return WIFEXITED(*status_) ? WEXITSTATUS(*status_) : -WTERMSIG(*status_);
  }
  // Whether the program still runs after `wait`.
  bool StillRunsAfter(std::chrono::milliseconds wait) { return !WaitForExit(wait).has_value(); }

  void Terminate() {
    if (Running()) ::kill(pid_, SIGTERM);
    WaitForExit();
  }

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

// One line that a child writes to `fd`, without its line break: read until the line
// break or the end of the file, however many pieces the child writes it in. Nothing when
// the child wrote nothing before the end of the file, or no whole line within `limit`.
// It reads a byte at a time, so what follows the line break stays for the next reader.
inline std::optional<std::string> ReadLine(
    int fd, std::chrono::milliseconds limit = std::chrono::seconds(30)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  std::string line;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd ready{fd, POLLIN, 0};
    const int polled = ::poll(&ready, 1, static_cast<int>(left.count()));
    if (polled < 0 && errno == EINTR) continue;
    if (polled <= 0) return std::nullopt;
    char c;
    const ssize_t got = ::read(fd, &c, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return line.empty() ? std::nullopt : std::optional<std::string>(line);
    if (c == '\n') return line;
    line += c;
  }
}

// What a shell command prints, without its last line break.
inline std::string Output(const std::string& command) {
  std::string text;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) text += buffer;
    ::pclose(pipe);
  }
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

// Runs a command to its end and gives its exit code.
inline int RunToEnd(const std::vector<std::string>& arguments) {
  ChildProcess child(arguments);
  if (!child.started()) return -1;
  return child.WaitForExit().value_or(-1);
}

// Whether `program` is a command on PATH.
inline bool OnPath(const std::string& program) {
  return RunToEnd({"sh", "-c", "command -v \"$0\" >/dev/null", program}) == 0;
}

// `command` with its standard output and error added to the file `log`.
inline std::vector<std::string> LoggedTo(const std::string& log,
                                         const std::vector<std::string>& command) {
  std::vector<std::string> all = {"sh", "-c", "exec \"$@\" >>\"$0\" 2>&1", log};
  all.insert(all.end(), command.begin(), command.end());
  return all;
}

// Starts `command` as `child` and gives the first line it prints on its standard output,
// as a server prints its address once it listens; nothing when it prints no line.
inline std::optional<std::string> StartForFirstLine(const std::vector<std::string>& command,
                                                    std::optional<ChildProcess>& child) {
  int pipe[2];
  if (::pipe2(pipe, O_CLOEXEC) != 0) return std::nullopt;
  child.emplace(command, ChildOutputs{.out = pipe[1]});
  ::close(pipe[1]);
  std::optional<std::string> line = ReadLine(pipe[0]);
  ::close(pipe[0]);
  return line;
}

}  // namespace pgw::test
