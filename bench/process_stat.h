// One process or thread as /proc describes it: its name, parent and processor time.
#pragma once

#include <dirent.h>
#include <sys/types.h>

#include <fstream>
#include <map>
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

// The processor time of each of `pid`'s threads, by thread id, in nanoseconds as the
// scheduler counts it (/proc/PID/task/TID/schedstat): finer than the clock ticks of
// /proc/PID/stat, which count a whole tick to whoever runs as it comes, and so miss or
// double the short runs of a program that wakes a few times a second.
inline std::map<pid_t, long long> RunNanoseconds(pid_t pid) {
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  std::map<pid_t, long long> threads;
  if (DIR* folder = ::opendir(tasks.c_str())) {
    while (const dirent* entry = ::readdir(folder)) {
      if (entry->d_name[0] == '.') continue;
      std::ifstream schedstat(tasks + "/" + entry->d_name + "/schedstat");
      long long ns = 0;
      if (schedstat >> ns) threads[static_cast<pid_t>(std::stol(entry->d_name))] = ns;
    }
    ::closedir(folder);
  }
  return threads;
}

// What the threads in `after` ran since `before`: a thread born meanwhile from nothing,
// one that ended meanwhile not at all.
inline long long RunSince(const std::map<pid_t, long long>& before,
                          const std::map<pid_t, long long>& after) {
  long long sum = 0;
  for (const auto& [tid, ns] : after) {
    const auto old = before.find(tid);
    sum += ns - (old != before.end() ? old->second : 0);
  }
  return sum;
}

}  // namespace pgw::bench
