/*
 * Checks how a saver's command line becomes a run mode and whether startup goes ahead when other
 * windows are open. ChooseRunMode is checked against a table of command lines: letter case and
 * surrounding blanks don't matter, and anything after the switch letter is ignored. JoinArguments
 * is checked on a fixed argv. DecideStartup is checked against FakeWindows, which records every
 * window caption it is asked about, so each case pins both the outcome and the exact order of
 * probes.
 */
#include "saver/startup/run_mode.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "tests/support/case_name.h"

namespace pgw {

// Failure messages name a run mode by its number (found by argument lookup, so it sits
// beside RunMode).
static void PrintTo(RunMode mode, std::ostream* os) {
  *os << "RunMode " << static_cast<int>(mode);
}

namespace {

struct CommandLineCase {
  const char* line;
  std::optional<RunMode> mode;  // nothing: the process ends
};

void PrintTo(const CommandLineCase& c, std::ostream* os) {
  *os << '"' << c.line << '"';
}

class CommandLines : public testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLines, ChooseTheRunMode) {
  // A nullopt expectation compares equal only when ChooseRunMode also returns nothing, so a /P
  // line must end the process rather than pick any mode.
  EXPECT_EQ(ChooseRunMode(GetParam().line), GetParam().mode);
}

constexpr std::optional<RunMode> kEnds = std::nullopt;
constexpr RunMode kRun = RunMode::Run;
constexpr RunMode kConfigure = RunMode::Configure;
constexpr RunMode kPreview = RunMode::Preview;
constexpr RunMode kFirst = RunMode::First;
constexpr RunMode kOther = RunMode::Other;

// Only a whole switch counts: "/first" gives First, but "/firs" and "/f" give Other, as do "s"
// without a slash and a lone "/"; "/c:1234" and "/C 1234" both give Configure.
INSTANTIATE_TEST_SUITE_P(
    Startup, CommandLines,
    testing::Values(CommandLineCase{"", kRun}, CommandLineCase{"   ", kRun},
                    CommandLineCase{"/S", kRun}, CommandLineCase{"/s", kRun},
                    CommandLineCase{"  /s  ", kRun}, CommandLineCase{"\t/s\t", kRun},
                    CommandLineCase{"/C", kConfigure}, CommandLineCase{"/c", kConfigure},
                    CommandLineCase{"/c:1234", kConfigure}, CommandLineCase{"/C 1234", kConfigure},
                    CommandLineCase{"/P", kEnds}, CommandLineCase{"/p", kEnds},
                    CommandLineCase{"/p 1234", kEnds}, CommandLineCase{"/P:99", kEnds},
                    CommandLineCase{" /p ", kEnds}, CommandLineCase{"/Y", kPreview},
                    CommandLineCase{"/y", kPreview}, CommandLineCase{"/first", kFirst},
                    CommandLineCase{"/FIRST", kFirst}, CommandLineCase{"/First now", kFirst},
                    CommandLineCase{"/firs", kOther}, CommandLineCase{"/f", kOther},
                    CommandLineCase{"/a", kOther}, CommandLineCase{"/x", kOther},
                    CommandLineCase{"s", kOther}, CommandLineCase{"-root", kOther},
                    CommandLineCase{"/", kOther}),
    [](const testing::TestParamInfo<CommandLineCase>& info) {
      return test::CaseName(info.index, info.param.line);
    });

TEST(RunMode, ArgumentsAreJoinedWithOneBlank) {
  // argv[0] is the program path and is skipped, so with a count of 1 nothing is left and the
  // result is "".
  const char* argv[] = {"/opt/pw/Pagewheel.scr", "/p", "1234"};
  EXPECT_EQ(JoinArguments(3, argv), "/p 1234");
  EXPECT_EQ(JoinArguments(1, argv), "");
}

// Records every caption asked for; windows with the captions in `open` exist.
class FakeWindows : public WindowProbe {
 public:
  explicit FakeWindows(std::set<std::string> open) : open_(std::move(open)) {}
  bool HasWindowTitled(std::string_view caption) override {
    // Every probe is recorded before the answer, even one that finds a window, so the last entry
    // shows where probing stopped.
    asked.emplace_back(caption);
    return open_.contains(std::string(caption));
  }
  std::vector<std::string> asked;

 private:
  std::set<std::string> open_;
};

struct ProbeCase {
  const char* name;
  const char* line;
  std::set<std::string> open;
  bool runs;
  std::vector<std::string> asked;
};

void PrintTo(const ProbeCase& c, std::ostream* os) {
  *os << c.name;
}

class SingleInstance : public testing::TestWithParam<ProbeCase> {};

TEST_P(SingleInstance, ProbesInOrderAndEndsOnTheFirstWindowFound) {
  const ProbeCase& c = GetParam();
  FakeWindows windows(c.open);
  // For "NoneOpen" the probes go App, Settings, Host, App and startup goes ahead; with kApp open
  // it stops after one probe and returns nothing.
  EXPECT_EQ(DecideStartup(c.line, windows).has_value(), c.runs);
  EXPECT_EQ(windows.asked, c.asked);
}

const char kApp[] = "PagewheelApp";
const char kSettings[] = "Pagewheel settings...";
const char kHost[] = "PagewheelHost";

// A "/p" line makes the same three probes with nothing open, yet still ends without the final kApp
// probe.
INSTANTIATE_TEST_SUITE_P(
    Startup, SingleInstance,
    testing::Values(
        ProbeCase{"NoneOpen", "/S", {}, true, {kApp, kSettings, kHost, kApp}},
        ProbeCase{"ForeignAppOpen", "/S", {kApp}, false, {kApp}},
        ProbeCase{"SettingsOpen", "/S", {kSettings}, false, {kApp, kSettings}},
        ProbeCase{"ShowOpen", "/C", {kHost}, false, {kApp, kSettings, kHost}},
        ProbeCase{"PreviewRequestNotProbedAgain", "/p 77", {}, false, {kApp, kSettings, kHost}}),
    [](const testing::TestParamInfo<ProbeCase>& info) { return info.param.name; });

}  // namespace
}  // namespace pgw
