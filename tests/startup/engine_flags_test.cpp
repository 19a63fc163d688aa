/*
 * Checks the switch line that EngineFlags builds for the web engine from the user's own switch
 * text, with one table row per case run through a single parameterised test. Each row spells out
 * the whole expected line: a log level of 3 in front unless the user gave one, then the user's
 * switches in their own order, then the WebRTC policy switch, and last a disabled-features list
 * that takes over the user's last list.
 */
#include "saver/startup/engine_flags.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/case_name.h"

namespace pgw {
namespace {

// The show's WebRTC switch. It is placed after every switch of the user's, including a user's own
// policy such as the "default" in the fourth row.
constexpr const char* kWebRtc = "--force-webrtc-ip-handling-policy=disable_non_proxied_udp";

// name labels the case, user is the text passed to EngineFlags, and engine is the full line
// expected back.
struct FlagsCase {
  const char* name;
  const char* user;
  std::string engine;
};

class EngineSwitches : public testing::TestWithParam<FlagsCase> {};

// The user's switches stay; the show's follow them, so that no switch of the user's
// turns WebRTC's UDP or WebTransport back on, and the user's disabled features stay
// disabled with the show's.
TEST_P(EngineSwitches, FollowTheUsersOwn) {
  // The whole string is compared, so the order of the switches and the single spaces between them
  // are part of what is checked.
  EXPECT_EQ(EngineFlags(GetParam().user), GetParam().engine);
}

// Row five traces the merge: "--disable-blink-features=Foo,Bar" stays where the user put it, and
// the show's list at the end becomes Foo,Bar,WebTransport. With two user lists only the last, Bar,
// is carried over. An empty user list adds no stray comma, and a user log level of 0 replaces the
// default 3 rather than joining it.
INSTANTIATE_TEST_SUITE_P(
    Startup, EngineSwitches,
    testing::Values(FlagsCase{"none", "",
                              std::string("--log-level=3 ") + kWebRtc +
                                  " --disable-blink-features=WebTransport"},
                    FlagsCase{"a log level of the user's", "--log-level=0",
                              std::string("--log-level=0 ") + kWebRtc +
                                  " --disable-blink-features=WebTransport"},
                    FlagsCase{"another switch", "--enable-logging",
                              std::string("--log-level=3 --enable-logging ") + kWebRtc +
                                  " --disable-blink-features=WebTransport"},
                    FlagsCase{
                        "a WebRTC policy of the user's",
                        "--log-level=1 --force-webrtc-ip-handling-policy=default",
                        std::string("--log-level=1 --force-webrtc-ip-handling-policy=default ") +
                            kWebRtc + " --disable-blink-features=WebTransport"},
                    FlagsCase{"disabled features of the user's",
                              "--disable-blink-features=Foo,Bar --log-level=2",
                              std::string("--disable-blink-features=Foo,Bar --log-level=2 ") +
                                  kWebRtc + " --disable-blink-features=Foo,Bar,WebTransport"},
                    FlagsCase{"the last of several lists counts",
                              "--disable-blink-features=Foo --disable-blink-features=Bar",
                              std::string("--log-level=3 --disable-blink-features=Foo "
                                          "--disable-blink-features=Bar ") +
                                  kWebRtc + " --disable-blink-features=Bar,WebTransport"},
                    FlagsCase{"an empty list of the user's", "--disable-blink-features=",
                              std::string("--log-level=3 --disable-blink-features= ") + kWebRtc +
                                  " --disable-blink-features=WebTransport"}),
    [](const testing::TestParamInfo<FlagsCase>& info) {
      // Names come from the row's index and its label through CaseName.
      return test::CaseName(info.index, info.param.name);
    });

}  // namespace
}  // namespace pgw
