#include "launcher/xscreensaver_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace pgw {
namespace {

const std::string kSaver = "/opt/Pagewheel/Pagewheel.scr";

std::string ReadGolden(const std::string& name) {
  std::ifstream in(std::string(PGW_LAUNCHER_GOLDEN_DIR) + "/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Register(std::string_view file, const std::string& saver = kSaver) {
  std::string text;
  std::string error;
  EXPECT_TRUE(RegisterWithXScreenSaver(file, saver, text, error)) << error;
  return text;
}

// What XScreenSaver runs with the file: mode one, and the selected entry the saver's own.
void ExpectSaverChosen(const std::string& text, const std::string& saver) {
  EXPECT_EQ(XScreenSaverSetting(text, "mode"), "one");
  const std::optional<std::string> selected = XScreenSaverSetting(text, "selected");
  ASSERT_TRUE(selected);
  const std::optional<std::vector<XScreenSaverProgram>> programs = XScreenSaverPrograms(text);
  ASSERT_TRUE(programs);
  const std::size_t index = std::stoul(*selected);
  ASSERT_LT(index, programs->size());
  const XScreenSaverProgram& chosen = (*programs)[index];
  EXPECT_TRUE(chosen.enabled);
  EXPECT_EQ(chosen.visual, "");
  EXPECT_EQ(chosen.name, "Pagewheel");
  EXPECT_EQ(CommandProgram(chosen.command), saver);
  EXPECT_TRUE(chosen.command.ends_with(" -root")) << chosen.command;
  int saverEntries = 0;
  for (const XScreenSaverProgram& program : *programs) saverEntries += program.name == "Pagewheel";
  EXPECT_EQ(saverEntries, 1);
}

// Each file of golden/ registered with the saver gives its .out file; "missing" stands
// for no file at all.
class Golden : public testing::TestWithParam<const char*> {};

TEST_P(Golden, RegisteringGivesTheExpectedFile) {
  const std::string name = GetParam();
  const std::string in = name == "missing" ? "" : ReadGolden(name + ".in");
  const std::string expected = ReadGolden(name + ".out");
  const std::string out = Register(in);
  EXPECT_EQ(out, expected);
  ExpectSaverChosen(out, kSaver);
  EXPECT_EQ(Register(out), out) << "registering twice changed the file";
}

INSTANTIATE_TEST_SUITE_P(XScreenSaverFile, Golden,
                         testing::Values("missing", "empty", "typical", "no_programs",
                                         "listed_old_path", "listed_by_path", "odd_continuations",
                                         "crlf", "no_final_newline", "open_at_end"),
                         [](const auto& info) { return std::string(info.param); });

// Every line but the changed ones stays: the typical file gains one line in its list and
// changes its mode and selection, nothing else.
TEST(XScreenSaverFile, KeepsEveryOtherLine) {
  const std::string in = ReadGolden("typical.in");
  const std::string out = Register(in);
  std::vector<std::string> before;
  std::vector<std::string> after;
  for (auto [text, lines] : {std::pair{&in, &before}, std::pair{&out, &after}}) {
    std::size_t start = 0;
    for (std::size_t end; (end = text->find('\n', start)) != std::string::npos; start = end + 1) {
      lines->push_back(text->substr(start, end - start + 1));
    }
  }
  ASSERT_EQ(after.size(), before.size() + 1);
  int changed = 0;
  for (std::size_t i = 0, j = 0; i < before.size(); ++i, ++j) {
    if (after[j].find("Pagewheel") != std::string::npos) ++j;
    if (before[i] != after[j]) {
      ++changed;
      EXPECT_TRUE(before[i].starts_with("mode:") || before[i].starts_with("selected:"))
          << before[i];
    }
  }
  EXPECT_EQ(changed, 2);
}

// The list's entries counted as XScreenSaver counts them: disabled ones and those with a
// visual count, blank parts do not, a continued entry is one.
TEST(XScreenSaverFile, CountsEntriesAsXScreenSaverDoes) {
  struct Row {
    const char* file;
    std::vector<std::string> commands;
  };
  const Row rows[] = {
      {"programs: a -root \\n b -root", {"a -root", "b -root"}},
      {"programs:\\\n  - GL: a -root \\n\\\n -\tb \\n\\\n\n", {"a -root", "b"}},
      {"programs: \\n\\n \\n\\t a \\n\\\n\\n\\\n", {"a"}},
      {"programs: a \\\n   -long \\n b\n", {"a    -long", "b"}},
      {"programs: a \\n\\ \nb: c\n", {"a"}},             // a blank after the backslash ends it
      {"programs: a \\n\\\r\nb \\n\\\n\n", {"a"}},       // so does a carriage return
      {"Programs: a\nprograms: b \\n c\n", {"b", "c"}},  // the last one wins
      {"programs : a\n", {}},                            // not the programs key
      {"# programs: a\nprograms: \"x\" b \\n \"y\" c", {"b", "c"}},
  };
  for (const Row& row : rows) {
    const auto programs = XScreenSaverPrograms(row.file);
    std::vector<std::string> commands;
    if (programs) {
      for (const auto& program : *programs) commands.push_back(program.command);
    }
    EXPECT_EQ(commands, row.commands) << row.file;
  }
}

TEST(XScreenSaverFile, ReadsAnEntrysParts) {
  const auto programs =
      XScreenSaverPrograms("programs: -  GL:  \"Big Name\"  'a b' -root \\n color: x");
  ASSERT_TRUE(programs);
  ASSERT_EQ(programs->size(), 2u);
  EXPECT_FALSE((*programs)[0].enabled);
  EXPECT_EQ((*programs)[0].visual, "GL");
  EXPECT_EQ((*programs)[0].name, "Big Name");
  EXPECT_EQ((*programs)[0].command, "'a b' -root");
  EXPECT_TRUE((*programs)[1].enabled);
  EXPECT_EQ((*programs)[1].visual, "color");
  EXPECT_EQ((*programs)[1].command, "x");
}

// Every path comes back whole from the registered file: as it is where /bin/sh takes it
// so, quoted for /bin/sh (and escaped for the file) where it must be.
TEST(XScreenSaverFile, WritesAnyPath) {
  struct Row {
    std::string path;
    std::string entry;
  };
  const Row rows[] = {
      {"/opt/Pagewheel/Pagewheel.scr", "\"Pagewheel\" /opt/Pagewheel/Pagewheel.scr -root"},
      {"/home/ana/.local/lib/pagewheel-6.0+1/Pagewheel.scr",
       "\"Pagewheel\" /home/ana/.local/lib/pagewheel-6.0+1/Pagewheel.scr -root"},
      {"/home/a b/My  Savers/Pagewheel.scr",
       "\"Pagewheel\" '/home/a b/My  Savers/Pagewheel.scr' -root"},
      {"/home/o'brien/Pagewheel.scr", "\"Pagewheel\" '/home/o'\\\\''brien/Pagewheel.scr' -root"},
      {"/home/jürgen/Bildschirmschoner/Pagewheel.scr",
       "\"Pagewheel\" /home/jürgen/Bildschirmschoner/Pagewheel.scr -root"},
      {"/srv/a=b/Pagewheel.scr", "\"Pagewheel\" '/srv/a=b/Pagewheel.scr' -root"},
      {"/srv/~x/Pagewheel.scr", "\"Pagewheel\" '/srv/~x/Pagewheel.scr' -root"},
      {"/tmp/back\\slash \"and\" $HOME `x`/Pagewheel.scr",
       "\"Pagewheel\" '/tmp/back\\\\slash \"and\" $HOME `x`/Pagewheel.scr' -root"},
      {"/tmp/tab\there/Pagewheel.scr", "\"Pagewheel\" '/tmp/tab\there/Pagewheel.scr' -root"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(XScreenSaverEntry(row.path), row.entry);
    for (const char* file : {"", "programs: \\\n\tmaze -root \\n\\\n\n", "mode: one\r\n"}) {
      const std::string out = Register(file, row.path);
      ExpectSaverChosen(out, row.path);
      EXPECT_EQ(Register(out, row.path), out) << row.path;
    }
  }
}

TEST(XScreenSaverFile, RefusesAPathWithALineBreak) {
  std::string text = "unchanged";
  std::string error;
  EXPECT_FALSE(RegisterWithXScreenSaver("", "/tmp/a\nb/Pagewheel.scr", text, error));
  EXPECT_EQ(error, "the path of the saver contains a line break");
  EXPECT_EQ(text, "unchanged");
}

// XScreenSaver's settings window lists a display mode as installed when the command's
// text up to its first blank names a file: so it does for the saver wherever /bin/sh
// needs no quoting.
TEST(XScreenSaverFile, SettingsWindowFindsTheSaverInstalled) {
  for (const std::string path : {"/opt/Pagewheel/Pagewheel.scr", "/usr/lib/pagewheel/Pagewheel.scr",
                                 "/home/jürgen/.local/lib/pagewheel/Pagewheel.scr"}) {
    const std::optional<std::vector<XScreenSaverProgram>> programs =
        XScreenSaverPrograms(Register("", path));
    ASSERT_TRUE(programs && programs->size() == 1);
    const std::string& command = (*programs)[0].command;
    EXPECT_EQ(command.substr(0, command.find(' ')), path);
  }
}

// XScreenSaver's lock turned on or off: an existing lock setting gives way or stays, a
// missing one comes at the end, in the file's own line ends; nothing else changes.
TEST(XScreenSaverFile, SetsTheLock) {
  struct Row {
    std::string file;
    bool on;
    std::string locked;
  };
  const Row rows[] = {
      {"", true, "lock:\t\tTrue\n"},
      {"mode:\t\tone\n", true, "mode:\t\tone\nlock:\t\tTrue\n"},
      {"mode:\t\tone\r\nlock:\t\tFalse\r\ntimeout: 0:10:00\r\n", true,
       "mode:\t\tone\r\nlock:\t\tTrue\r\ntimeout: 0:10:00\r\n"},
      {"lock: true\n", true, "lock: true\n"},
      {"lock:\n", true, "lock:\tTrue\n"},
      {"programs: \\\n\tmaze -root \\n\\\n", true,
       "programs: \\\n\tmaze -root \\n\\\n\nlock:\t\tTrue\n"},
      {"lock:\t\tTrue\nmode: one\n", false, "lock:\t\tFalse\nmode: one\n"},
      {"lock: FALSE\n", false, "lock: FALSE\n"},
      {"", false, "lock:\t\tFalse\n"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(SetXScreenSaverLock(row.file, row.on), row.locked) << row.file;
  }
}

// Whether XScreenSaver shows the saver: its one mode, with the saver's entry chosen.
TEST(XScreenSaverFile, KnowsWhetherItShowsTheSaver) {
  const std::string programs =
      "programs: \\\n\tmaze -root \\n\\\n\t\"Pagewheel\" /opt/p/Pagewheel.scr -root \\n\\\n"
      "-\t'/x y/Pagewheel.scr' -root \\n\\\n\n";
  struct Row {
    std::string settings;
    bool shows;
  };
  const Row rows[] = {
      {"mode: one\nselected: 1\n", true},     {"mode: One\nselected: 1\n", true},
      {"mode: random\nselected: 1\n", false}, {"mode: one\nselected: 0\n", false},
      {"mode: one\nselected: 2\n", false},  // the entry is switched off
      {"mode: one\nselected: 3\n", false},  // no such entry
      {"mode: one\nselected: x\n", false},    {"mode: one\n", false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(XScreenSaverShowsSaver(row.settings + programs), row.shows) << row.settings;
  }
  EXPECT_FALSE(XScreenSaverShowsSaver(""));
}

// A second registration from another folder takes over the entry and leaves no second one.
TEST(XScreenSaverFile, MovesTheEntryToANewFolder) {
  const std::string first = Register(ReadGolden("typical.in"), "/old/Pagewheel.scr");
  const std::string second = Register(first, "/new place/Pagewheel.scr");
  ExpectSaverChosen(second, "/new place/Pagewheel.scr");
  // "/new place" is six bytes longer than "/old", and its blank takes two quotes.
  EXPECT_EQ(second.size(), first.size() + 8);
  EXPECT_EQ(second.find("/old/"), std::string::npos);
}

TEST(XScreenSaverFile, ReadsShellQuoting) {
  EXPECT_EQ(CommandProgram("  'a b'\"c\\\"d\"e\\ f -root"), "a bc\"de f");
  EXPECT_EQ(CommandProgram("'it'\\''s' x"), "it's");
  EXPECT_EQ(CommandProgram("plain -root"), "plain");
}

}  // namespace
}  // namespace pgw
