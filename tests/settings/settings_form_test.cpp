#include "saver/settings/settings_form.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "saver/settings/load_settings.h"

namespace pgw {
namespace {

std::string Golden(const std::string& name) {
  std::ifstream in(std::string(PGW_GOLDEN_DIR) + "/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Nothing chosen in any group of option buttons, every box off.
SettingsForm NothingChosen() {
  SettingsForm form;
  form.backColor = "16777215";
  form.hideMouse = false;
  return form;
}

SettingsForm EverythingChosen() {
  SettingsForm form;
  form.entries = {"/home/me/pages/first page.htm", "http://www.example.org/",
                  "/home/me/Pictures/k\xc3\xb6ln.jpg"};
  form.workOffline = true;
  form.musicEnabled = true;
  form.musicFile = "/home/me/Music/song.mp3";
  form.musicRepeat = "3";
  form.musicVolume = 2400;
  form.withholdSeconds = "90";
  form.randomOrder = true;
  form.displaySize = "1024x768";
  form.backColor = "8421504";
  form.exitMode = "2";
  form.hideScrollBars = true;
  form.clockEnabled = true;
  form.clockSizeIndex = 4;
  form.clockPositionIndex = 3;
  form.clockBackColor = 65280;
  form.clockForeColor = 255;
  form.clockType = 3;
  form.passwordProtection = true;
  form.password = "pass";
  form.effectCode = 15;
  return form;
}

// Music and clock on with nothing chosen for them, a password typed but not enabled.
SettingsForm DefaultsFilledIn() {
  SettingsForm form;
  form.entries = {"a.htm"};
  form.musicEnabled = true;
  form.musicFile = "Select one sound file...";
  form.withholdSeconds = "10";
  form.randomOrder = false;
  form.displaySize = "Full";
  form.backColor = "0";
  form.exitMode = "1";
  form.clockEnabled = true;
  form.password = "typed but not enabled";
  form.effectCode = 22;
  return form;
}

TEST(SettingsFileText, MatchesTheGoldenFiles) {
  struct Row {
    const char* golden;
    SettingsForm form;
  };
  Row rows[] = {{"nothing_chosen.ini", NothingChosen()},
                {"everything_chosen.ini", EverythingChosen()},
                {"defaults_filled_in.ini", DefaultsFilledIn()}};
  for (Row& row : rows) {
    NormaliseClock(row.form);
    EXPECT_EQ(SettingsFileText(row.form), Golden(row.golden)) << row.golden;
  }
}

TEST(NormaliseClock, FillsInTheFirstChoicesOfAnEnabledClockOnly) {
  SettingsForm on;
  on.clockEnabled = true;
  NormaliseClock(on);
  EXPECT_EQ(on.clockSizeIndex, 0);
  EXPECT_EQ(on.clockPositionIndex, 0);
  EXPECT_EQ(on.clockType, 1);
  SettingsForm off;
  NormaliseClock(off);
  EXPECT_FALSE(off.clockSizeIndex || off.clockPositionIndex || off.clockType);
  SettingsForm chosen = EverythingChosen();
  NormaliseClock(chosen);
  EXPECT_EQ(chosen.clockType, 3);
}

// What the writer writes, the loader reads back: entries byte for byte (blanks,
// non-ASCII, a 2,000-character address) and every choice.
TEST(SettingsFileText, LoadsBackAsWritten) {
  SettingsForm form = EverythingChosen();
  form.entries.push_back("  blanks inside  and\tout.htm");
  form.entries.push_back("http://example.org/" + std::string(2000, 'x'));
  form.entries.push_back("/home/me/\xe6\x97\xa5\xe6\x9c\xac/\xc3\xa9t\xc3\xa9.png");
  SaverSettings s;
  LoadSettingsFrom(ProfileFile::Parse(SettingsFileText(form)), s);
  ASSERT_EQ(s.PageCount, 6);
  EXPECT_EQ(s.Pages[0], form.entries[0]);
  EXPECT_EQ(s.Pages[2], form.entries[2]);
  EXPECT_EQ(s.Pages[3], "blanks inside  and\tout.htm");  // the reader trims values
  EXPECT_EQ(s.Pages[4], form.entries[4]);
  EXPECT_EQ(s.Pages[5], form.entries[5]);
  EXPECT_TRUE(s.WorkOffline);
  EXPECT_TRUE(s.MusicEnabled);
  EXPECT_EQ(s.MusicFile, form.musicFile);
  EXPECT_EQ(s.MusicRepeat, "3");
  EXPECT_EQ(s.MusicVolume, "2400");
  EXPECT_EQ(s.WithholdSeconds, "90");
  EXPECT_TRUE(s.RandomOrder);
  EXPECT_EQ(s.DisplaySize, "1024x768");
  EXPECT_EQ(s.BackColor, "8421504");
  EXPECT_TRUE(s.HideMouse);
  EXPECT_EQ(s.ExitMode, "2");
  EXPECT_TRUE(s.HideScrollBars);
  EXPECT_TRUE(s.ClockEnabled);
  EXPECT_EQ(s.ClockSizeIndex, "4");
  EXPECT_EQ(s.ClockFontSize, "50");
  EXPECT_EQ(s.ClockPosition, "3");
  EXPECT_EQ(s.ClockBackColor, "65280");
  EXPECT_EQ(s.ClockForeColor, "255");
  EXPECT_EQ(s.ClockType, 3);
  EXPECT_TRUE(s.PasswordProtection);
  EXPECT_EQ(s.Password, "pass");
  EXPECT_EQ(s.EffectCode, 15);
}

}  // namespace
}  // namespace pgw
