/*
 * Checks two helpers: IsPicturePath judges a path a picture by its final name ending in any letter
 * case, and PicturePatterns lists those endings; PicturePage must escape an address so it stays
 * inside its src attribute.
 */
#include "saver/show/picture_page.h"

#include <gtest/gtest.h>

#include <string>

namespace pgw {
namespace {

TEST(PicturePage, PicturesAreKnownByTheirNamesEndingsInAnyCase) {
  struct Row {
    const char* path;
    bool picture;
  };
  const Row rows[] = {
      {"/usr/share/backgrounds/gnome/blobs-d.svg", true},
      {"/photos/Holiday.JPEG", true},
      {"/photos/a.jpg", true},
      {"/photos/a.Png", true},
      {"/a.gif", true},
      {"/a.webp", true},
      {"/a.bmp", true},
      {"/docs/index.html", false},
      {"/docs/page.htm", false},
      {"/pictures/", false},
      {"/a.svg.htm", false},
      {"/apng", false},
      {"", false},
  };
  // "/a.svg.htm" and "/apng" show that only the last ending counts and that it must follow a dot.
  for (const Row& row : rows) EXPECT_EQ(IsPicturePath(row.path), row.picture) << row.path;
  EXPECT_EQ(PicturePatterns(), "*.svg;*.jpg;*.jpeg;*.png;*.gif;*.webp;*.bmp");
}

TEST(PicturePage, TheAddressAndColourCannotLeaveTheirPlaces) {
  const std::string page = PicturePage("http://example.org/a.png?x=1&y=\"2\"><script>", "#808080");
  EXPECT_NE(page.find("src=\"http://example.org/a.png?x=1&amp;y=&quot;2&quot;&gt;&lt;script&gt;\""),
            std::string::npos)
      << page;
  // No raw "<script>" anywhere means every angle bracket was escaped.
  EXPECT_EQ(page.find("<script>"), std::string::npos) << page;
  EXPECT_NE(page.find("background:#808080}"), std::string::npos) << page;
}

}  // namespace
}  // namespace pgw
