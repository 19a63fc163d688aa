/*
 * Tests the first-run defaults, the loading of settings at start, and the helpers that find the
 * application folder and the files in it. FirstRunDefaults is checked directly on a settings
 * object. LoadStartupSettings is checked through temporary folders, and it takes the program
 * folder, which holds the sample pages, apart from the settings folder, which holds pgwh.ini. The
 * rule these tests pin down is that a file without Page0 counts as a first run and gets the
 * samples and the reset display values, while a file that has Page0 is taken as it is.
 */
#include "saver/startup/first_run.h"

#include <gtest/gtest.h>

#include "saver/settings/app_files.h"
#include "tests/support/case_name.h"
#include "tests/support/temp_folder.h"

namespace pgw {
namespace {

// The samples overwrite entries 0 and 1 under the given folder's htmlpgw, entry 2 stays, so the
// count is 3. Scroll bars, display size, withhold time and order are reset, but the back colour is
// not touched.
TEST(FirstRun, PutsTheSamplePagesAndLeavesTheRest) {
  SaverSettings s;
  s.Pages[1] = "old";
  s.Pages[2] = "kept";
  s.RandomOrder = true;
  s.DisplaySize = "640x480";
  s.BackColor = "255";
  FirstRunDefaults(s, "/opt/pagewheel");
  EXPECT_EQ(s.Pages[0], "/opt/pagewheel/htmlpgw/1.htm");
  EXPECT_EQ(s.Pages[1], "/opt/pagewheel/htmlpgw/2.htm");
  EXPECT_EQ(s.Pages[2], "kept");
  EXPECT_EQ(s.Pages.Count(), 3);
  EXPECT_TRUE(s.HideScrollBars);
  EXPECT_EQ(s.DisplaySize, "Full");
  EXPECT_EQ(s.WithholdSeconds, "10");
  EXPECT_FALSE(s.RandomOrder);
  EXPECT_EQ(s.BackColor, "255");
}

// With no pgwh.ini, the settings path still points into the settings folder, and the two samples
// come from the program folder.
TEST(FirstRun, NoSettingsFileGivesTheSamplePages) {
  test::TempFolder folder;
  SaverSettings s;
  LoadStartupSettings(s, folder.path(), folder.path());
  EXPECT_EQ(s.SettingsPath, folder.path() + "/pgwh.ini");
  EXPECT_EQ(s.Pages[0], folder.path() + "/htmlpgw/1.htm");
  EXPECT_EQ(s.Pages[1], folder.path() + "/htmlpgw/2.htm");
  EXPECT_EQ(s.Pages.Count(), 2);
  EXPECT_EQ(s.WithholdSeconds, "10");
  EXPECT_TRUE(s.HideMouse);
  EXPECT_EQ(s.Exit, ExitMode::OnMove);
}

// Page0 is missing, so the file's Page1 gives way to the second sample while its Page2 survives.
// Withold=30, Random=Da, Displaysize and SakrijScrollBar=ne are overridden by the first-run
// values, but Backcolor=255 is kept.
TEST(FirstRun, FileWithoutFirstEntryGetsTheFirstRunValues) {
  test::TempFolder folder;
  folder.Write("pgwh.ini",
               "[Pages]\r\nPage1=/x/b.htm\r\nPage2=/x/c.htm\r\n[Display]\r\nWithold=30\r\n"
               "Random=Da\r\nDisplaysize=640x480\r\nSakrijScrollBar=ne\r\nBackcolor=255\r\n");
  SaverSettings s;
  LoadStartupSettings(s, folder.path(), folder.path());
  EXPECT_EQ(s.Pages[1], folder.path() + "/htmlpgw/2.htm");
  EXPECT_EQ(s.Pages[2], "/x/c.htm");
  EXPECT_EQ(s.Pages.Count(), 3) << "the samples and the file's third entry";
  EXPECT_EQ(s.WithholdSeconds, "10");
  EXPECT_FALSE(s.RandomOrder);
  EXPECT_EQ(s.DisplaySize, "Full");
  EXPECT_TRUE(s.HideScrollBars);
  EXPECT_EQ(s.BackColor, "255");
}

// Page0 is present, so no first-run value applies: Page1 stays empty and the file's withhold time
// of 30 is kept.
TEST(FirstRun, FileWithFirstEntryIsLeftAsItIs) {
  test::TempFolder folder;
  folder.Write("pgwh.ini", "[Pages]\r\nPage0=/x/a.htm\r\n[Display]\r\nWithold=30\r\n");
  SaverSettings s;
  LoadStartupSettings(s, folder.path(), folder.path());
  EXPECT_EQ(s.Pages[0], "/x/a.htm");
  EXPECT_EQ(s.Pages[1], "");
  EXPECT_EQ(s.WithholdSeconds, "30");
}

// A packaged install: the user's own settings file, the sample pages from beside the
// programs.
TEST(FirstRun, SettingsFromTheirFolderAndSamplePagesFromThePrograms) {
  // First call: neither folder has a file, so the samples come from the program folder. Second
  // call: both folders hold a pgwh.ini, and only the settings folder's file is read.
  test::TempFolder programs, settingsFolder;
  SaverSettings s;
  LoadStartupSettings(s, programs.path(), settingsFolder.path());
  EXPECT_EQ(s.SettingsPath, settingsFolder.path() + "/pgwh.ini");
  EXPECT_EQ(s.Pages[0], programs.path() + "/htmlpgw/1.htm");
  settingsFolder.Write("pgwh.ini", "[Pages]\r\nPage0=/x/mine.htm\r\n");
  programs.Write("pgwh.ini", "[Pages]\r\nPage0=/x/not mine.htm\r\n");
  LoadStartupSettings(s, programs.path(), settingsFolder.path());
  EXPECT_EQ(s.Pages[0], "/x/mine.htm");
}

TEST(FirstRun, ApplicationFolderBytesAreKept) {
  test::TempFolder folder;
  // The name holds bytes that are not valid UTF-8. The paths built from it must come back byte for
  // byte.
  std::string odd = folder.File("caf\xe9 \xff");
  ASSERT_TRUE(std::filesystem::create_directory(odd));
  SaverSettings s;
  LoadStartupSettings(s, odd, odd);
  EXPECT_EQ(s.SettingsPath, odd + "/pgwh.ini");
  EXPECT_EQ(s.Pages[0], odd + "/htmlpgw/1.htm");
}

struct FolderCase {
  const char* program;
  const char* folder;
};

// Prints only the program path, so a failing row shows its input.
void PrintTo(const FolderCase& c, std::ostream* os) {
  *os << c.program;
}

class FolderOfTable : public testing::TestWithParam<FolderCase> {};

TEST_P(FolderOfTable, DropsTheNameAndTheSeparator) {
  // FolderOf drops the last separator and the name after it. A file directly in the root keeps "/"
  // as its folder rather than an empty string.
  EXPECT_EQ(FolderOf(GetParam().program), GetParam().folder);
}

INSTANTIATE_TEST_SUITE_P(AppFiles, FolderOfTable,
                         testing::Values(FolderCase{"/opt/pw/Pagewheel.scr", "/opt/pw"},
                                         FolderCase{"/Pagewheel.scr", "/"},
                                         FolderCase{"/my pages/\xff/Pagewheel.scr",
                                                    "/my pages/\xff"}),
                         [](const testing::TestParamInfo<FolderCase>& info) {
                           return test::CaseName(info.index, info.param.folder);
                         });

TEST(AppFiles, FilesOfTheRootFolderHaveOneSeparator) {
  // The root folder must not produce a doubled separator.
  EXPECT_EQ(AppFile("/", "pgwh.ini"), "/pgwh.ini");
  EXPECT_EQ(AppFile("/opt/pw", "pgwh.ini"), "/opt/pw/pgwh.ini");
}

// The working directory is moved elsewhere while ApplicationFolder is asked and is restored before
// the check. The answer therefore has to come from the running program's own path in
// /proc/self/exe and not from the current directory.
TEST(AppFiles, ApplicationFolderIsTheTestProgramsFolderWhereverItRuns) {
  test::TempFolder elsewhere;
  const auto before = std::filesystem::current_path();
  std::filesystem::current_path(elsewhere.path());
  const std::string folder = ApplicationFolder();
  std::filesystem::current_path(before);
  EXPECT_EQ(folder, std::filesystem::read_symlink("/proc/self/exe").parent_path().string());
}

// An empty file still counts as existing. An empty path and a path beneath a regular file do not.
TEST(AppFiles, FileExists) {
  test::TempFolder folder;
  EXPECT_TRUE(FileExists(folder.Write("a.mp3", "x")));
  EXPECT_TRUE(FileExists(folder.Write("empty.mp3", "")));
  EXPECT_FALSE(FileExists(folder.File("missing.mp3")));
  EXPECT_FALSE(FileExists(""));
  EXPECT_FALSE(FileExists(folder.File("a.mp3/inside")));
}

}  // namespace
}  // namespace pgw
