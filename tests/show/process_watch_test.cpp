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
