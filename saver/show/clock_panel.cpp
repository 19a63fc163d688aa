/*
 * Drives the clock panel's widgets. SetUpClockPanel styles the panel and shows a placeholder, and
 * ShowTimeOnClock puts in each tick's text. After either one, FitAndPlace sizes the panel to its
 * label and moves it by ClockPlace's result in twips, turned back into pixels. TimeSeparator reads
 * the separator from the locale's short time format.
 */
#include "saver/show/clock_panel.h"
#include "saver/utilities/color_ref.h"

#include <QLocale>

#include "saver/settings/number_text.h"
#include "saver/utilities/twips.h"
#include "saver/utilities/widget_colours.h"

namespace pgw {
namespace {

// The panel takes the size of its text and goes to the place of `position` on the page
// area, which covers the screen; with any other position it stays where it is.
void FitAndPlace(QFrame& frame2, QLabel& label1, const QWidget& pageArea, QPoint viewPlace,
                 std::optional<std::int32_t> position) {
  label1.adjustSize();
  frame2.resize(label1.size());
  // Pixel sizes go to twips for ClockPlace and come back as pixels; the point on the page area is
  // mapped into its top-level window, then offset by viewPlace, because the panel is a window of
  // its own.
  if (std::optional<PanelPlace> place = ClockPlace(
          position, pageArea.width() * kTwipsPerPixel, pageArea.height() * kTwipsPerPixel,
          frame2.width() * kTwipsPerPixel, frame2.height() * kTwipsPerPixel)) {
    const QPoint onPage(TwipsToPixels(place->left), TwipsToPixels(place->top));
    frame2.move(viewPlace + pageArea.mapTo(pageArea.window(), onPage));
  }
}

}  // namespace

std::string TimeSeparator(const QLocale& region) {
  const QString format = region.timeFormat(QLocale::ShortFormat);
  // Skips to the first run of h or H and past it, then collects characters up to the minutes' m or
  // a quote; "HH.mm" gives ".", and an empty result falls back to a colon.
  qsizetype i = 0;
  while (i < format.size() && format[i] != u'h' && format[i] != u'H') ++i;
  while (i < format.size() && (format[i] == u'h' || format[i] == u'H')) ++i;
  QString separator;
  while (i < format.size() && format[i] != u'm' && format[i] != u'\'') separator += format[i++];
  return separator.isEmpty() ? std::string(":") : separator.toStdString();
}

void SetUpClockPanel(QFrame& frame2, QLabel& label1, const QWidget& pageArea, QPoint viewPlace,
                     const SaverSettings& settings) {
  if (settings.ClockFontPoints > 0) {
    QFont font = label1.font();
    font.setPointSize(settings.ClockFontPoints);
    label1.setFont(font);
  }
  label1.setText(QStringLiteral("--:--"));
  if (std::optional<QColor> fore = FromColorRef(settings.ClockForeColor)) {
    SetTextColour(label1, *fore);
  }
  if (std::optional<QColor> back = FromColorRef(settings.ClockBackColor)) {
    SetBackground(frame2, *back);
  }
  FitAndPlace(frame2, label1, pageArea, viewPlace, settings.ClockPosition);
}

void ShowTimeOnClock(QFrame& frame2, QLabel& label1, const QWidget& pageArea, QPoint viewPlace,
                     const SaverSettings& settings, ClockTime now, std::string_view separator) {
  const std::string text = ClockText(settings.ClockType, now, separator);
  label1.setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  FitAndPlace(frame2, label1, pageArea, viewPlace, settings.ClockPosition);
}

}  // namespace pgw
