// Watches the process that renders the show's page, so that no page can hold the show:
// a renderer that does not answer for a while, or that grows past a memory bound, is
// ended and the show goes on with the next entry; a renderer that keeps dying is started
// again after ever longer pauses, never in a busy loop.
#pragma once

#include <sys/types.h>
#include <cstdint>
#include <optional>

namespace pgw {

// How long a renderer may leave a question unanswered, and how much memory it may hold.
inline constexpr std::int64_t kRendererAnswerMs = 4000;
// A question open longer than this means the renderer is not answering at the moment.
inline constexpr std::int64_t kRendererLateMs = 1000;
inline constexpr std::int64_t kRendererMemoryBytes = std::int64_t{1536} << 20;

// The watch over one renderer at a time, on a clock of milliseconds.
class RendererWatch {
 public:
  enum class Verdict { Healthy, Ask, End };

  // A look at the renderer at `now`, which holds `residentBytes` of memory (nothing where
  // that is unknown): End for one that has not answered within kRendererAnswerMs of being
  // asked or holds more than kRendererMemoryBytes; Ask when no question is open (the
  // caller asks and calls Asked); else Healthy.
  Verdict Look(std::int64_t now, std::optional<std::int64_t> residentBytes);
  void Asked(std::int64_t now) { askedAt_ = now; }
  // Whether a question has been open for longer than kRendererLateMs at `now`.
  bool Unanswered(std::int64_t now) const { return askedAt_ && now - *askedAt_ > kRendererLateMs; }
  // The renderer answered, or a new one took its place: nothing is open.
  void Answered() { askedAt_.reset(); }

 private:
  std::optional<std::int64_t> askedAt_;
};

// The pauses before the show loads again after its renderer died: none after a death
// that follows a page that had loaded, then 250 ms, doubling up to 30 s while the
// renderer keeps dying without a page loading in between.
class RestartPause {
 public:
  std::int64_t AfterDeathMs();
  void PageLoaded() { deaths_ = 0; }

 private:
  int deaths_ = 0;
};

// The memory `pid` holds (its resident set, from /proc), or nothing where it cannot be
// read.
std::optional<std::int64_t> ResidentBytes(pid_t pid);

}  // namespace pgw
