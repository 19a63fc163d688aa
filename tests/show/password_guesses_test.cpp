#include "saver/show/password_guesses.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pgw {
namespace {

using Verdict = PasswordGuesses::Verdict;

// A change of the password box's text, and what it counts as.
struct Change {
  std::string before, after;
  Verdict verdict;
};

TEST(PasswordGuesses, EveryWrongTextTakenAwayIsAGuess) {
  const std::vector<Change> changes = {
      {"", "s", Verdict::Typing},            // typing on at the end
      {"s", "se", Verdict::Typing},          //
      {"secre", "secret", Verdict::Right},   // the right password, at its last character
      {"", "secret", Verdict::Right},        // however it got there
      {"se", "s", Verdict::Wrong},           // BackSpace on a wrong text
      {"se", "", Verdict::Wrong},            // the whole text removed
      {"se", "xse", Verdict::Wrong},         // typed before it: replaced
      {"sex", "sx", Verdict::Wrong},         // a character removed inside it
      {"abc", "abd", Verdict::Wrong},        // replaced in one step
      {"", "", Verdict::Typing},             // nothing typed, nothing taken
      {"secret", "secre", Verdict::Typing},  // the password is no guess
  };
  for (const Change& change : changes) {
    SCOPED_TRACE("\"" + change.before + "\" to \"" + change.after + "\"");
    PasswordGuesses guesses("secret");
    EXPECT_EQ(guesses.Changed(change.before, change.after, 0), change.verdict);
    EXPECT_EQ(guesses.Guesses(), change.verdict == Verdict::Wrong ? 1 : 0);
    EXPECT_EQ(guesses.Paused(0), change.verdict == Verdict::Wrong);
  }
}

TEST(PasswordGuesses, GivingUpAWrongTextIsAGuessAnEmptyOneIsNot) {
  PasswordGuesses guesses("secret");
  EXPECT_EQ(guesses.GivenUp("", 0), Verdict::Typing);
  EXPECT_EQ(guesses.Guesses(), 0);
  EXPECT_EQ(guesses.GivenUp("1234", 0), Verdict::Wrong);
  EXPECT_EQ(guesses.Guesses(), 1);
}

// Each guess pauses the panel: 1 s, then twice as long each time, at most 30 s, counted
// from the guess.
TEST(PasswordGuesses, PausesGrowFromOneSecondToThirty) {
  PasswordGuesses guesses("secret");
  std::int64_t now = 5000;
  for (std::int64_t pause : {1000, 2000, 4000, 8000, 16000, 30000, 30000, 30000}) {
    SCOPED_TRACE(pause);
    EXPECT_EQ(guesses.GivenUp("wrong", now), Verdict::Wrong);
    EXPECT_TRUE(guesses.Paused(now + pause - 1));
    EXPECT_EQ(guesses.PauseLeftMs(now + 1), pause - 1);
    EXPECT_FALSE(guesses.Paused(now + pause));
    now += pause + 123;
  }
  EXPECT_EQ(guesses.Guesses(), 8);
}

// The pauses are the caller's: tests run them short.
TEST(PasswordGuesses, PausesAsGiven) {
  PasswordGuesses guesses("secret", GuessPauses{.firstMs = 10, .longestMs = 25});
  guesses.GivenUp("a", 0);
  EXPECT_EQ(guesses.PauseLeftMs(0), 10);
  guesses.GivenUp("a", 100);
  EXPECT_EQ(guesses.PauseLeftMs(100), 20);
  guesses.GivenUp("a", 200);
  EXPECT_EQ(guesses.PauseLeftMs(200), 25);
}

}  // namespace
}  // namespace pgw
