#pragma once

#include <QScreen>

#include "saver/effects/picture_box.h"

namespace pgw {

// Puts an image of the monitor `screen` into `picture2` and places it over that monitor,
// when the box is a window of its own; a box inside a window gets an image of that
// window's area and covers the window. It does not show the box. The screen is read
// directly: the clipboard is never touched.
void CaptureScreen(PictureBox& picture2, QScreen& screen);

}  // namespace pgw
