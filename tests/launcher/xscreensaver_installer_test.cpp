#include "launcher/xscreensaver_installer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "launcher/xscreensaver_file.h"
#include "launcher/xscreensaver_file_edit.h"
#include "tests/support/settings_text.h"
#include "tests/support/temp_folder.h"

namespace pgw {
namespace {

const std::string kSaver = "/opt/Pagewheel/Pagewheel.scr";
const std::string kTypical = "mode:\t\trandom\nselected:\t1\nprograms: \\\n\tmaze -root \\n\\\n\n";

// The installer with fakes: the programs "found on PATH", whether the daemon runs, the
// user's answer to a question, and a record of the messages, questions and programs
// started.
struct FakeDesktop : ProgramStarter {
  void Start(const std::string& program, const std::vector<std::string>& arguments) override {
    started.emplace_back(program, arguments);
  }

  std::vector<std::string> installed;  // names found, under /usr/bin
  bool daemonRuns = true;
  bool answersYes = true;
  std::vector<std::pair<std::string, std::string>> messages;  // text, title
  std::vector<std::function<void()>> openMessages;            // what follows their closing
  std::vector<std::string> questions;
  std::vector<std::pair<std::string, std::vector<std::string>>> started;

  // The installer for the settings file `file`; the autostart entry goes to `autostart`,
  // a link to the saver to `link`.
  XScreenSaverInstaller Installer(const std::string& file, const std::string& autostart = "",
                                  const std::string& link = "") {
    return XScreenSaverInstaller(
        {file, autostart, link},
        XScreenSaverInstaller::Desktop{
            [this](const std::string& text, const std::string& title,
                   std::function<void()> closed) {
              messages.emplace_back(text, title);
              if (closed) openMessages.push_back(std::move(closed));
            },
            [this](const std::string& text, const std::string&, std::function<void(bool)> answer) {
              questions.push_back(text);
              answer(answersYes);
            },
            [this](const std::string& name) -> std::optional<std::string> {
              for (const std::string& found : installed) {
                if (found == name) return "/usr/bin/" + name;
              }
              return std::nullopt;
            },
            [this] { return daemonRuns; }},
        *this);
  }
};

TEST(XScreenSaverInstaller, WithoutXScreenSaverSaysHowToInstallIt) {
  test::TempFolder home;
  FakeDesktop desktop;
  desktop.installed = {"xscreensaver-settings"};  // the settings program alone is not enough
  desktop.Installer(home.File(".xscreensaver")).Install(kSaver);
  ASSERT_EQ(desktop.messages.size(), 1u);
  EXPECT_NE(desktop.messages[0].first.find("sudo apt install xscreensaver"), std::string::npos);
  EXPECT_NE(desktop.messages[0].first.find("\"Set as default screen saver\" again"),
            std::string::npos);
  EXPECT_EQ(desktop.messages[0].second, "Set as default screen saver");
  EXPECT_TRUE(desktop.started.empty());
  EXPECT_FALSE(std::filesystem::exists(home.File(".xscreensaver")));
}

// With XScreenSaver the file is edited and its settings program opened: the new name where
// there is one, the old name on older systems; no message.
TEST(XScreenSaverInstaller, RegistersAndOpensTheSettings) {
  struct Row {
    std::vector<std::string> installed;
    std::optional<std::string> opened;
  };
  const Row rows[] = {
      {{"xscreensaver", "xscreensaver-settings", "xscreensaver-demo"},
       "/usr/bin/xscreensaver-settings"},
      {{"xscreensaver", "xscreensaver-demo"}, "/usr/bin/xscreensaver-demo"},
      {{"xscreensaver"}, std::nullopt},
  };
  for (const Row& row : rows) {
    test::TempFolder home;
    const std::string file = home.Write(".xscreensaver", kTypical);
    FakeDesktop desktop;
    desktop.installed = row.installed;
    desktop.Installer(file).Install(kSaver);
    EXPECT_TRUE(desktop.messages.empty());
    std::string expected;
    std::string error;
    ASSERT_TRUE(RegisterWithXScreenSaver(kTypical, kSaver, expected, error));
    EXPECT_EQ(home.Read(".xscreensaver"), expected);
    if (row.opened) {
      ASSERT_EQ(desktop.started.size(), 1u);
      EXPECT_EQ(desktop.started[0].first, *row.opened);
      EXPECT_TRUE(desktop.started[0].second.empty());
    } else {
      EXPECT_TRUE(desktop.started.empty());
    }
  }
}

// Where XScreenSaver's daemon does not run, no screen saver ever starts: with the user's
// yes it starts now and, through an autostart entry, at every login; an entry the user
// has already stays as it is. With a no, nothing starts. The settings program opens
// either way.
TEST(XScreenSaverInstaller, StartsTheDaemonNowAndAtLoginWhenTheUserAgrees) {
  const std::string entry =
      "[Desktop Entry]\nType=Application\nName=XScreenSaver\n"
      "Comment=Starts the screen saver when the computer is idle\n"
      "Exec=xscreensaver -no-splash\nTryExec=xscreensaver\nNoDisplay=true\n";
  struct Row {
    const char* name;
    bool yes;
    std::optional<std::string> ownEntry;  // an autostart entry the user has already
    bool starts;
    std::optional<std::string> entryAfter;
  };
  const Row rows[] = {
      {"yes", true, std::nullopt, true, entry},
      {"no", false, std::nullopt, false, std::nullopt},
      {"yes, with an entry of the user's", true, "[Desktop Entry]\nHidden=true\n", true,
       "[Desktop Entry]\nHidden=true\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    test::TempFolder home;
    const std::string autostart = home.File("config/autostart/xscreensaver.desktop");
    if (row.ownEntry) {
      std::filesystem::create_directories(home.File("config/autostart"));
      home.Write("config/autostart/xscreensaver.desktop", *row.ownEntry);
    }
    FakeDesktop desktop;
    desktop.installed = {"xscreensaver", "xscreensaver-settings"};
    desktop.daemonRuns = false;
    desktop.answersYes = row.yes;
    desktop.Installer(home.File(".xscreensaver"), autostart).Install(kSaver);
    ASSERT_EQ(desktop.questions.size(), 1u);
    EXPECT_EQ(desktop.questions[0],
              "XScreenSaver is not running, so no screen saver starts when the computer is "
              "idle.\n\nStart XScreenSaver now, and at every login?");
    std::vector<std::pair<std::string, std::vector<std::string>>> expected;
    if (row.starts) expected.push_back({"xscreensaver", {"-no-splash"}});
    expected.push_back({"/usr/bin/xscreensaver-settings", {}});
    EXPECT_EQ(desktop.started, expected);
    if (row.entryAfter) {
      EXPECT_EQ(home.Read("config/autostart/xscreensaver.desktop"), *row.entryAfter);
    } else {
      EXPECT_FALSE(std::filesystem::exists(autostart));
    }
    EXPECT_TRUE(desktop.messages.empty());
  }
}

// A daemon that runs already is neither asked about nor started twice.
TEST(XScreenSaverInstaller, ARunningDaemonIsNotStartedAgain) {
  test::TempFolder home;
  FakeDesktop desktop;
  desktop.installed = {"xscreensaver", "xscreensaver-settings"};
  desktop.Installer(home.File(".xscreensaver"), home.File("autostart/xscreensaver.desktop"))
      .Install(kSaver);
  EXPECT_TRUE(desktop.questions.empty());
  EXPECT_EQ(desktop.started.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(home.File("autostart")));
}

// An autostart folder that cannot be made: XScreenSaver runs now, and the user is told
// that it will not start at login.
TEST(XScreenSaverInstaller, AnAutostartFolderThatCannotBeMadeIsReported) {
  test::TempFolder home;
  home.Write("config", "a file where the folder should be");
  FakeDesktop desktop;
  desktop.installed = {"xscreensaver", "xscreensaver-settings"};
  desktop.daemonRuns = false;
  desktop.Installer(home.File(".xscreensaver"), home.File("config/autostart/xscreensaver.desktop"))
      .Install(kSaver);
  EXPECT_EQ(desktop.started.size(), 2u);
  ASSERT_EQ(desktop.messages.size(), 1u);
  EXPECT_TRUE(desktop.messages[0].first.starts_with(
      "XScreenSaver runs now, but it could not be set to start at every login.\n\n" +
      home.File("config/autostart")))
      << desktop.messages[0].first;
}

// A saver in a folder whose path needs quoting is registered through a link in the user's
// data folder, so that XScreenSaver's settings window finds it installed; a second
// registration from elsewhere renews the link. Where the link's own path would need
// quoting, the saver's path is written quoted.
TEST(XScreenSaverInstaller, ASaverInAFolderWithBlanksIsRegisteredThroughALink) {
  test::TempFolder home;
  std::filesystem::create_directories(home.File("my savers"));
  const std::string saver = home.File("my savers/Pagewheel.scr");
  const std::string link = home.File("share/pagewheel/Pagewheel.scr");
  FakeDesktop desktop;
  desktop.installed = {"xscreensaver"};
  desktop.Installer(home.File(".xscreensaver"), "", link).Install(saver);
  EXPECT_EQ(std::filesystem::read_symlink(link), saver);
  std::optional<std::vector<XScreenSaverProgram>> programs =
      XScreenSaverPrograms(home.Read(".xscreensaver"));
  ASSERT_TRUE(programs && programs->size() == 1);
  EXPECT_EQ((*programs)[0].command, link + " -root");

  std::filesystem::create_directories(home.File("other place"));
  const std::string moved = home.File("other place/Pagewheel.scr");
  desktop.Installer(home.File(".xscreensaver"), "", link).Install(moved);
  EXPECT_EQ(std::filesystem::read_symlink(link), moved);
  EXPECT_FALSE(std::filesystem::exists(link + ".new"));
  EXPECT_EQ(XScreenSaverPrograms(home.Read(".xscreensaver"))->size(), 1u);

  const std::string quotedLink = home.File("a b/Pagewheel.scr");
  desktop.Installer(home.File(".xscreensaver"), "", quotedLink).Install(saver);
  EXPECT_FALSE(std::filesystem::exists(quotedLink));
  programs = XScreenSaverPrograms(home.Read(".xscreensaver"));
  ASSERT_TRUE(programs && programs->size() == 1);
  EXPECT_EQ(CommandProgram((*programs)[0].command), saver);
}

// A saver whose password protection is on never asks for its password under XScreenSaver:
// the registration turns XScreenSaver's lock on and says that the login password unlocks
// the screen. Protection that is off, or on without a password, leaves the lock as it was.
TEST(XScreenSaverInstaller, PasswordProtectionTurnsXScreenSaversLockOn) {
  const std::string scrambled = test::Scrambled("secret");
  struct Row {
    std::string display;
    bool locks;
  };
  const Row rows[] = {
      {"Protection=true\r\nPassword=" + scrambled + "\r\n", true},
      {"Protection=false\r\nPassword=" + scrambled + "\r\n", false},
      {"Protection=true\r\n", false},
      {"", false},
  };
  for (const Row& row : rows) {
    test::TempFolder home;
    const std::string saver = home.File("Pagewheel.scr");
    home.Write("pgwh.ini", "[Display]\r\n" + row.display);
    const std::string file = home.Write(".xscreensaver", kTypical + "lock:\t\tFalse\n");
    FakeDesktop desktop;
    desktop.installed = {"xscreensaver", "xscreensaver-settings"};
    XScreenSaverInstaller installer = desktop.Installer(file);
    installer.Install(saver);
    EXPECT_EQ(XScreenSaverSetting(home.Read(".xscreensaver"), "lock"), row.locks ? "True" : "False")
        << row.display;
    ASSERT_EQ(desktop.messages.size(), row.locks ? 1u : 0u) << row.display;
    if (row.locks) {
      EXPECT_NE(desktop.messages[0].first.find(
                    "Under XScreenSaver (or MATE's saver) your login password unlocks the screen"),
                std::string::npos);
      // The settings program opens once the user has read it, not over it.
      EXPECT_TRUE(desktop.started.empty());
      ASSERT_EQ(desktop.openMessages.size(), 1u);
      desktop.openMessages[0]();
    }
    EXPECT_EQ(desktop.started.size(), 1u) << "the settings program opens all the same";
  }
}

TEST(XScreenSaverInstaller, AReadOnlyFileIsRefusedAndKept) {
  test::TempFolder home;
  const std::string file = home.Write(".xscreensaver", kTypical);
  ::chmod(file.c_str(), 0444);
  FakeDesktop desktop;
  desktop.installed = {"xscreensaver", "xscreensaver-settings"};
  desktop.Installer(file).Install(kSaver);
  ASSERT_EQ(desktop.messages.size(), 1u);
  EXPECT_EQ(desktop.messages[0].first, "Pagewheel could not be set as the screen saver.\n\n" +
                                           file + ": the file is read-only");
  EXPECT_TRUE(desktop.started.empty());
  EXPECT_EQ(home.Read(".xscreensaver"), kTypical);
}

// Writing the file: created where missing, written through a symbolic link, not written at
// all when it already says the same, and every failure names the file (or its folder, where
// that is the cause) and the reason.
TEST(RegisterInXScreenSaverFile, WritesTheFile) {
  test::TempFolder home;
  std::string error;
  std::string expected;
  ASSERT_TRUE(RegisterWithXScreenSaver("", kSaver, expected, error));
  ASSERT_TRUE(RegisterInXScreenSaverFile(home.File(".xscreensaver"), kSaver, false, error))
      << error;
  EXPECT_EQ(home.Read(".xscreensaver"), expected);

  // Already registered: a read-only file that needs no change is fine, and stays untouched.
  const std::string file = home.File(".xscreensaver");
  ::chmod(file.c_str(), 0444);
  EXPECT_TRUE(RegisterInXScreenSaverFile(file, kSaver, false, error)) << error;
  EXPECT_EQ(home.Read(".xscreensaver"), expected);
}

TEST(RegisterInXScreenSaverFile, WritesThroughASymbolicLink) {
  test::TempFolder home;
  const std::string target = home.Write("dotfiles-xscreensaver", kTypical);
  std::filesystem::create_symlink(target, home.File(".xscreensaver"));
  std::string error;
  ASSERT_TRUE(RegisterInXScreenSaverFile(home.File(".xscreensaver"), kSaver, false, error))
      << error;
  EXPECT_TRUE(std::filesystem::is_symlink(home.File(".xscreensaver")));
  std::string expected;
  ASSERT_TRUE(RegisterWithXScreenSaver(kTypical, kSaver, expected, error));
  EXPECT_EQ(home.Read("dotfiles-xscreensaver"), expected);
}

TEST(RegisterInXScreenSaverFile, FailuresNameTheFileAndTheReason) {
  struct Row {
    const char* name;
    std::function<std::string(test::TempFolder&)> prepare;  // gives the file to register in
    std::string saver;
    std::string reason;
  };
  const Row rows[] = {
      {"read-only",
       [](test::TempFolder& f) {
         const std::string path = f.Write(".xscreensaver", kTypical);
         ::chmod(path.c_str(), 0444);
         return path;
       },
       kSaver, ": the file is read-only"},
      {"unreadable",
       [](test::TempFolder& f) {
         const std::string path = f.Write(".xscreensaver", kTypical);
         ::chmod(path.c_str(), 0200);
         return path;
       },
       kSaver, ": Permission denied"},
      {"a folder",
       [](test::TempFolder& f) {
         std::filesystem::create_directory(f.File(".xscreensaver"));
         return f.File(".xscreensaver");
       },
       kSaver, ": not a regular file (a folder, a device or a named pipe)"},
      {"home folder gone", [](test::TempFolder& f) { return f.File("gone/.xscreensaver"); }, kSaver,
       ", the folder of .xscreensaver: No such file or directory"},
      {"dangling link",
       [](test::TempFolder& f) {
         std::filesystem::create_symlink(f.File("nowhere"), f.File(".xscreensaver"));
         return f.File(".xscreensaver");
       },
       kSaver, ": No such file or directory"},
      {"line break in the saver's path",
       [](test::TempFolder& f) { return f.Write(".xscreensaver", kTypical); },
       "/tmp/a\nb/Pagewheel.scr", ": the path of the saver contains a line break"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    test::TempFolder home;
    const std::string file = row.prepare(home);
    if (::geteuid() == 0 && std::string(row.name) == "unreadable") continue;  // root reads all
    std::string before;
    if (std::filesystem::is_regular_file(file)) before = home.Read(".xscreensaver");
    std::string error;
    EXPECT_FALSE(RegisterInXScreenSaverFile(file, row.saver, false, error));
    EXPECT_TRUE(error.ends_with(row.reason)) << error;
    // The file, its folder where that is the cause, or the saver.
    const std::string named = row.saver != kSaver                           ? row.saver
                              : std::string(row.name) == "home folder gone" ? home.File("gone")
                                                                            : file;
    EXPECT_TRUE(error.starts_with(named)) << error;
    if (std::filesystem::is_regular_file(file)) {
      EXPECT_EQ(home.Read(".xscreensaver"), before);
    }
  }
}

// The settings window's save keeps XScreenSaver's lock in step with the password
// protection, but only while XScreenSaver shows Pagewheel; any other file stays byte for
// byte, and a missing one stays missing.
TEST(KeepXScreenSaverLockInStep, FollowsTheProtectionWhileXScreenSaverShowsTheSaver) {
  std::string registered;
  std::string error;
  ASSERT_TRUE(RegisterWithXScreenSaver(kTypical, kSaver, registered, error));
  test::TempFolder home;
  const std::string file = home.Write(".xscreensaver", registered);
  ASSERT_TRUE(KeepXScreenSaverLockInStep(file, true, error)) << error;
  EXPECT_EQ(home.Read(".xscreensaver"), registered + "lock:\t\tTrue\n");
  ASSERT_TRUE(KeepXScreenSaverLockInStep(file, false, error)) << error;
  EXPECT_EQ(home.Read(".xscreensaver"), registered + "lock:\t\tFalse\n");

  home.Write(".xscreensaver", kTypical);  // maze is shown
  ASSERT_TRUE(KeepXScreenSaverLockInStep(file, true, error)) << error;
  EXPECT_EQ(home.Read(".xscreensaver"), kTypical);

  const std::string missing = home.File("none/.xscreensaver");
  ASSERT_TRUE(KeepXScreenSaverLockInStep(missing, true, error)) << error;
  EXPECT_FALSE(std::filesystem::exists(missing));
}

}  // namespace
}  // namespace pgw
