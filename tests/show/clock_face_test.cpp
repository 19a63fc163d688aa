#include "saver/show/clock_face.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "saver/settings/number_text.h"

namespace pgw {
namespace {

struct FormatRow {
  ClockTime time;
  std::array<const char*, 6> byType;  // ClockType 0 to 5
};

TEST(ClockText, EveryFormatAtTheTestTimes) {
  const FormatRow rows[] = {
      {{0, 7, 0}, {"", "12:07 AM", "00:07", "12:07:00 AM", "00:07:00", ""}},
      {{12, 7, 0}, {"", "12:07 PM", "12:07", "12:07:00 PM", "12:07:00", ""}},
      {{9, 5, 7}, {"", "09:05 AM", "09:05", "09:05:07 AM", "09:05:07", ""}},
      {{23, 20, 32}, {"", "11:20 PM", "23:20", "11:20:32 PM", "23:20:32", ""}},
      {{11, 59, 59}, {"", "11:59 AM", "11:59", "11:59:59 AM", "11:59:59", ""}},
  };
  for (const FormatRow& row : rows) {
    for (std::int16_t type = 0; type <= 5; ++type) {
      EXPECT_EQ(ClockText(type, row.time, ":"), row.byType[static_cast<std::size_t>(type)])
          << "type " << type << " at " << row.time.hour << ":" << row.time.minute;
    }
  }
  EXPECT_EQ(ClockText(-1, {9, 5, 7}, ":"), "");
}

TEST(ClockText, EachColonIsTheRegionsSeparator) {
  EXPECT_EQ(ClockText(3, {23, 20, 32}, "."), "11.20.32 PM");
  EXPECT_EQ(ClockText(2, {9, 5, 7}, "h"), "09h05");
}

// A 19200 x 14400 twip screen (1280 x 960 pixels).
constexpr double kW = 19200;
constexpr double kH = 14400;

TEST(ClockPlace, EachPositionFlushWithItsEdges) {
  struct Row {
    const char* position;
    std::optional<PanelPlace> place;
  };
  const double w = 1500, h = 300;
  const Row rows[] = {
      {"0", PanelPlace{0, 0}},
      {"1", PanelPlace{kW - w, 0}},
      {"2", PanelPlace{0, kH - h}},
      {"3", PanelPlace{kW - w, kH - h}},
      {"4", PanelPlace{kW / 2 - w / 2, kH / 2 - h / 2}},
      {" 3 ", PanelPlace{kW - w, kH - h}},
      {"-1", std::nullopt},
      {"5", std::nullopt},
      {"7", std::nullopt},
      {"abc", std::nullopt},
      {"", std::nullopt},
      {"3abc", std::nullopt},
  };
  for (const Row& row : rows) {
    // The position as the settings reader takes it from the file's text.
    EXPECT_EQ(ClockPlace(TextToInt32(row.position), kW, kH, w, h), row.place)
        << '"' << row.position << '"';
  }
}

// The panel takes the width of its text at every tick: the right and bottom edges stay
// on the screen's, and the centred panel stays centred.
TEST(ClockPlace, FollowsThePanelAsItGrowsAndShrinks) {
  for (double w : {900.0, 2400.0, 600.0}) {
    const std::optional<PanelPlace> corner = ClockPlace(3, kW, kH, w, 450);
    ASSERT_TRUE(corner);
    EXPECT_EQ(corner->left + w, kW);
    EXPECT_EQ(corner->top + 450, kH);
    const std::optional<PanelPlace> centre = ClockPlace(4, kW, kH, w, 450);
    ASSERT_TRUE(centre);
    EXPECT_EQ(centre->left + w / 2, kW / 2);
  }
}

}  // namespace
}  // namespace pgw
