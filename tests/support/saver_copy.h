// Copies of the built Pagewheel.scr in folders of a test's own: a plain copy, one with its
// sample pages as an install has them, and one set up as a screen saver's tests want it: a
// red page, then a blue one, five seconds each, no effects.
// Needs PGW_APP_DIR, the folder of the built programs.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/colours.h"
#include "tests/support/settings_text.h"
#include "tests/support/temp_folder.h"

namespace pgw::test {

// Puts Pagewheel.scr and the guard of its protected shows into the folder `into`, which is
// there, and gives the path of the copy of Pagewheel.scr.
inline std::string CopySaverInto(const std::filesystem::path& into) {
  std::filesystem::copy_file(PGW_APP_DIR "/pagewheel-guard", into / "pagewheel-guard");
  std::filesystem::copy_file(PGW_APP_DIR "/Pagewheel.scr", into / "Pagewheel.scr");
  return (into / "Pagewheel.scr").string();
}

// The same with the sample pages beside it, which a first run shows.
inline std::string CopySaverAndSamplesInto(const std::filesystem::path& into) {
  std::filesystem::copy(PGW_APP_DIR "/htmlpgw", into / "htmlpgw");
  return CopySaverInto(into);
}

// Puts the copy, with its sample pages and settings, into the new folder `savers`; the
// pages go into `folder`. False where the folder cannot be made.
inline bool CopyTheSaver(const std::filesystem::path& savers, const TempFolder& folder) {
  if (!std::filesystem::create_directories(savers)) return false;
  CopySaverAndSamplesInto(savers);
  const std::string red = folder.Write("red.htm", ColourPage(kRed));
  const std::string blue = folder.Write("blue.htm", ColourPage(kBlue));
  std::ofstream(savers / "pgwh.ini", std::ios::binary)
      << SettingsText({red, blue}, "Withold=5\r\nEfekat=0\r\n");
  return true;
}

}  // namespace pgw::test
