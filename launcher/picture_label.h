// A picture that reports mouse moves over it.
#pragma once

#include <QLabel>
#include <functional>

namespace pgw {

class PictureLabel : public QLabel {
 public:
  explicit PictureLabel(QWidget* parent);

  std::function<void()> MouseMove;  // runs on every mouse move over the picture

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
};

}  // namespace pgw
