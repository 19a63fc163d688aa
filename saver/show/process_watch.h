// Watches a process of the show, so that no page can hold it: the renderer of a view's
// page (the view then goes on with the next entry), and, under the guard, the show's own
// process (the guard then starts the show again). A process that does not answer for a
// while, or that grows past a memory bound, is ended; one that keeps dying is started
// again after ever longer pauses, never in a busy loop.
#pragma once

#include <sys/types.h>
#include <cstdint>
#include <optional>

namespace pgw {

// How long a process may leave a question unanswered, and how much memory it may hold.
inline constexpr std::int64_t kProcessAnswerMs = 4000;
// A question open longer than this means the process is not answering at the moment.
inline constexpr std::int64_t kProcessLateMs = 1000;
inline constexpr std::int64_t kProcessMemoryBytes = std::int64_t{1536} << 20;

// The watch over one process at a time, on a clock of milliseconds.
class ProcessWatch {
 public:
  enum class Verdict { Healthy, Ask, End };

  // A look at the process at `now`, which holds `residentBytes` of memory (nothing where
  // that is unknown): End for one that has not answered within kProcessAnswerMs of being
  // asked or holds more than kProcessMemoryBytes; Ask when no question is open (the
  // caller asks and calls Asked); else Healthy. Given the processor time the process has
  // used so far (`processorMs`), it is asked only while it works hard (half a core or more
  // since the last look): a process that holds the show spins, and one at rest is left to
  // rest instead of being woken every second.
  Verdict Look(std::int64_t now, std::optional<std::int64_t> residentBytes,
               std::optional<std::int64_t> processorMs = std::nullopt);
  void Asked(std::int64_t now) { askedAt_ = now; }
  // Whether a question has been open for longer than kProcessLateMs at `now`.
  bool Unanswered(std::int64_t now) const { return askedAt_ && now - *askedAt_ > kProcessLateMs; }
  // The process answered, or a new one took its place: nothing is open.
  void Answered() { askedAt_.reset(); }

 private:
  struct Sample {
    std::int64_t at;
    std::int64_t processorMs;
  };
  std::optional<std::int64_t> askedAt_;
  std::optional<Sample> lastSample_;
};

// The pauses before a process of the show is started again after it died: none after a
// death that follows a good run (a page that loaded, a show that answered), then 250 ms,
// doubling up to 30 s while it keeps dying without a good run in between.
class RestartPause {
 public:
  std::int64_t AfterDeathMs();
  void RanWell() { deaths_ = 0; }

 private:
  int deaths_ = 0;
};

// The memory `pid` holds (its resident set, from /proc), or nothing where it cannot be
// read.
std::optional<std::int64_t> ResidentBytes(pid_t pid);
// The processor time `pid` has used, all its threads together (from /proc), or nothing
// where it cannot be read.
std::optional<std::int64_t> ProcessorTimeMs(pid_t pid);

}  // namespace pgw
