/*
 * blanked_ keeps at most one override cursor pushed, so each blank is matched by one restore
 * whatever the counts do.
 */
#include "saver/show/pointer_blanker.h"

#include <QCursor>
#include <QGuiApplication>

namespace pgw {

void PointerBlanker::HideRequest() {
  count_.Hide();
  if (!count_.PointerVisible() && !blanked_) {
    QGuiApplication::setOverrideCursor(Qt::BlankCursor);
    blanked_ = true;
  }
}

void PointerBlanker::ShowRequest() {
  count_.Show();
  if (count_.PointerVisible() && blanked_) {
    QGuiApplication::restoreOverrideCursor();
    blanked_ = false;
  }
}

}  // namespace pgw
