#include "saver/show/process_watch.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <vector>

namespace pgw {
namespace {

// A renderer is asked when nothing is open, ended when it leaves a question unanswered
// too long or holds too much memory, and left alone otherwise.
TEST(ProcessWatch, EndsARendererThatDoesNotAnswerOrGrowsTooLarge) {
  struct Step {
    std::int64_t now;
    std::optional<std::int64_t> bytes;
    enum { Look, Ask, Answer } what;
    ProcessWatch::Verdict expected;
    bool unanswered = false;  // whether a question is overdue after the step
  };
  using V = ProcessWatch::Verdict;
  const std::int64_t small = 100 << 20;
  const std::vector<Step> steps = {
      {0, small, Step::Look, V::Ask},
      {0, small, Step::Ask, V::Healthy},
      {kProcessLateMs, small, Step::Look, V::Healthy},
      {kProcessLateMs + 1, small, Step::Look, V::Healthy, true},
      {kProcessAnswerMs, small, Step::Look, V::Healthy, true},  // just in time
      {kProcessAnswerMs + 1, small, Step::Look, V::End, true},  // one millisecond too late
      {5000, small, Step::Answer, V::Healthy},
      {5000, small, Step::Look, V::Ask},
      {5000, std::nullopt, Step::Look, V::Ask},  // memory unknown: asked all the same
      {6000, kProcessMemoryBytes, Step::Look, V::Ask},
      {6000, kProcessMemoryBytes + 1, Step::Look, V::End},
  };
  ProcessWatch watch;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.now);
    switch (step.what) {
      case Step::Look:
        EXPECT_EQ(watch.Look(step.now, step.bytes), step.expected);
        break;
      case Step::Ask:
        watch.Asked(step.now);
        break;
      case Step::Answer:
        watch.Answered();
        break;
    }
    EXPECT_EQ(watch.Unanswered(step.now), step.unanswered);
  }
}

// Given its processor time, a process is asked only while it works hard (half a core or
// more since the last look) and otherwise left at rest; an open question is judged as
// ever, and memory too.
TEST(ProcessWatch, AsksAProcessOnlyWhileItWorksHard) {
  struct Step {
    std::int64_t now;
    std::int64_t processorMs;
    ProcessWatch::Verdict expected;
  };
  using V = ProcessWatch::Verdict;
  const std::vector<Step> steps = {
      {0, 100, V::Ask},         // nothing known yet: asked
      {1000, 110, V::Healthy},  // 1 % of a core: at rest
      {2000, 500, V::Healthy},  // 39 %
      {3000, 1000, V::Ask},     // 50 %: works hard
      {4000, 2000, V::Ask},     // spins
  };
  ProcessWatch watch;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.now);
    EXPECT_EQ(watch.Look(step.now, 1 << 20, step.processorMs), step.expected);
  }
  // Asked while it spins, it is ended once the answer is late; a process at rest that
  // holds too much memory is ended all the same.
  watch.Asked(4000);
  EXPECT_EQ(watch.Look(4000 + kProcessAnswerMs + 1, 1 << 20, 2000), V::End);
  ProcessWatch resting;
  EXPECT_EQ(resting.Look(0, 1 << 20, 0), V::Ask);
  EXPECT_EQ(resting.Look(1000, kProcessMemoryBytes + 1, 1), V::End);
}

// A process's processor time is read from /proc: this one's grows as it works.
TEST(ProcessorTimeMs, GrowsAsTheProcessWorks) {
  const std::optional<std::int64_t> before = ProcessorTimeMs(::getpid());
  ASSERT_TRUE(before.has_value());
  volatile std::uint64_t sum = 0;
  while (ProcessorTimeMs(::getpid()).value_or(0) < *before + 30) sum = sum + 1;
  EXPECT_EQ(ProcessorTimeMs(-1), std::nullopt);
  EXPECT_EQ(ProcessorTimeMs(999999999), std::nullopt);
}

// Deaths in a row wait ever longer, up to 30 s; a page that loads starts the count again.
TEST(RestartPause, DoublesUpToALimitAndStartsAgainAfterALoad) {
  RestartPause pause;
  std::vector<std::int64_t> pauses;
  for (int death = 0; death < 12; ++death) pauses.push_back(pause.AfterDeathMs());
  EXPECT_EQ(pauses, (std::vector<std::int64_t>{0, 250, 500, 1000, 2000, 4000, 8000, 16000, 30000,
                                               30000, 30000, 30000}));
  for (int death = 0; death < 100; ++death) EXPECT_EQ(pause.AfterDeathMs(), 30000);
  pause.RanWell();
  EXPECT_EQ(pause.AfterDeathMs(), 0);
  EXPECT_EQ(pause.AfterDeathMs(), 250);
}

TEST(ResidentBytes, ReadsAProcesssMemory) {
  const std::optional<std::int64_t> own = ResidentBytes(::getpid());
  ASSERT_TRUE(own.has_value());
  EXPECT_GT(*own, 0);
  EXPECT_FALSE(ResidentBytes(0).has_value());
  EXPECT_FALSE(ResidentBytes(-1).has_value());
  EXPECT_FALSE(ResidentBytes(0x3fffffff).has_value());  // beyond any process id in use
}

}  // namespace
}  // namespace pgw
