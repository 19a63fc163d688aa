// The show's clock on screen: the panel `Frame2` holding its text `Label1`.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <string>
#include <string_view>

#include "saver/settings/saver_settings.h"
#include "saver/show/clock_face.h"

namespace pgw {

// The separator between hours and minutes in the region's time format: a colon in most
// regions, a full stop in some.
std::string TimeSeparator(const QLocale& region = QLocale::system());

// Font size, "--:--", colours and place, as the clock starts. A size or colour that is
// not a number leaves the panel's own. The panel is a window of its own; `viewPlace` is
// where the window holding the page area lies among the panel's neighbours (on the
// desktop, or in a host's window).
void SetUpClockPanel(QFrame& frame2, QLabel& label1, const QWidget& pageArea, QPoint viewPlace,
                     const SaverSettings& settings);

// One tick: the time in the chosen format, the panel sized to its text and placed.
void ShowTimeOnClock(QFrame& frame2, QLabel& label1, const QWidget& pageArea, QPoint viewPlace,
                     const SaverSettings& settings, ClockTime now, std::string_view separator);

}  // namespace pgw
