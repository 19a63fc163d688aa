// The guard's password panel: "Please enter password...", a password box, and Esc to close
// it. The box's text is compared at every character, so the right password unlocks at
// its last one; guessing is slowed by PasswordGuesses (a wrong text taken away costs a
// pause, during which the box takes nothing and the panel says why), and nothing can be
// pasted or dropped into it.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <string>

#include "saver/show/password_guesses.h"

namespace pgw {

class PasswordPanel : public QFrame {
 public:
  struct Events {
    std::function<void()> unlocked;  // the password was typed
    std::function<void()> escaped;   // Esc in the box
  };

  // `now`: milliseconds on a steady clock, which the guessing pauses run on.
  PasswordPanel(std::string password, std::function<std::int64_t()> now, Events events,
                GuessPauses pauses = {});

  // Opens the panel, empty, in the middle of `area` of `window`, above everything in it,
  // with the focus in the box.
  void OpenIn(QWidget& window, QRect area);
  // Closes the panel; what it held is given up.
  void Close();
  QLineEdit& Box() { return *Text1; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void TextChanged(const QString& text);
  // The box's text given up whole (Enter, Esc, closing, opening anew): emptied.
  void GiveUp();
  void Judge(PasswordGuesses::Verdict verdict);
  void Empty();
  // The pause after a wrong guess: the box takes nothing, and the line below it says how
  // long it lasts.
  void PauseTick();
  void EndPause();
  bool Paused();

  QLineEdit* Text1 = nullptr;  // the password box
  QLabel* Label4 = nullptr;    // "or press Esc...", or the pause
  QString escapeLine_;
  PasswordGuesses guesses_;
  std::function<std::int64_t()> now_;
  Events events_;
  std::string typed_;  // the box's text as last judged, in the local 8-bit encoding
  QTimer pauseTick_;
};

}  // namespace pgw
