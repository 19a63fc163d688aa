// The processes of the machine as /proc lists them: which run a given program, which are
// this test's children (and ending them) or descend from another process, their command
// lines, and what processor time they use.
#pragma once

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace pgw::test {

// Whether `entry` of /proc is a process's folder: its name is the process's id.
inline bool IsProcess(const std::filesystem::directory_entry& entry) {
  const std::string name = entry.path().filename().string();
  return name.find_first_not_of("0123456789") == std::string::npos;
}

// The ids of the running processes whose program is the file `program`.
inline std::vector<pid_t> ProcessesRunning(const std::filesystem::path& program) {
  std::vector<pid_t> found;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    std::error_code unreadable;
    if (IsProcess(entry) &&
        std::filesystem::read_symlink(entry.path() / "exe", unreadable) == program) {
      found.push_back(std::stoi(entry.path().filename().string()));
    }
  }
  return found;
}

// The id of the parent of process `pid`; 0 where it cannot be read.
inline pid_t ParentOf(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // "pid (command) state parent ...": the command may hold blanks and parentheses.
  const auto close = stat.rfind(')');
  if (close == std::string::npos) return 0;
  std::string state;
  pid_t parent = 0;
  std::istringstream(stat.substr(close + 1)) >> state >> parent;
  return parent;
}

// The processor time `pid` has used so far, in clock ticks; -1 where it cannot be read.
inline long ProcessorTicks(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto close = stat.rfind(')');
  if (close == std::string::npos) return -1;
  // After the command: state, then 10 more fields, then user and system time.
  std::istringstream fields(stat.substr(close + 1));
  std::string field;
  for (int i = 0; i < 11; ++i) fields >> field;
  long user = 0;
  long system = 0;
  fields >> user >> system;
  return fields ? user + system : -1;
}

// The ids of the processes that descend from `ancestor`.
inline std::vector<pid_t> Descendants(pid_t ancestor) {
  std::vector<pid_t> found;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    if (!IsProcess(entry)) continue;
    const pid_t pid = std::stoi(entry.path().filename().string());
    for (pid_t up = ParentOf(pid); up > 1; up = ParentOf(up)) {
      if (up == ancestor) {
        found.push_back(pid);
        break;
      }
    }
  }
  return found;
}

// The ids of the processes whose parent is this test.
inline std::vector<pid_t> OwnChildren() {
  std::vector<pid_t> found;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    if (!IsProcess(entry)) continue;
    const pid_t pid = std::stoi(entry.path().filename().string());
    if (ParentOf(pid) == ::getpid()) found.push_back(pid);
  }
  return found;
}

// Kills and reaps the processes whose parent is this test, all but `spare`, until none
// is left (a test that takes in orphans gets theirs as they die) or 10 s have passed.
inline void EndOwnChildren(pid_t spare = -1) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (;;) {
    std::vector<pid_t> left = OwnChildren();
    std::erase(left, spare);
    if (left.empty() || std::chrono::steady_clock::now() > deadline) return;
    for (pid_t pid : left) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
  }
}

// The program and arguments of `pid`, each ended by a byte 0; empty where it cannot be
// read.
inline std::string CommandLineOf(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The show that the guard `guard` runs: its descendant that runs the saver `saver` with
// the guard's window; 0 while there is none.
inline pid_t ShowUnderTheGuard(pid_t guard, const std::string& saver) {
  const std::string command = saver + '\0' + "-guard-window";
  for (pid_t pid : Descendants(guard)) {
    if (CommandLineOf(pid).starts_with(command)) return pid;
  }
  return 0;
}

}  // namespace pgw::test
