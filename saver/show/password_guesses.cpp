/*
 * Counts wrong password texts and sets a pause after each: text that only grew is typing, and any
 * other change charges the text before it, as does text given up whole.
 */
#include "saver/show/password_guesses.h"

#include <algorithm>
#include <utility>

namespace pgw {

PasswordGuesses::PasswordGuesses(std::string password, GuessPauses pauses)
    : password_(std::move(password)), pauses_(pauses) {}

PasswordGuesses::Verdict PasswordGuesses::Changed(std::string_view before, std::string_view after,
                                                  std::int64_t now) {
  if (after == password_) return Verdict::Right;
  if (after.starts_with(before)) return Verdict::Typing;
  return Guess(before, now);
}

PasswordGuesses::Verdict PasswordGuesses::GivenUp(std::string_view text, std::int64_t now) {
  return Guess(text, now);
}

PasswordGuesses::Verdict PasswordGuesses::Guess(std::string_view text, std::int64_t now) {
  // Nothing typed, or the password itself (which has ended the show already), is no guess.
  if (text.empty() || text == password_) return Verdict::Typing;
  ++guesses_;
  std::int64_t pause = pauses_.firstMs;
  // Guesses one to five pause 1, 2, 4, 8 and 16 s; the sixth reaches 32 s, cut to 30 s, where the
  // doubling stops.
  for (int i = 1; i < guesses_ && pause < pauses_.longestMs; ++i) pause *= 2;
  pausedUntil_ = now + std::min(pause, pauses_.longestMs);
  return Verdict::Wrong;
}

}  // namespace pgw
