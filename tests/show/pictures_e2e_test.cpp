// Pictures in the list, on the X display: each shows whole, scaled down to the screen and
// never enlarged, centred on the background colour, from a file or from a web address; a
// picture that cannot be loaded is passed over as any failed entry.
#include <gtest/gtest.h>

#include <signal.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "tests/show/show_on_screen.h"
#include "tests/support/http_server.h"

namespace pgw {
namespace {

using test::Describe;
using test::kBlue;
using test::kGreen;
using test::kGrey;
using test::kRed;
using test::Rgb;

// An SVG of `width` x `height`: blue, its left half red, its bottom eighth green.
std::string Svg(int width, int height) {
  const std::string w = std::to_string(width), h = std::to_string(height);
  return "<svg xmlns='http://www.w3.org/2000/svg' width='" + w + "' height='" + h +
         "'><rect width='" + w + "' height='" + h + "' fill='#0000ff'/><rect width='" +
         std::to_string(width / 2) + "' height='" + h + "' fill='#ff0000'/><rect y='" +
         std::to_string(height - height / 8) + "' width='" + w + "' height='" +
         std::to_string(height / 8) + "' fill='#00ff00'/></svg>";
}

// A 24-bit BMP of `width` x `height`: its left half red, its right half blue.
std::string Bmp(int width, int height) {
  const int row = (width * 3 + 3) / 4 * 4;
  const std::uint32_t size = 54 + static_cast<std::uint32_t>(row * height);
  std::string bmp;
  auto put = [&](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) bmp += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  bmp += "BM";
  put(size, 4), put(0, 4), put(54, 4);                    // file header
  put(40, 4), put(static_cast<std::uint32_t>(width), 4);  // information header
  put(static_cast<std::uint32_t>(height), 4), put(1, 2), put(24, 2);
  put(0, 4), put(size - 54, 4), put(2835, 4), put(2835, 4), put(0, 4), put(0, 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      bmp += x < width / 2 ? std::string("\0\0\xff", 3) : std::string("\xff\0\0", 3);
    bmp.append(static_cast<std::size_t>(row - width * 3), '\0');
  }
  return bmp;
}

class Pictures : public test::Show {
 protected:
  // Starts the show on the one entry `entry` on the grey background.
  void ShowOnly(const std::string& entry) {
    std::ofstream(folder.File("pgwh.ini"), std::ios::binary)
        << test::SettingsText({entry}, "Withold=60\r\nEfekat=0\r\nBackcolor=8421504\r\n");
    show.emplace(std::vector<std::string>{saver, "/S"});
    ASSERT_TRUE(show->started());
  }
};

// The places to look at, as fractions of the screen (1920 x 1080 in the tests), and the
// colour each must have.
struct Point {
  double x, y;
  Rgb colour;
};

TEST_F(Pictures, ShowWholeScaledDownToTheScreenOnTheBackgroundColour) {
  test::HttpServer server;
  const std::string huge = Svg(4096, 4096);
  server.Set("/blobs.svg", {"200 OK", "Content-Type: image/svg+xml\r\n", huge});
  // The square picture stands 1080 high in the middle of the 1920 wide screen: grey on
  // both sides, its red half, its blue half and its green foot all there.
  const std::vector<Point> square = {{0.05, 0.5, kGrey},
                                     {0.30, 0.4, kRed},
                                     {0.70, 0.4, kBlue},
                                     {0.5, 0.98, kGreen},
                                     {0.95, 0.5, kGrey}};
  struct Row {
    std::string entry;
    std::vector<Point> points;
  };
  const Row rows[] = {
      {folder.Write("blobs-d.svg", huge), square},
      {server.Address("/blobs.svg"), square},
      // 2400 x 800 shrinks to the screen's width, 640 high: grey above and below.
      {folder.Write("wide.bmp", Bmp(2400, 800)),
       {{0.5, 0.1, kGrey}, {0.05, 0.5, kRed}, {0.95, 0.5, kBlue}, {0.5, 0.9, kGrey}}},
      // 200 x 100 keeps its size in the middle.
      {folder.Write("small.svg", Svg(200, 100)),
       {{0.47, 0.5, kRed},
        {0.53, 0.5, kBlue},
        {0.5, 0.44, kGrey},
        {0.5, 0.56, kGrey},
        {0.42, 0.5, kGrey},
        {0.58, 0.5, kGrey}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.entry);
    ShowOnly(row.entry);
    std::string seen;
    const bool whole = test::WaitFor(
        [&] {
          seen.clear();
          bool all = true;
          for (const Point& point : row.points) {
            const Rgb colour = pixels.At(static_cast<int>(point.x * pixels.width()),
                                         static_cast<int>(point.y * pixels.height()));
            seen += Describe(colour) + " ";
            all = all && colour == point.colour;
          }
          return all;
        },
        std::chrono::seconds(15));
    EXPECT_TRUE(whole) << "seen at the points: " << seen;
    ASSERT_TRUE(show->Running());
    ::kill(show->pid(), SIGTERM);
    EXPECT_EQ(show->WaitForExit(), 0);
  }
}

}  // namespace
}  // namespace pgw
