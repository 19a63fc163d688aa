/*
 * Checks the rules that decide when a running show ends. The rules are applied through the
 * functions these tests call. Each test builds an ExitState, and ActivateExitRules starts it.
 * PointerWatchTick then takes one pointer position per tick and returns the ExitAction to take.
 * ExitBarTick moves a bar that the pointer brought in back out of view. HandleExitInput and
 * ExitBarClick answer keys and clicks against the same settings.
 */
#include "saver/show/exit_rules.h"

#include <gtest/gtest.h>

namespace pgw {
namespace {

// The second field is true where the exit is guarded: those settings give LockOrAskPassword where
// the unguarded ones end the show.
const ExitSettings kOnMove{ExitMode::OnMove, false};
const ExitSettings kOnMoveProtected{ExitMode::OnMove, true};
const ExitSettings kByBar{ExitMode::ByBar, false};
const ExitSettings kByBarProtected{ExitMode::ByBar, true};

// A show just activated with the pointer parked at (400, 300), past its grace period.
ExitState Watching(const ExitSettings& settings) {
  ExitState state;
  ActivateExitRules(state);
  // Four still ticks use up the grace period, so the next tick in each test is the first one
  // judged.
  for (int tick = 0; tick < 4; ++tick) {
    EXPECT_EQ(PointerWatchTick(state, settings, {400, 300}), ExitAction::None);
  }
  return state;
}

TEST(PointerWatch, GraceSwallowsTheJumpAndEarlyMoves) {
  ExitState state;
  state.PrevCursorX = 1000;
  state.PrevCursorY = 900;
  // From (1000, 900) the pointer jumps to (400, 300) and keeps jumping, yet nothing ends until the
  // grace ticks are spent.
  ActivateExitRules(state);
  // Four ticks after activation only follow the pointer, however far it goes.
  for (ScreenPoint at : {ScreenPoint{400, 300}, {0, 0}, {800, 600}, {10, 700}}) {
    EXPECT_EQ(PointerWatchTick(state, kOnMove, at), ExitAction::None);
  }
  EXPECT_EQ(state.MoveTicks, 5);
  // The first judged tick moves x from 10 to 14, four pixels, which is enough to end the show.
  EXPECT_EQ(PointerWatchTick(state, kOnMove, {14, 700}), ExitAction::EndShow);
}

struct MoveCase {
  int dx, dy;
  ExitAction onMove, protectedMove;
};

class PointerMoves : public testing::TestWithParam<MoveCase> {};

// A move of (3, 3) is over four pixels diagonally (about 4.24) yet ends nothing, while (4, 0)
// does: each axis is compared on its own.
TEST_P(PointerMoves, EndTheShowFromFourPixels) {
  const MoveCase& c = GetParam();
  ExitState plain = Watching(kOnMove);
  EXPECT_EQ(PointerWatchTick(plain, kOnMove, {400 + c.dx, 300 + c.dy}), c.onMove);
  ExitState guarded = Watching(kOnMoveProtected);
  EXPECT_EQ(PointerWatchTick(guarded, kOnMoveProtected, {400 + c.dx, 300 + c.dy}), c.protectedMove);
  ExitState byBar = Watching(kByBar);
  // Under ExitMode::ByBar no pointer move ends the show.
  EXPECT_EQ(PointerWatchTick(byBar, kByBar, {400 + c.dx, 300 + c.dy}), ExitAction::None);
}

INSTANTIATE_TEST_SUITE_P(
    Exit, PointerMoves,
    testing::Values(MoveCase{4, 0, ExitAction::EndShow, ExitAction::LockOrAskPassword},
                    MoveCase{0, 4, ExitAction::EndShow, ExitAction::LockOrAskPassword},
                    MoveCase{-4, 0, ExitAction::EndShow, ExitAction::LockOrAskPassword},
                    MoveCase{0, -200, ExitAction::EndShow, ExitAction::LockOrAskPassword},
                    MoveCase{3, 3, ExitAction::None, ExitAction::None},
                    MoveCase{-3, 3, ExitAction::None, ExitAction::None},
                    MoveCase{0, 0, ExitAction::None, ExitAction::None}));

TEST(PointerWatch, SlowDriftNeverEndsTheShow) {
  ExitState state = Watching(kOnMove);
  for (int tick = 1; tick <= 100; ++tick) {
    // Each tick moves 3 pixels on both axes from the last position, so the pointer travels 300
    // pixels in all without one tick reaching four.
    ASSERT_EQ(PointerWatchTick(state, kOnMove, {400 + 3 * tick, 300 - 3 * tick}), ExitAction::None);
  }
  EXPECT_EQ(state.MoveTicks, 30);
}

TEST(PointerWatch, OpenPasswordPanelKeepsTheFocusInsteadOfEnding) {
  ExitState state = Watching(kOnMoveProtected);
  state.PasswordPanelVisible = true;
  // With the panel open, even a jump of hundreds of pixels only returns the focus to the password
  // box.
  EXPECT_EQ(PointerWatchTick(state, kOnMoveProtected, {900, 900}), ExitAction::FocusPasswordBox);
}

TEST(ExitBar, ComesInAtTheEdgeAndLeavesPastOneHundred) {
  ExitState state = Watching(kByBar);
  // -495 is the bar's hidden place.
  EXPECT_EQ(state.ExitBarLeft, -495);
  PointerWatchTick(state, kByBar, {41, 300});
  EXPECT_EQ(state.ExitBarLeft, -495);
  // x = 40 brings the bar in at once, within the pointer tick itself, whereas taking it out waits
  // for ExitBarTick.
  PointerWatchTick(state, kByBar, {40, 300});
  EXPECT_EQ(state.ExitBarLeft, 0);
  PointerWatchTick(state, kByBar, {100, 300});
  ExitBarTick(state);
  EXPECT_EQ(state.ExitBarLeft, 0);  // between 41 and 100 the bar stays
  PointerWatchTick(state, kByBar, {101, 300});
  ExitBarTick(state);
  EXPECT_EQ(state.ExitBarLeft, -495);
  for (int second = 0; second < 10; ++second) ExitBarTick(state);
  EXPECT_EQ(state.ExitBarLeft, -495);  // stays just out of view
}

TEST(ExitBar, NeverComesInWhenMovesEndTheShow) {
  ExitState state = Watching(kOnMove);
  // At x = 0 the bar stays hidden in ExitMode::OnMove; the tick's result is not checked here.
  PointerWatchTick(state, kOnMove, {0, 300});
  EXPECT_EQ(state.ExitBarLeft, -495);
}

TEST(ExitBar, ClickEndsTheShowOrAsksForThePassword) {
  EXPECT_EQ(ExitBarClick(kByBar), ExitAction::EndShow);
  EXPECT_EQ(ExitBarClick(kByBarProtected), ExitAction::LockOrAskPassword);
}

struct InputCase {
  ExitSettings settings;
  bool panelOpen;
  ExitAction action;
};

class KeysAndClicks : public testing::TestWithParam<InputCase> {};

TEST_P(KeysAndClicks, HandleExitInput) {
  ExitState state;
  state.PasswordPanelVisible = GetParam().panelOpen;
  EXPECT_EQ(HandleExitInput(state, GetParam().settings), GetParam().action);
}

INSTANTIATE_TEST_SUITE_P(
    Exit, KeysAndClicks,
    testing::Values(InputCase{kOnMove, false, ExitAction::EndShow},
                    InputCase{kOnMoveProtected, false, ExitAction::LockOrAskPassword},
                    InputCase{kByBar, false, ExitAction::None},
                    InputCase{kByBarProtected, false, ExitAction::LockOrAskPassword},
                    InputCase{kOnMoveProtected, true, ExitAction::FocusPasswordBox},
                    InputCase{kByBarProtected, true, ExitAction::FocusPasswordBox}));

TEST(PointerDisplayCount, HideRequestsPileUp) {
  PointerDisplayCount pointer;
  EXPECT_TRUE(pointer.PointerVisible());
  // Hides and shows are counted: two hides and one show leave the pointer hidden, and it appears
  // only when the count is back at zero.
  pointer.Hide();  // load
  pointer.Hide();  // activation
  pointer.Show();  // a focus-keeper tick with the password panel open
  EXPECT_FALSE(pointer.PointerVisible());
  pointer.Show();
  EXPECT_TRUE(pointer.PointerVisible());
  EXPECT_EQ(pointer.count(), 0);
}

}  // namespace
}  // namespace pgw
