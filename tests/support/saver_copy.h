// A copy of the built Pagewheel.scr in a folder of a test's own, set up as a screen
// saver's tests want it: a red page, then a blue one, five seconds each, no effects.
// Needs PGW_APP_DIR, the folder of the built programs.
#pragma once

#include <filesystem>
#include <fstream>

#include "tests/support/screen_pixels.h"
#include "tests/support/temp_folder.h"

namespace pgw::test {

// Puts the copy, with its sample pages and settings, into the new folder `savers`; the
// pages go into `folder`. False where the folder cannot be made.
inline bool CopyTheSaver(const std::filesystem::path& savers, const TempFolder& folder) {
  if (!std::filesystem::create_directories(savers)) return false;
  std::filesystem::copy_file(PGW_APP_DIR "/Pagewheel.scr", savers / "Pagewheel.scr");
  std::filesystem::copy(PGW_APP_DIR "/htmlpgw", savers / "htmlpgw");
  const std::string red = folder.Write("red.htm", ColourPage("#ff0000"));
  const std::string blue = folder.Write("blue.htm", ColourPage("#0000ff"));
  std::ofstream(savers / "pgwh.ini", std::ios::binary)
      << "[Pages]\r\nPage0=" << red << "\r\nPage1=" << blue
      << "\r\n[Display]\r\nWithold=5\r\nEfekat=0\r\n";
  return true;
}

}  // namespace pgw::test
