// One process or thread as /proc describes it: its name, parent and processor time.
#pragma once

#include <sys/types.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace pgw::bench {

// One process as /proc/PID/stat describes it.
struct ProcessStat {
  std::string name;  // the command name, and the web engine's process type if any
  pid_t parent = 0;
  long long cpuTicks = 0;    // utime + stime, all threads
  long long childTicks = 0;  // cutime + cstime: the children it has reaped
};

// A process's /proc/PID/stat, or a thread's /proc/PID/task/TID/stat.
inline std::optional<ProcessStat> ReadStatFile(const std::string& path) {
  std::ifstream file(path);
  std::string text;
  if (!std::getline(file, text)) return std::nullopt;
  // The command name may hold blanks and parentheses; the fields after it start past the
  // last closing parenthesis: state, ppid, pgrp, session, tty, tpgid, flags, minflt,
  // cminflt, majflt, cmajflt, utime, stime, cutime, cstime.
  const std::size_t open = text.find('(');
  const std::size_t close = text.rfind(')');
  if (open == std::string::npos || close == std::string::npos || close < open) {
    return std::nullopt;
  }
  std::istringstream fields(text.substr(close + 1));
  std::string state;
  ProcessStat stat;
  long long skip = 0;
  long long utime = 0;
  long long stime = 0;
  long long cutime = 0;
  long long cstime = 0;
  fields >> state >> stat.parent;
  for (int i = 0; i < 9; ++i) fields >> skip;
  fields >> utime >> stime >> cutime >> cstime;
  if (!fields) return std::nullopt;
  stat.cpuTicks = utime + stime;
  stat.childTicks = cutime + cstime;
  stat.name = text.substr(open + 1, close - open - 1);
  return stat;
}

inline std::optional<ProcessStat> ReadStat(pid_t pid) {
  return ReadStatFile("/proc/" + std::to_string(pid) + "/stat");
}

}  // namespace pgw::bench
