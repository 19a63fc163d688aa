#include "saver/show/process_watch.h"

#include <algorithm>
#include <fstream>
#include <string>

namespace pgw {
namespace {

constexpr std::int64_t kFirstPauseMs = 250;
constexpr std::int64_t kLongestPauseMs = 30000;

}  // namespace

ProcessWatch::Verdict ProcessWatch::Look(std::int64_t now,
                                           std::optional<std::int64_t> residentBytes) {
  if (residentBytes && *residentBytes > kProcessMemoryBytes) return Verdict::End;
  if (!askedAt_) return Verdict::Ask;
  return now - *askedAt_ > kProcessAnswerMs ? Verdict::End : Verdict::Healthy;
}

std::int64_t RestartPause::AfterDeathMs() {
  const int deaths = deaths_++;
  if (deaths == 0) return 0;
  // 250 ms doubled for each death since; the shift stops long before it could overflow.
  return std::min(kLongestPauseMs, kFirstPauseMs << std::min(deaths - 1, 16));
}

std::optional<std::int64_t> ResidentBytes(pid_t pid) {
  if (pid <= 0) return std::nullopt;
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    // "VmRSS:	  123456 kB"
    if (line.rfind("VmRSS:", 0) != 0) continue;
    try {
      return std::stoll(line.substr(6)) * 1024;
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace pgw
