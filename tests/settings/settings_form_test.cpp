#include "saver/settings/settings_form.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "saver/settings/load_settings.h"
#include "saver/settings/password.h"

namespace pgw {
namespace {

std::string Golden(const std::string& name) {
  std::ifstream in(std::string(PGW_GOLDEN_DIR) + "/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The settings file's text for `form` over `oldFile`, which the writer must give.
std::string Written(const SettingsForm& form, std::string_view oldFile = {}) {
  std::string refusal;
  const std::optional<std::string> text = SettingsFileText(form, oldFile, refusal);
  EXPECT_TRUE(text) << refusal;
  EXPECT_EQ(refusal, "");
  return text.value_or("");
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
  form.monitors = MonitorMode::One;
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

// Each golden file and the form that gives it, its clock made the same on every machine.
struct GoldenRow {
  const char* golden;
  SettingsForm form;
};

std::vector<GoldenRow> GoldenRows() {
  std::vector<GoldenRow> rows = {{"nothing_chosen.ini", NothingChosen()},
                                 {"everything_chosen.ini", EverythingChosen()},
                                 {"defaults_filled_in.ini", DefaultsFilledIn()}};
  for (GoldenRow& row : rows) NormaliseClock(row.form);
  return rows;
}

TEST(SettingsFileText, MatchesTheGoldenFiles) {
  for (const GoldenRow& row : GoldenRows()) {
    EXPECT_EQ(Written(row.form), Golden(row.golden)) << row.golden;
  }
}

// Each golden file written over each other one gives the form's own golden: every key
// the program writes is one it owns, so none of an old file's stays behind.
TEST(SettingsFileText, OverAFileOfItsOwnGivesTheGolden) {
  const std::vector<GoldenRow> rows = GoldenRows();
  for (const GoldenRow& old : rows) {
    for (const GoldenRow& row : rows) {
      EXPECT_EQ(Written(row.form, Golden(old.golden)), Golden(row.golden))
          << row.golden << " over " << old.golden;
    }
  }
}

// The record the loader makes of a settings file, as text, for comparing two files' meaning.
std::string Meaning(const std::string& file) {
  SaverSettings s;
  LoadSettingsFrom(ProfileFile::Parse(file), s);
  std::string meaning;
  for (const std::string& page : s.Pages) meaning += page + "|";
  for (const std::string* text :
       {&s.MusicFile, &s.WithholdSeconds, &s.DisplaySize, &s.BackColor, &s.Password}) {
    meaning += *text + "|";
  }
  for (std::optional<double> number : {s.MusicRepeat, s.MusicVolume}) {
    meaning += number ? std::to_string(*number) + "|" : "-|";
  }
  for (std::optional<std::int32_t> index : {s.ClockSizeIndex, s.ClockPosition}) {
    meaning += index ? std::to_string(*index) + "|" : "-|";
  }
  for (bool flag : {s.WorkOffline, s.MusicEnabled, s.RandomOrder, s.HideMouse, s.HideScrollBars,
                    s.ClockEnabled, s.PasswordProtection, s.Exit == ExitMode::ByBar}) {
    meaning += flag ? "1" : "0";
  }
  return meaning + "|" + std::to_string(s.Pages.Count()) + "|" + std::to_string(s.EffectCode) +
         "|" + std::to_string(static_cast<int>(s.Monitors));
}

// Writing over a file with lines of the user's: those stay byte for byte in their order
// and place, the program's keys are written anew from the form, and the program reads the
// result as it reads the program's lines alone.
TEST(SettingsFileText, KeepsTheUsersLinesOfTheOldFile) {
  SettingsForm form;
  form.entries = {"a"};
  form.backColor = "0";
  const std::string pages = "Page0=a\r\nWorkOffline=ne\r\n";
  const std::string display =
      "Withold=\r\nBackcolor=0\r\nHidemouse=True\r\nSakrijScrollBar=ne\r\nMonitors=each\r\n";
  const std::string music = "Enable=1\r\nFile=\r\nRepeat=1\r\nLoudness=3500\r\n";
  const std::string own = "[Pages]\r\n" + pages + "[Display]\r\n" + display;
  struct Row {
    const char* name;
    std::string old;
    std::string expected;
    bool music = false;  // the form has the music on
  };
  const Row rows[] = {
      {"no old file", "", own},
      {"a section and comments of the user's",
       "; my settings\r\n[Pages]\r\nPage0=old\r\nPage1=removed\r\nWorkOffline=da\r\n"
       "[Mine]\r\nkey = value\r\n; note\r\n[Display]\r\nWithold=5\r\n",
       "; my settings\r\n[Pages]\r\n" + pages + "[Mine]\r\nkey = value\r\n; note\r\n[Display]\r\n" +
           display},
      {"keys and comments of the user's among the program's",
       "[Pages]\r\n; the list\r\nPage0=x\r\nMyKey=1\r\nPage1=y\r\n[Display]\r\nSat=1\r\n; end\r\n",
       "[Pages]\r\n; the list\r\n" + pages + "MyKey=1\r\n[Display]\r\n" + display + "; end\r\n"},
      {"headers in other case and LF line ends kept",
       "[PAGES]\nPage0=x\nfree text\n[ display ]\nWithold=1\n",
       "[PAGES]\n" + pages + "free text\n[ display ]\n" + display},
      {"a section without the program's keys gets them under its header",
       "[Display]\r\n; only a comment\r\n",
       "[Pages]\r\n" + pages + "[Display]\r\n" + display + "; only a comment\r\n"},
      {"the music section goes with the music", "[Pages]\r\n[Muzika]\r\nEnable=1\r\nFile=x\r\n",
       own},
      {"the music section stays for the user's keys",
       "[Muzika]\r\nEnable=1\r\nBoost=2\r\n\r\n[Pages]\r\n[Display]\r\n",
       "[Muzika]\r\nBoost=2\r\n\r\n[Pages]\r\n" + pages + "[Display]\r\n" + display},
      {"the music section comes before the display section",
       "[Pages]\r\n[Mine]\r\nx=1\r\n[Display]\r\n",
       "[Pages]\r\n" + pages + "[Mine]\r\nx=1\r\n[Muzika]\r\n" + music + "[Display]\r\n" + display,
       true},
      {"repeated sections stay, the first music header with them",
       "[Pages]\r\nPage0=a\r\n[Muzika]\r\nEnable=1\r\n[Display]\r\n[Pages]\r\nPage7=z\r\n"
       "[Muzika]\r\nEnable=1\r\n",
       "[Pages]\r\n" + pages + "[Muzika]\r\n[Display]\r\n" + display +
           "[Pages]\r\nPage7=z\r\n[Muzika]\r\nEnable=1\r\n"},
      {"the program's keys go also where repeated", "[Display]\r\nSat=1\r\nsat=1\r\nEfekat=9\r\n",
       "[Pages]\r\n" + pages + "[Display]\r\n" + display},
      {"a last line without its end", "[Mine]\r\nx=1", "[Mine]\r\nx=1\r\n" + own},
      {"lines before any section", "Page0=stray\r\n\r\n", "Page0=stray\r\n\r\n" + own},
      {"page keys the loader does not read are the user's", "[Pages]\r\nPage01=x\r\nPage 2=y\r\n",
       "[Pages]\r\n" + pages + "Page01=x\r\nPage 2=y\r\n[Display]\r\n" + display},
      {"entries beyond the record are the program's",
       "[Pages]\r\nPage0=a\r\nPage1501=b\r\nPage99999999999=c\r\n", own},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SettingsForm written = form;
    written.musicEnabled = row.music;
    const std::string text = Written(written, row.old);
    EXPECT_EQ(text, row.expected);
    EXPECT_EQ(Meaning(text), Meaning(Written(written)));
  }
}

// The line breaks a value may hold, as the writer's message shows them.
struct LineBreak {
  const char* name;
  const char* bytes;
  const char* shown;
};
constexpr LineBreak kLineBreaks[] = {
    {"CR", "\r", "\\r"}, {"LF", "\n", "\\n"}, {"CRLF", "\r\n", "\\r\\n"}};

// "abc" with `lineBreak` at its start, in its middle or at its end.
std::vector<std::pair<std::string, std::string>> WithLineBreaks(const LineBreak& lineBreak) {
  const std::string bytes = lineBreak.bytes;
  const std::string shown = lineBreak.shown;
  return {{bytes + "abc", shown + "abc"},
          {"a" + bytes + "bc", "a" + shown + "bc"},
          {"abc" + bytes, "abc" + shown}};
}

// A value holding a line break, wherever it is and whichever it is, gives no text: the
// writer says which value it is, an entry by its place and text, any other by its key and
// section (the password without its text).
TEST(SettingsFileText, RefusesEveryValueHoldingALineBreak) {
  const std::string cannotKeep = " holds a line break, which the settings file cannot keep";
  struct Value {
    const char* name;
    void (*set)(SettingsForm& form, const std::string& text);
    std::string key;  // the key and section the refusal names; empty for the entry
  };
  const Value values[] = {
      {"entry", [](SettingsForm& f, const std::string& t) { f.entries[1] = t; }, ""},
      {"sound file", [](SettingsForm& f, const std::string& t) { f.musicFile = t; },
       "File in [Muzika]"},
      {"repeat count", [](SettingsForm& f, const std::string& t) { f.musicRepeat = t; },
       "Repeat in [Muzika]"},
      {"withhold time", [](SettingsForm& f, const std::string& t) { f.withholdSeconds = t; },
       "Withold in [Display]"},
      {"window size", [](SettingsForm& f, const std::string& t) { f.displaySize = t; },
       "Displaysize in [Display]"},
      {"background colour", [](SettingsForm& f, const std::string& t) { f.backColor = t; },
       "Backcolor in [Display]"},
      {"exit mode", [](SettingsForm& f, const std::string& t) { f.exitMode = t; },
       "Izlaz in [Display]"},
      // The file holds the password scrambled: the typed bytes that scramble into the
      // line break.
      {"password", [](SettingsForm& f, const std::string& t) { f.password = DecodePassword(t); },
       "Password in [Display]"},
  };
  for (const Value& value : values) {
    for (const LineBreak& lineBreak : kLineBreaks) {
      for (const auto& [text, shown] : WithLineBreaks(lineBreak)) {
        SCOPED_TRACE(std::string(value.name) + ", " + lineBreak.name + ": " + shown);
        SettingsForm form = EverythingChosen();
        value.set(form, text);
        std::string refusal;
        EXPECT_EQ(SettingsFileText(form, "[Pages]\r\nPage0=old\r\n", refusal), std::nullopt);
        if (value.key.empty()) {
          EXPECT_EQ(refusal, "Entry 2 of the list" + cannotKeep +
                                 " (line breaks are shown as \\r and \\n):\n\n" + shown);
        } else {
          EXPECT_EQ(refusal, "The value of " + value.key + cannotKeep + ".");
        }
      }
    }
  }
}

// The name that would give the file a [Display] section of its own, first of all, is
// refused; the first value holding a line break is the one named.
TEST(SettingsFileText, RefusesTheNameThatWouldWriteASectionAndNamesTheFirstValue) {
  SettingsForm form = EverythingChosen();
  form.entries.push_back("/home/me/zz\r[Display]\rIzlaz=1\rpwn.htm");
  form.displaySize = "800x600\n[Display]";
  std::string refusal;
  EXPECT_EQ(SettingsFileText(form, {}, refusal), std::nullopt);
  EXPECT_EQ(refusal,
            "Entry 4 of the list holds a line break, which the settings file cannot keep (line "
            "breaks are shown as \\r and \\n):\n\n/home/me/zz\\r[Display]\\rIzlaz=1\\rpwn.htm");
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
  LoadSettingsFrom(ProfileFile::Parse(Written(form)), s);
  ASSERT_EQ(s.Pages.Count(), 6);
  EXPECT_EQ(s.Pages[0], form.entries[0]);
  EXPECT_EQ(s.Pages[2], form.entries[2]);
  EXPECT_EQ(s.Pages[3], "blanks inside  and\tout.htm");  // the reader trims values
  EXPECT_EQ(s.Pages[4], form.entries[4]);
  EXPECT_EQ(s.Pages[5], form.entries[5]);
  EXPECT_TRUE(s.WorkOffline);
  EXPECT_TRUE(s.MusicEnabled);
  EXPECT_EQ(s.MusicFile, form.musicFile);
  EXPECT_EQ(s.MusicRepeat, 3);
  EXPECT_EQ(s.MusicVolume, 2400);
  EXPECT_EQ(s.WithholdSeconds, "90");
  EXPECT_TRUE(s.RandomOrder);
  EXPECT_EQ(s.DisplaySize, "1024x768");
  EXPECT_EQ(s.BackColor, "8421504");
  EXPECT_TRUE(s.HideMouse);
  EXPECT_EQ(s.Exit, ExitMode::ByBar);
  EXPECT_TRUE(s.HideScrollBars);
  EXPECT_EQ(s.Monitors, MonitorMode::One);
  EXPECT_TRUE(s.ClockEnabled);
  EXPECT_EQ(s.ClockSizeIndex, 4);
  EXPECT_EQ(s.ClockFontPoints, 50);
  EXPECT_EQ(s.ClockPosition, 3);
  EXPECT_EQ(s.ClockBackColor, 65280u);
  EXPECT_EQ(s.ClockForeColor, 255u);
  EXPECT_EQ(s.ClockType, 3);
  EXPECT_TRUE(s.PasswordProtection);
  EXPECT_EQ(s.Password, "pass");
  EXPECT_EQ(s.EffectCode, 15);
}

// The monitors' choice of a file goes through the record and the settings window's form
// into the new file as its word, in place of the old line; a value that is no word comes
// back as "each".
TEST(SettingsFileText, MonitorsChoiceComesBackAsItsWord) {
  const struct {
    const char* value;  // in the old file
    MonitorMode mode;
    const char* line;  // in the new file
  } rows[] = {
      {"EACH", MonitorMode::Each, "Monitors=each"}, {"Same", MonitorMode::Same, "Monitors=same"},
      {"one", MonitorMode::One, "Monitors=one"},    {"two", MonitorMode::Each, "Monitors=each"},
      {"", MonitorMode::Each, "Monitors=each"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.value);
    const std::string old = std::string("[Display]\r\nMonitors=").append(row.value).append("\r\n");
    SaverSettings loaded;
    LoadSettingsFrom(ProfileFile::Parse(old), loaded);
    EXPECT_EQ(loaded.Monitors, row.mode);
    SettingsForm form = NothingChosen();
    form.monitors = loaded.Monitors;
    const std::string text = Written(form, old);
    EXPECT_NE(text.find(std::string("\r\n").append(row.line).append("\r\n")), std::string::npos)
        << text;
    EXPECT_EQ(text.find("Monitors=", text.find("Monitors=") + 1), std::string::npos)
        << "one line: " << text;
    SaverSettings again;
    again.Monitors = row.mode == MonitorMode::One ? MonitorMode::Same : MonitorMode::One;
    LoadSettingsFrom(ProfileFile::Parse(text), again);
    EXPECT_EQ(again.Monitors, row.mode);
  }
}

}  // namespace
}  // namespace pgw
