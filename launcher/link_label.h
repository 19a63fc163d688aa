// A caption that works as a link: a click, or Enter or Space while it has the keyboard
// focus, runs its Click handler; screen readers find a link with its caption as name and
// a press action.
#pragma once

#include <QLabel>
#include <functional>

namespace pgw {

class LinkLabel : public QLabel {
 public:
  LinkLabel(const QString& caption, QWidget* parent);

  std::function<void()> Click;      // runs on a click or a key press
  std::function<void()> MouseMove;  // runs on every mouse move over the label

  // Does what a click does.
  void Activate();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  bool pressed_ = false;  // the left button went down on the label
};

}  // namespace pgw
