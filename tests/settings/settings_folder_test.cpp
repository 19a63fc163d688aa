// Where the settings file lives: beside a copy of one's own, in each user's configuration
// folder for an install the user may not write; and the folder made by the first save.
#include "saver/settings/settings_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/support/forked_work.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_variable.h"

namespace pgw {
namespace {

namespace fs = std::filesystem;

TEST(SettingsFolder, BesideTheProgramsOnlyInAFolderOfTheUsersOwn) {
  struct Row {
    const char* appFolder;
    bool writable;
    const char* settingsFolder;
  };
  const Row rows[] = {
      {"/home/ann/pagewheel", true, "/home/ann/pagewheel"},
      {"/home/ann/.local/lib/pagewheel", true, "/home/ann/.local/lib/pagewheel"},
      {"/home/ann/pagewheel", false, "/home/ann/.config/pagewheel"},
      {"/opt/pagewheel", false, "/home/ann/.config/pagewheel"},
      {"/usr/lib/pagewheel", false, "/home/ann/.config/pagewheel"},
      // Root may write the system's folders, but a package's files are no settings' place.
      {"/usr/lib/pagewheel", true, "/home/ann/.config/pagewheel"},
      {"/usr/local/lib/pagewheel", true, "/home/ann/.config/pagewheel"},
      {"/usr", true, "/home/ann/.config/pagewheel"},
      {"/usrlocal/pagewheel", true, "/usrlocal/pagewheel"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(SettingsFolder(row.appFolder, row.writable, "/home/ann/.config"), row.settingsFolder)
        << row.appFolder << (row.writable ? " (writable)" : "");
  }
}

// The configuration folder of the freedesktop rules: XDG_CONFIG_HOME where it is an
// absolute path, ~/.config where it is unset, empty or relative.
TEST(SettingsFolder, InTheUsersConfigurationFolderOfTheFreedesktopRules) {
  const test::TestVariable home("HOME"), configHome("XDG_CONFIG_HOME");
  home.Set("/home/ann");
  const std::pair<const char*, const char*> rows[] = {
      {"/home/ann/my config", "/home/ann/my config/pagewheel"},
      {nullptr, "/home/ann/.config/pagewheel"},
      {"", "/home/ann/.config/pagewheel"},
      {"relative/config", "/home/ann/.config/pagewheel"},
  };
  for (const auto& [value, folder] : rows) {
    configHome.Set(value);
    EXPECT_EQ(SettingsFolder("/usr/lib/pagewheel"), folder) << (value ? value : "(unset)");
  }
}

// Whether the user may write the programs' folder is asked of the system, for the user
// running the program: root may write any folder, so the read-only one is tried as
// "nobody".
TEST(SettingsFolder, AFolderTheUserMayNotWriteGivesTheirOwn) {
  test::TempFolder folder;
  const test::TestVariable home("HOME"), configHome("XDG_CONFIG_HOME");
  home.Set("/home/ann");
  configHome.Set(nullptr);
  EXPECT_EQ(SettingsFolder(folder.path()), folder.path());
  fs::permissions(folder.path(), fs::perms::owner_all | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read |
                                     fs::perms::others_exec);
  const std::string programs = folder.File("programs");
  ASSERT_TRUE(fs::create_directory(programs));
  ::chmod(programs.c_str(), 0555);
  EXPECT_EQ(
      test::InForkedChild([&] { return SettingsFolder(programs); }, {.withoutPrivileges = true}),
      "/home/ann/.config/pagewheel");
}

TEST(MakeSettingsFolder, MakesTheMissingFoldersForTheirOwnerAlone) {
  test::TempFolder folder;
  const std::string settings = folder.File("home/.config/pagewheel");
  ASSERT_TRUE(fs::create_directory(folder.File("home")));
  std::string error;
  ASSERT_TRUE(MakeSettingsFolder(settings, error)) << error;
  EXPECT_EQ(test::ModeOf(folder.File("home/.config")), 0700u);
  EXPECT_EQ(test::ModeOf(settings), 0700u);
  // A folder that is there is left as it is.
  ::chmod(settings.c_str(), 0755);
  ASSERT_TRUE(MakeSettingsFolder(settings, error)) << error;
  EXPECT_EQ(test::ModeOf(settings), 0755u);
}

TEST(MakeSettingsFolder, AFolderThatCannotBeMadeIsNamedWithTheReason) {
  test::TempFolder folder;
  ::chmod(folder.path().c_str(), 0755);
  // A file where a folder should be.
  folder.Write("config", "not a folder");
  std::string error;
  EXPECT_FALSE(MakeSettingsFolder(folder.File("config/pagewheel"), error));
  EXPECT_EQ(error, folder.File("config") + ": Not a directory");
  EXPECT_EQ(folder.Read("config"), "not a folder");
  // A home folder the user may not write.
  const std::string home = folder.File("home");
  ASSERT_TRUE(fs::create_directory(home));
  ::chmod(home.c_str(), 0555);
  EXPECT_EQ(test::InForkedChild(
                [&] {
                  std::string reason;
                  return MakeSettingsFolder(home + "/.config/pagewheel", reason) ? "made" : reason;
                },
                {.withoutPrivileges = true}),
            home + "/.config: Permission denied");
  EXPECT_FALSE(fs::exists(home + "/.config"));
}

}  // namespace
}  // namespace pgw
