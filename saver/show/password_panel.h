// The protected show's password panel: "Please enter password...", a password box, and
// Esc to close it.
#pragma once

#include <QFrame>
#include <QLineEdit>
#include <functional>

namespace pgw {

class PasswordPanel : public QFrame {
 public:
  // `typed` hears every change of the box's text; `escaped`, Esc in the box.
  PasswordPanel(std::function<void(const QString&)> typed, std::function<void()> escaped);

  // Opens the panel, empty, in the middle of `pageArea` (a view's page area), above
  // everything on it, with the focus in the box.
  void OpenIn(QWidget& pageArea);
  // Whether `widget` is the panel or lies on it.
  bool Holds(const QObject* object) const;
  QLineEdit& Box() { return *Text1; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* Text1 = nullptr;
  std::function<void()> escaped_;
};

}  // namespace pgw
