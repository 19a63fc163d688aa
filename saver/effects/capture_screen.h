#pragma once

#include <QScreen>
#include <QWidget>

#include "saver/effects/picture_box.h"

namespace pgw {

// Puts an image of the monitor `screen` into `picture2`, a window of its own, and places
// the box over that monitor. It does not show the box. The screen is read directly: the
// clipboard is never touched.
void CaptureScreen(PictureBox& picture2, QScreen& screen);

// Puts an image of what `window` shows on the screen into `picture2` and places the box
// over it, at its top-left corner and of its size: the box is a child of `window`, or a
// window beside it in the same parent window (a host's). It does not show the box.
void CaptureWindow(PictureBox& picture2, QWidget& window);

}  // namespace pgw
