// The password panel's rules against guessing. The right password ends the show at its
// last character, as it is typed. Every wrong text that is taken away — shortened,
// replaced, given up with Enter or Esc, or left in a panel that closes — is a guess, and
// each guess costs a pause during which the panel takes no input: 1 s after the first,
// then 2 s, 4 s... at most 30 s. Typing on at the end of a text is no guess: the
// password is compared at every character.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pgw {

// The pauses after wrong guesses, in milliseconds: the first, doubling to the longest.
struct GuessPauses {
  std::int64_t firstMs = 1000;
  std::int64_t longestMs = 30000;
};

class PasswordGuesses {
 public:
  enum class Verdict {
    Right,   // the text is the password
    Typing,  // the text grew at its end, or was empty or the password before
    Wrong,   // a wrong text was taken away: one more guess, and a pause
  };

  explicit PasswordGuesses(std::string password, GuessPauses pauses = {});

  // The box's text went from `before` to `after` at `now` (milliseconds on a steady clock).
  Verdict Changed(std::string_view before, std::string_view after, std::int64_t now);
  // The box's `text` is given up whole at `now`: Enter, Esc, the panel closing.
  Verdict GivenUp(std::string_view text, std::int64_t now);
  // Whether the panel waits out a pause at `now`, and for how much longer.
  bool Paused(std::int64_t now) const { return now < pausedUntil_; }
  std::int64_t PauseLeftMs(std::int64_t now) const { return Paused(now) ? pausedUntil_ - now : 0; }
  int Guesses() const { return guesses_; }

 private:
  Verdict Guess(std::string_view text, std::int64_t now);

  std::string password_;
  GuessPauses pauses_;
  int guesses_ = 0;
  std::int64_t pausedUntil_ = 0;
};

}  // namespace pgw
