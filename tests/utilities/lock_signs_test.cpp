// The signs of a session lock: XScreenSaver's state on the root window read with its time,
// which signs count as a lock holding the session, and MATE's and Xfce's settings that
// say whether their savers lock when asked.
#include "saver/utilities/lock_signs.h"

#include <gtest/gtest.h>

#include "launcher/session_saver.h"
#include "tests/support/case_name.h"

namespace pgw {
namespace {

// The display's atoms LOCK, AUTH and BLANK.
constexpr std::uint32_t kLock = 301;
constexpr std::uint32_t kAuth = 302;
constexpr std::uint32_t kBlank = 303;
// The time the state was taken. The cases put it either as the second item alone or as the third
// item after a zero.
constexpr std::uint32_t kTime = 1'700'000'100;

// One value of XScreenSaver's root property, given as its items, and the status expected from it;
// nullopt where the parse must fail.
struct StatusCase {
  const char* name;
  std::vector<std::uint32_t> items;
  std::optional<XScreenSaverStatus> status;
};

class XScreenSaverStatusItems : public testing::TestWithParam<StatusCase> {};

TEST_P(XScreenSaverStatusItems, GiveTheStateAndItsTime) {
  const StatusCase& c = GetParam();
  // Only LOCK and AUTH are handed over and BLANK is not, so BLANK and 0 alike read as not locked.
  const std::optional<XScreenSaverStatus> status = ParseXScreenSaverStatus(c.items, kLock, kAuth);
  // Whether a status came back must match first, so a case expecting nullopt ends here with
  // nothing more to compare.
  ASSERT_EQ(status.has_value(), c.status.has_value());
  if (!status) return;
  EXPECT_EQ(status->locked, c.status->locked);
  EXPECT_EQ(status->since, c.status->since);
}

// The layouts are told apart by the second item: if it is nonzero, it is the whole time; if it is
// 0, the third item is the time's low half. Fewer than two items give no status, as {kLock} and {}
// show.
INSTANTIATE_TEST_SUITE_P(
    LockSigns, XScreenSaverStatusItems,
    testing::Values(
        StatusCase{"LockedTimeInOneItem", {kLock, kTime, 3}, XScreenSaverStatus{true, kTime}},
        StatusCase{"LockedNoDisplayModes", {kLock, kTime}, XScreenSaverStatus{true, kTime}},
        StatusCase{
            "LockedTimeInTwoHalves", {kLock, 0, kTime, 3, 4}, XScreenSaverStatus{true, kTime}},
        StatusCase{"PasswordDialogUp", {kAuth, 0, kTime, 3}, XScreenSaverStatus{true, kTime}},
        StatusCase{"Blanked", {kBlank, kTime, 3}, XScreenSaverStatus{false, kTime}},
        StatusCase{"BlankedTimeInTwoHalves", {kBlank, 0, kTime}, XScreenSaverStatus{false, kTime}},
        StatusCase{"Showing", {0, kTime, 0}, XScreenSaverStatus{false, kTime}},
        // A time of 0 in the older layout reads as the first display mode's number: long
        // past either way.
        StatusCase{"OlderLayoutTimeZero", {kLock, 0, 3}, XScreenSaverStatus{true, 3}},
        StatusCase{"StateAlone", {kLock}, std::nullopt}, StatusCase{"Empty", {}, std::nullopt}),
    [](const testing::TestParamInfo<StatusCase>& info) { return info.param.name; });

// A display without the atom AUTH: the state 0 (nothing covers the screen) is no lock.
TEST(LockSigns, NoAtomIsNoLock) {
  // A 0 passed for an atom stands for one the display lacks, and a first item of 0 must not match
  // it. With AUTH absent, and then LOCK too, the state stays unlocked.
  EXPECT_FALSE(ParseXScreenSaverStatus({0, kTime}, kLock, 0)->locked);
  EXPECT_FALSE(ParseXScreenSaverStatus({0, kTime}, 0, 0)->locked);
}

// The time the lock was asked for; the cases below set XScreenSaver's lock time at, after and
// before it.
constexpr std::int64_t kRequest = 1'700'000'000;

// Signs seen after a lock request, with fields left out keeping their defaults, and whether
// SessionHeld counts them as a lock holding the session.
struct HeldCase {
  const char* name;
  LockSigns signs;
  bool held;
};

class SignsAfterTheRequest : public testing::TestWithParam<HeldCase> {};

TEST_P(SignsAfterTheRequest, CountOnlyALockerHoldingTheSession) {
  EXPECT_EQ(SessionHeld(GetParam().signs), GetParam().held);
}

// Read from the cases: the locked hint counts only if it was off before the request.
// XScreenSaver's state counts only while its daemon runs, only when locked rather than blanked,
// and only if taken at or after the request. An active saver that locks counts on its own.
INSTANTIATE_TEST_SUITE_P(
    LockSigns, SignsAfterTheRequest,
    testing::Values(
        HeldCase{"Nothing", {.requestedAt = kRequest}, false},
        HeldCase{"LockedHintTurnedOn", {.requestedAt = kRequest, .lockedHint = true}, true},
        HeldCase{"LockedHintLeftFromBefore",
                 {.requestedAt = kRequest, .lockedHintBefore = true, .lockedHint = true},
                 false},
        HeldCase{"XScreenSaverLockedAtTheRequest",
                 {.requestedAt = kRequest,
                  .xscreensaverRuns = true,
                  .xscreensaver = XScreenSaverStatus{true, kRequest}},
                 true},
        HeldCase{"XScreenSaverLockedAfter",
                 {.requestedAt = kRequest,
                  .xscreensaverRuns = true,
                  .xscreensaver = XScreenSaverStatus{true, kRequest + 2}},
                 true},
        HeldCase{"XScreenSaversLockOlderThanTheRequest",
                 {.requestedAt = kRequest,
                  .xscreensaverRuns = true,
                  .xscreensaver = XScreenSaverStatus{true, kRequest - 1}},
                 false},
        HeldCase{"XScreenSaversLockLeftByAnEndedDaemon",
                 {.requestedAt = kRequest,
                  .xscreensaverRuns = false,
                  .xscreensaver = XScreenSaverStatus{true, kRequest + 1}},
                 false},
        HeldCase{"XScreenSaverOnlyBlanked",
                 {.requestedAt = kRequest,
                  .xscreensaverRuns = true,
                  .xscreensaver = XScreenSaverStatus{false, kRequest + 1}},
                 false},
        HeldCase{"XScreenSaverRunsWithoutState",
                 {.requestedAt = kRequest, .xscreensaverRuns = true},
                 false},
        HeldCase{"SaverThatLocksTurnedActive",
                 {.requestedAt = kRequest, .lockingSaverActive = true},
                 true}),
    [](const testing::TestParamInfo<HeldCase>& info) { return info.param.name; });

// Text as a settings tool printed it, and the value read from it; nullopt unless it is a lone true
// or false.
struct SettingCase {
  const char* printed;
  std::optional<bool> value;
};

class PrintedSettings : public testing::TestWithParam<SettingCase> {};

TEST_P(PrintedSettings, ReadAsYesOrNo) {
  EXPECT_EQ(ParseBooleanSetting(GetParam().printed), GetParam().value);
}

// Whitespace around the word is dropped. Another letter case, quotes, a second line, empty text or
// an error message all leave the setting unread.
INSTANTIATE_TEST_SUITE_P(
    LockSigns, PrintedSettings,
    testing::Values(SettingCase{"true\n", true}, SettingCase{"false\n", false},
                    SettingCase{"true", true}, SettingCase{" \tfalse \n", false},
                    SettingCase{"", std::nullopt}, SettingCase{"\n", std::nullopt},
                    SettingCase{"True\n", std::nullopt}, SettingCase{"'true'\n", std::nullopt},
                    SettingCase{"true\nfalse\n", std::nullopt},
                    SettingCase{"No such schema \"org.mate.lockdown\"\n", std::nullopt}),
    [](const testing::TestParamInfo<SettingCase>& info) {
      // The printed text holds newlines, quotes and spaces that a test name cannot, so the name is
      // made by CaseName from the case's index together with that text.
      return test::CaseName(info.index, info.param.printed);
    });

struct SaverRuleCase {
  const char* name;
  const SessionSaver& saver;
  // The setting as read; nullopt where it could not be read.
  std::optional<bool> setting;
  bool locks;
};

class SaverSettings : public testing::TestWithParam<SaverRuleCase> {};

// MATE's setting disables the lock, so MATE locks only on a read false. Xfce's setting enables it,
// so Xfce locks on true and also when the setting was never set. An unread MATE setting counts as
// no lock.
TEST_P(SaverSettings, SayWhetherItLocksWhenAsked) {
  const SaverRuleCase& c = GetParam();
  EXPECT_EQ(c.saver.locksWhenAsked(c.setting), c.locks);
}

// MATE's setting is its lockdown's "disable-lock-screen"; Xfce's, its "/lock/enabled".
INSTANTIATE_TEST_SUITE_P(
    LockSigns, SaverSettings,
    testing::Values(SaverRuleCase{"MateLockNotDisabled", MateSaver(), false, true},
                    SaverRuleCase{"MateLockDisabled", MateSaver(), true, false},
                    SaverRuleCase{"MateSettingUnread", MateSaver(), std::nullopt, false},
                    SaverRuleCase{"XfceLockOn", XfceSaver(), true, true},
                    SaverRuleCase{"XfceLockOff", XfceSaver(), false, false},
                    SaverRuleCase{"XfceLockNeverSet", XfceSaver(), std::nullopt, true}),
    [](const testing::TestParamInfo<SaverRuleCase>& info) { return info.param.name; });

}  // namespace
}  // namespace pgw
