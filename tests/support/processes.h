// The processes of the machine as /proc lists them: which run a given program, which are
// this test's children.
#pragma once

#include <sys/types.h>
#include <unistd.h>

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

// The ids of the processes whose parent is this test.
inline std::vector<pid_t> OwnChildren() {
  std::vector<pid_t> found;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    if (!IsProcess(entry)) continue;
    std::ifstream in(entry.path() / "stat");
    const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // "pid (command) state parent ...": the command may hold blanks and parentheses.
    const auto close = stat.rfind(')');
    if (close == std::string::npos) continue;
    std::string state;
    pid_t parent = 0;
    std::istringstream(stat.substr(close + 1)) >> state >> parent;
    if (parent == ::getpid()) found.push_back(std::stoi(stat));
  }
  return found;
}

}  // namespace pgw::test
