/*
 * Builds the password panel from twips positions and keeps it hidden until OpenIn places it on a
 * page area. Every change of the box's text goes to the typed callback, and Esc in the box goes to
 * the escaped one. The panel filters both its own events and the box's.
 */
#include "saver/show/password_panel.h"

#include <QKeyEvent>
#include <QLabel>

#include "saver/utilities/twips_layout.h"
#include "saver/utilities/widget_colours.h"

namespace pgw {

PasswordPanel::PasswordPanel(std::function<void(const QString&)> typed,
                             std::function<void()> escaped)
    : escaped_(std::move(escaped)) {
  setObjectName(QStringLiteral("Frame3"));
  resize(TwipsToPixels(4815), TwipsToPixels(2175));
  SetBackground(*this, palette().color(QPalette::Window));
  setMouseTracking(true);
  // Filtering its own events lets a mouse move over the panel put the focus back in the box.
  installEventFilter(this);
  auto* shape1 = new QFrame(this);
  shape1->setFrameShape(QFrame::Box);
  shape1->setGeometry(PixelRect({240, 240, 4335, 1695}));
  auto* label3 = new QLabel(QStringLiteral("Please enter password..."), this);
  label3->move(TwipsToPixels(480), TwipsToPixels(480));
  label3->adjustSize();
  Text1 = new QLineEdit(this);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setGeometry(PixelRect({480, 840, 3495, 375}));
  Text1->setEchoMode(QLineEdit::Password);
  Text1->setMaxLength(50);
  Text1->setAccessibleName(label3->text());
  Text1->installEventFilter(this);
  connect(Text1, &QLineEdit::textChanged, this, std::move(typed));
  auto* label4 = new QLabel(QStringLiteral("or press Esc to close this window"), this);
  label4->setGeometry(PixelRect({480, 1440, 3495, 255}));
  hide();
}

void PasswordPanel::OpenIn(QWidget& pageArea) {
  if (parentWidget() != &pageArea) setParent(&pageArea);
  // An 800 by 600 area and a 320 by 145 panel give the position (240, 227).
  move((pageArea.width() - width()) / 2, (pageArea.height() - height()) / 2);
  show();
  raise();
  Text1->clear();
  Text1->setFocus();
}

bool PasswordPanel::Holds(const QObject* object) const {
  // Only widgets may be cast to QWidget for isAncestorOf; other objects are never held.
  return object == this || (object != nullptr && object->isWidgetType() &&
                            isAncestorOf(static_cast<const QWidget*>(object)));
}

bool PasswordPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Text1 && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    escaped_();
    // Consumed, so the box never sees the Esc.
    return true;
  }
  if (watched == this && event->type() == QEvent::MouseMove) Text1->setFocus();
  return QFrame::eventFilter(watched, event);
}

}  // namespace pgw
