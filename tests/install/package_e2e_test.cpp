// The Debian package as its users meet it: extracted into a root of its own (as dpkg puts
// it into /usr, owned by root), its settings window run by two users, each with a home of
// their own. Each user's first save makes their own settings in ~/.config/pagewheel, for
// them alone, and the show then shows their own list; nothing is written beside the
// programs. A user whose home cannot be written is told, and nothing is made.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/settings_window_on_screen.h"
#include "tests/support/temp_folder.h"

namespace pgw {
namespace {

namespace fs = std::filesystem;

// A user of the machine: their home, and the command prefix that runs a program as them.
struct User {
  fs::path home;
  std::vector<std::string> as;
};

class PackagedInstall : public test::SettingsWindowOnScreen {
 protected:
  void SetUp() override {
    SettingsWindowOnScreen::SetUp();
    for (const char* program : {"dpkg-deb", "setpriv"}) {
      ASSERT_TRUE(test::OnPath(program)) << program << " is missing: run tools/deps.sh";
    }
    ASSERT_TRUE(fs::exists(PGW_PACKAGE_FILE)) << "build the package first: " PGW_PACKAGE_FILE;
    // Every user passes through the test's folder to the package and the pages.
    fs::permissions(folder.path(), fs::perms::owner_all | fs::perms::group_read |
                                       fs::perms::group_exec | fs::perms::others_read |
                                       fs::perms::others_exec);
    ASSERT_EQ(test::RunToEnd({"dpkg-deb", "-x", PGW_PACKAGE_FILE, root.string()}), 0);
    ASSERT_TRUE(fs::exists(programs / "Pagewheel.scr"));
    // Root writes any folder: the users are others. A user who is no root has the
    // programs' folder made read-only instead, as a packaged install is to them.
    if (::geteuid() != 0) {
      ASSERT_EQ(test::RunToEnd({"chmod", "-R", "a-w", programs.string()}), 0);
    }
  }

  void TearDown() override {
    if (window) window->Terminate();
    if (::geteuid() != 0) test::RunToEnd({"chmod", "-R", "u+w", root.string()});
  }

  // A new user with a home of their own (root's, where `ownHome` is false) and their own
  // runtime folder.
  User NewUser(int uid, const std::string& name, bool ownHome = true) {
    const fs::path home = fs::path(folder.path()) / name;
    const fs::path runtime = fs::path(folder.path()) / (name + "-runtime");
    fs::create_directory(home);
    fs::create_directory(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    User user{home, {}};
    if (::geteuid() == 0) {
      const std::string ids = std::to_string(uid) + ":" + std::to_string(uid);
      test::RunToEnd({"chown", ids, runtime.string()});
      if (ownHome) test::RunToEnd({"chown", ids, home.string()});
      user.as = {"setpriv", "--reuid=" + std::to_string(uid), "--regid=" + std::to_string(uid),
                 "--clear-groups"};
    } else if (!ownHome) {
      fs::permissions(home, fs::perms::owner_read | fs::perms::owner_exec);
    }
    user.as.insert(user.as.end(), {"env", "-i", "HOME=" + home.string(),
                                   "DISPLAY=" + std::string(getenv("DISPLAY")),
                                   "PATH=/usr/bin:/bin", "XDG_RUNTIME_DIR=" + runtime.string()});
    return user;
  }

  std::vector<std::string> Run(const User& user, const std::string& mode,
                               const fs::path& program = "usr/lib/pagewheel/Pagewheel.scr") {
    std::vector<std::string> command = user.as;
    command.insert(command.end(), {(root / program).string(), mode});
    return command;
  }

  test::TempFolder folder;
  const fs::path root = fs::path(folder.path()) / "root";
  const fs::path programs = root / "usr/lib/pagewheel";
};

TEST_F(PackagedInstall, EachUserSavesTheirOwnListAndTheShowShowsIt) {
  struct Row {
    int uid;
    const char* name;
    test::Rgb colour;
  };
  const Row rows[] = {{4242, "ann", test::kRed}, {4243, "bob", test::kGreen}};
  std::vector<User> users;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const User& user = users.emplace_back(NewUser(row.uid, row.name));
    const std::string page =
        folder.Write(std::string(row.name) + " page.htm", test::ColourPage(row.colour));
    // A first start, as the launcher makes it: the list starts empty.
    Open(Run(user, "/first"));
    AddTyped(page);
    Click(test::kSaveItem);
    ASSERT_EQ(window->WaitForExit(), 0) << "Save changes should end the program";
    const fs::path settings = user.home / ".config/pagewheel/pgwh.ini";
    ASSERT_TRUE(fs::exists(settings));
    EXPECT_NE(test::ReadFile(settings).find("[Pages]\r\nPage0=" + page + "\r\n"), std::string::npos)
        << test::ReadFile(settings);
    EXPECT_EQ(test::ModeOf(settings), 0600u);
    EXPECT_EQ(test::ModeOf(user.home / ".config"), 0700u);
    EXPECT_EQ(test::ModeOf(user.home / ".config/pagewheel"), 0700u);
    EXPECT_TRUE(fs::exists(user.home / ".config/pagewheel/empty.htm"));
  }
  EXPECT_FALSE(fs::exists(programs / "pgwh.ini"));
  EXPECT_FALSE(fs::exists(programs / "empty.htm"));

  // Each user's show shows their own list: started as the program, and as MATE's and
  // Xfce's savers start it, through their link.
  for (std::size_t i = 0; i < users.size(); ++i) {
    for (const char* program :
         {"usr/lib/pagewheel/Pagewheel.scr", "usr/libexec/xscreensaver/pagewheel"}) {
      SCOPED_TRACE(std::string(rows[i].name) + ", " + program);
      window.emplace(Run(users[i], "/S", program));
      EXPECT_TRUE(test::WaitFor([&] { return pixels.Centre() == rows[i].colour; }))
          << "the show never showed the user's entry";
      window->Terminate();
    }
    // Both ways the web engine keeps one store for the show, named after the program.
    EXPECT_TRUE(fs::exists(users[i].home / ".local/share/Pagewheel.scr"));
    EXPECT_FALSE(fs::exists(users[i].home / ".local/share/pagewheel"));
  }
}

TEST_F(PackagedInstall, AHomeThatCannotBeWrittenIsToldAndNothingIsMade) {
  const User user = NewUser(4244, "cara", false);
  const std::string page = folder.Write("page.htm", test::ColourPage(test::kRed));
  Open(Run(user, "/first"));
  AddTyped(page);
  Click(test::kSaveItem);
  EXPECT_TRUE(test::WaitFor([&] { return windows.HasWindowTitled("Error..."); }))
      << "the save should say why it failed";
  EXPECT_TRUE(window->Running()) << "the window stays open with the list";
  EXPECT_FALSE(fs::exists(user.home / ".config"));
  EXPECT_FALSE(fs::exists(programs / "pgwh.ini"));
}

}  // namespace
}  // namespace pgw
