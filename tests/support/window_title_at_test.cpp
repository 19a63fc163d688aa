// Google Test comes before Xlib, whose macros (None, Bool) would break it.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/window_title_at.h"
#include "tests/support/x11_windows_maker.h"

namespace pgw::test {
namespace {

// The end-to-end tests tell which window lies over the show by its title there.
TEST(WindowTitleAt, GivesTheWholeTitleOfTheWindowThere) {
  ASSERT_TRUE(HaveDisplay()) << "needs an X display: run tools/test.sh";
  X11WindowsMaker maker;
  ASSERT_TRUE(maker.ok());
  const std::string longTitle(300, 'w');
  const Window frame = maker.Make(maker.root(), 200, 150, 120, 90);
  const Window client = maker.Make(frame, 0, 0, 120, 90);
  maker.Title(client, longTitle);
  maker.Show(client);
  maker.Show(frame);
  const Window shown = maker.Make(maker.root(), 400, 150, 50, 50);
  maker.NetTitle(shown, "Net title");
  maker.Show(shown);
  maker.Sync();
  struct Row {
    int x;
    int y;
    std::string title;
  };
  for (const Row& row : {Row{250, 200, longTitle}, Row{420, 170, "Net title"}, Row{10, 10, ""}}) {
    EXPECT_EQ(WindowTitleAt(row.x, row.y), row.title) << row.x << "," << row.y;
  }
}

}  // namespace
}  // namespace pgw::test
