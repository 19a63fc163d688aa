/*
 * Look judges one process from its memory, its processor use since the previous look, and how long
 * a question has stood open. RestartPause spaces out restarts by counting deaths. The /proc
 * readers supply the numbers Look takes.
 */
#include "saver/show/process_watch.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

namespace pgw {
namespace {

constexpr std::int64_t kFirstPauseMs = 250;
constexpr std::int64_t kLongestPauseMs = 30000;

}  // namespace

ProcessWatch::Verdict ProcessWatch::Look(std::int64_t now,
                                         std::optional<std::int64_t> residentBytes,
                                         std::optional<std::int64_t> processorMs) {
  // Working means half a core or more: 600 ms of processor over 1000 ms gives 1200 >= 1000. The
  // first look, or one without a reading, counts as working.
  const bool working = !processorMs || !lastSample_ ||
                       (*processorMs - lastSample_->processorMs) * 2 >= now - lastSample_->at;
  if (processorMs) {
    lastSample_ = Sample{now, *processorMs};
  } else {
    // A look without a reading drops the sample, so the next look counts as working.
    lastSample_.reset();
  }
  if (residentBytes && *residentBytes > kProcessMemoryBytes) return Verdict::End;
  if (!askedAt_) return working ? Verdict::Ask : Verdict::Healthy;
  // Asked at 1000, the process ends at 5001 but not at 5000.
  return now - *askedAt_ > kProcessAnswerMs ? Verdict::End : Verdict::Healthy;
}

std::int64_t RestartPause::AfterDeathMs() {
  const int deaths = deaths_++;
  // Successive deaths give 0, 250, 500 ... 16000 ms, then 32000 cut to 30000.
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

std::optional<std::int64_t> ProcessorTimeMs(pid_t pid) {
  if (pid <= 0) return std::nullopt;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return std::nullopt;
  // "pid (name) state ..." with the name in brackets, which may hold anything: the fields
  // after its last bracket, of which utime and stime are the 12th and 13th.
  const std::size_t end = line.rfind(')');
  if (end == std::string::npos) return std::nullopt;
  std::istringstream fields(line.substr(end + 1));
  std::string field;
  long long ticks = 0;
  for (int index = 1; index <= 13 && fields >> field; ++index) {
    if (index < 12) continue;
    try {
      ticks += std::stoll(field);
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }
  // Fewer than 13 fields leave the stream failed.
  if (!fields) return std::nullopt;
  const long perSecond = ::sysconf(_SC_CLK_TCK);
  if (perSecond <= 0) return std::nullopt;
  // 250 ticks at 100 per second give 2500 ms.
  return ticks * 1000 / perSecond;
}

}  // namespace pgw
