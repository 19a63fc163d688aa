/*
 * Tests how the saver reads its hosting request from the command line and the XSCREENSAVER_WINDOW
 * variable. ParseWindowId turns an id text into a number, and DecideHost picks a kind of request,
 * such as Root, Window, Guard, Refused or None, together with its window, channel and error text.
 * Both are parameterised tables whose rows state the rules. The guard switches come first, a
 * window id on the command line beats the variable, the saver's own slash switches ignore the
 * variable, and bad ids get a message and are never guessed at.
 */
#include "saver/startup/host_request.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/case_name.h"

namespace pgw {
namespace {

using Kind = HostRequest::Kind;

struct WindowIdCase {
  const char* text;
  // Left empty in the rows whose text must be refused.
  std::optional<std::uint32_t> id;
};

// Quotes the text, so rows with blanks or an empty string stay visible when they fail.
void PrintTo(const WindowIdCase& c, std::ostream* os) {
  *os << '"' << c.text << '"';
}

class WindowIds : public testing::TestWithParam<WindowIdCase> {};

TEST_P(WindowIds, AreDecimalOrHexAboveZeroWithin32Bits) {
  EXPECT_EQ(ParseWindowId(GetParam().text), GetParam().id);
}

// Accepted are decimal digits, or 0x or 0X followed by hex digits of either case, with leading
// zeros allowed ("007" gives 7), from 1 up to 4294967295. Refused are zero in either base, a bare
// 0x, signs, a blank on either side, trailing junk, exponent forms and anything above 32 bits,
// such as 4294967296 or 0x100000000.
INSTANTIATE_TEST_SUITE_P(
    Startup, WindowIds,
    testing::Values(WindowIdCase{"1", 1}, WindowIdCase{"12345", 12345},
                    WindowIdCase{"0x1a00003", 0x1a00003}, WindowIdCase{"0X1A00003", 0x1a00003},
                    WindowIdCase{"0xFfFf", 0xffff}, WindowIdCase{"007", 7},
                    WindowIdCase{"4294967295", 0xffffffffu},
                    WindowIdCase{"0xffffffff", 0xffffffffu}, WindowIdCase{"4294967296", {}},
                    WindowIdCase{"0x100000000", {}}, WindowIdCase{"99999999999999999999999", {}},
                    WindowIdCase{"0", {}}, WindowIdCase{"0x0", {}}, WindowIdCase{"0x", {}},
                    WindowIdCase{"", {}}, WindowIdCase{"-5", {}}, WindowIdCase{"+5", {}},
                    WindowIdCase{" 5", {}}, WindowIdCase{"5 ", {}}, WindowIdCase{"12ab", {}},
                    WindowIdCase{"0x12g", {}}, WindowIdCase{"abc", {}}, WindowIdCase{"1e3", {}}),
    [](const testing::TestParamInfo<WindowIdCase>& info) {
      return test::CaseName(info.index, info.param.text);
    });

struct HostCase {
  std::vector<std::string> arguments;
  // The three fields after kind default to 0, an empty problem and -1 for rows whose kind carries
  // none of them. The test compares all four, so these defaults are part of each expectation.
  const char* variable;  // XSCREENSAVER_WINDOW; nullptr: not set
  Kind kind;
  std::uint32_t window = 0;
  const char* problem = "";
  int channel = -1;
};

void PrintTo(const HostCase& c, std::ostream* os) {
  // Shows each argument in quotes and then the variable, so an empty variable can be told apart
  // from an unset one.
  for (const std::string& argument : c.arguments) *os << '"' << argument << "\" ";
  *os << "XSCREENSAVER_WINDOW=" << (c.variable ? c.variable : "(not set)");
}

// Joins the arguments with the variable, or "unset", into a label that CaseName turns into the
// test name.
std::string HostCaseName(const testing::TestParamInfo<HostCase>& info) {
  std::string text;
  for (const std::string& argument : info.param.arguments) text += argument + " ";
  return test::CaseName(info.index, text + (info.param.variable ? info.param.variable : "unset"));
}

class HostRequests : public testing::TestWithParam<HostCase> {};

TEST_P(HostRequests, FollowXScreenSaversConventions) {
  // The variable is passed as text or nullptr, so "not set" and "set but empty" are separate
  // inputs.
  const HostRequest request = DecideHost(GetParam().arguments, GetParam().variable);
  EXPECT_EQ(request.kind, GetParam().kind);
  EXPECT_EQ(request.window, GetParam().window);
  EXPECT_EQ(request.problem, GetParam().problem);
  EXPECT_EQ(request.channel, GetParam().channel);
}

// Examples of the precedence: with "-window-id 77 -root" and a variable, the command line's 77
// wins. "-guard-channel 7 --guard-window 42 -root" becomes Guard with window 42 and channel 7 and
// ignores both -root and the variable. "-window" counts as a request only when the variable is
// set; without it the result is None, as it is for near misses like "-rooted" and "-window-idx".
// An empty variable gives Root with -root and None with no switch. A guard window without a
// channel is refused, and so are a channel of -3 or one too large to fit.
INSTANTIATE_TEST_SUITE_P(
    Startup, HostRequests,
    testing::Values(
        // XScreenSaver's own ways: the variable with "-root", or alone.
        HostCase{{"-root"}, "0x1a00003", Kind::Window, 0x1a00003},
        HostCase{{"--root"}, "4194307", Kind::Window, 4194307},
        HostCase{{}, "0x400003", Kind::Window, 0x400003},
        HostCase{{"-window"}, "0x400003", Kind::Window, 0x400003},
        HostCase{{"-root"}, nullptr, Kind::Root}, HostCase{{"-root"}, "", Kind::Root},
        // A window given on the command line wins over the variable.
        HostCase{{"-window-id", "0x2c00005"}, nullptr, Kind::Window, 0x2c00005},
        HostCase{{"--window-id", "123"}, nullptr, Kind::Window, 123},
        HostCase{{"-window-id", "77", "-root"}, "0x400003", Kind::Window, 77},
        HostCase{{"-root", "-window-id", "77"}, nullptr, Kind::Window, 77},
        HostCase{{"/s", "-window-id", "77"}, nullptr, Kind::Window, 77},
        // The guard's window and channel, both, before anything else.
        HostCase{{"-guard-window", "0x200009", "-guard-channel", "3"},
                 nullptr,
                 Kind::Guard,
                 0x200009,
                 "",
                 3},
        HostCase{{"-guard-channel", "7", "--guard-window", "42", "-root"},
                 "0x400003",
                 Kind::Guard,
                 42,
                 "",
                 7},
        HostCase{{"-guard-window", "42"},
                 nullptr,
                 Kind::Refused,
                 0,
                 "Pagewheel: -guard-window needs a window id and -guard-channel a file "
                 "descriptor"},
        HostCase{{"-guard-window", "42", "-guard-channel"},
                 nullptr,
                 Kind::Refused,
                 0,
                 "Pagewheel: -guard-window needs a window id and -guard-channel a file "
                 "descriptor"},
        HostCase{{"-guard-window", "x", "-guard-channel", "3"},
                 nullptr,
                 Kind::Refused,
                 0,
                 "Pagewheel: not a window id: x"},
        HostCase{{"-guard-window", "42", "-guard-channel", "-3"},
                 nullptr,
                 Kind::Refused,
                 0,
                 "Pagewheel: not a file descriptor: -3"},
        HostCase{{"-guard-window", "42", "-guard-channel", "99999999999"},
                 nullptr,
                 Kind::Refused,
                 0,
                 "Pagewheel: not a file descriptor: 99999999999"},
        // The saver's own switches keep their meaning, whatever the variable says.
        HostCase{{}, nullptr, Kind::None}, HostCase{{"/s"}, "0x400003", Kind::None},
        HostCase{{"/c"}, "0x400003", Kind::None}, HostCase{{"/P", "1234"}, "junk", Kind::None},
        HostCase{{"/first"}, "0x400003", Kind::None}, HostCase{{}, "", Kind::None},
        HostCase{{"-window"}, nullptr, Kind::None}, HostCase{{"-rooted"}, nullptr, Kind::None},
        HostCase{{"-window-idx", "5"}, nullptr, Kind::None},
        HostCase{{"root"}, nullptr, Kind::None},
        // Bad ids are refused, never guessed at.
        HostCase{
            {"-window-id"}, nullptr, Kind::Refused, 0, "Pagewheel: -window-id needs a window id"},
        HostCase{{"-window-id"},
                 "0x400003",
                 Kind::Refused,
                 0,
                 "Pagewheel: -window-id needs a window id"},
        HostCase{{"-window-id", "0"}, nullptr, Kind::Refused, 0, "Pagewheel: not a window id: 0"},
        HostCase{{"-window-id", "-root"},
                 nullptr,
                 Kind::Refused,
                 0,
                 "Pagewheel: not a window id: -root"},
        HostCase{{"-window-id", "0x1ffffffff"},
                 nullptr,
                 Kind::Refused,
                 0,
                 "Pagewheel: not a window id: 0x1ffffffff"},
        HostCase{{"-window-id", "window"},
                 nullptr,
                 Kind::Refused,
                 0,
                 "Pagewheel: not a window id: window"},
        HostCase{{"-root"},
                 "0",
                 Kind::Refused,
                 0,
                 "Pagewheel: XSCREENSAVER_WINDOW is not a window id: 0"},
        HostCase{{"-root"},
                 "junk",
                 Kind::Refused,
                 0,
                 "Pagewheel: XSCREENSAVER_WINDOW is not a window id: junk"},
        HostCase{{},
                 "99999999999",
                 Kind::Refused,
                 0,
                 "Pagewheel: XSCREENSAVER_WINDOW is not a window id: 99999999999"}),
    HostCaseName);

}  // namespace
}  // namespace pgw
