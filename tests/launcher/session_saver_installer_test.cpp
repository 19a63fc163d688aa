// "Set as default screen saver" for MATE's and Xfce's screen savers, and the choice of
// the saver to register with, on fakes for the desktop.
#include "launcher/session_saver_installer.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "launcher/desktop_saver_installer.h"
#include "launcher/session_saver.h"
#include "tests/support/forked_work.h"
#include "tests/support/settings_text.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_variable.h"

namespace pgw {
namespace {

namespace fs = std::filesystem;

const std::string kEntry = "[Desktop Entry]\nName=Pagewheel\n";

// The installer with fakes: the commands it runs (each answers per `failing`), the
// messages it shows and the programs it starts, in a home of the test's own with the
// saver, its link, a user's data folder and a system's.
struct FakeSession : ProgramStarter {
  void Start(const std::string& program, const std::vector<std::string>& arguments) override {
    started.emplace_back(program, arguments);
  }

  FakeSession() {
    fs::create_directories(home.File("saver folder"));
    home.Write("saver folder/Pagewheel.scr", "");
    fs::create_symlink(saver, link);
  }

  SessionSaverInstaller Installer(const SessionSaver& saver) {
    return SessionSaverInstaller(
        saver, {link, {userData, systemData}, "pagewheel.desktop", kEntry},
        {[this](const std::string& text, const std::string&, std::function<void()> closed) {
           messages.push_back(text);
           if (closed) openMessages.push_back(std::move(closed));
         },
         [](const std::string& name) -> std::optional<std::string> { return "/usr/bin/" + name; },
         [this](const std::vector<std::string>& command, std::string& error) {
           ran.push_back(command);
           if (command[0] != failing) return true;
           error = command[0] + ": no such key";
           return false;
         },
         [this](std::string_view name) {
           busAsked.emplace_back(name);
           return busAsked.size() < 3;  // gone at the third look
         }},
        *this);
  }

  std::string UserEntry() const {
    return userData + "/applications/screensavers/pagewheel.desktop";
  }

  test::TempFolder home;
  const std::string saver = home.File("saver folder/Pagewheel.scr");
  const std::string link = home.File("pagewheel");
  const std::string userData = home.File("user data");
  const std::string systemData = home.File("system data");
  std::string failing;
  std::vector<std::string> messages;
  std::vector<std::function<void()>> openMessages;  // what follows their closing
  std::vector<std::vector<std::string>> ran;
  std::vector<std::string> busAsked;
  std::vector<std::pair<std::string, std::vector<std::string>>> started;
};

// MATE's saver: its entry written for the user, Pagewheel chosen as its one saver,
// started when idle, then its settings program opened; registering again writes the same.
TEST(SessionSaverInstaller, MakesPagewheelMatesOneSaver) {
  FakeSession session;
  fs::create_directories(session.userData + "/applications");
  for (int time = 0; time < 2; ++time) {
    session.ran.clear();
    session.started.clear();
    session.Installer(MateSaver()).Install(session.saver);
    EXPECT_TRUE(session.messages.empty());
    std::ifstream in(session.UserEntry());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), kEntry);
    const std::vector<std::vector<std::string>> expected = {
        {"gsettings", "set", "org.mate.screensaver", "mode", "single"},
        {"gsettings", "set", "org.mate.screensaver", "themes", "['screensavers-pagewheel']"},
        {"gsettings", "set", "org.mate.screensaver", "idle-activation-enabled", "true"},
        {"mate-screensaver-command", "--exit"}};
    EXPECT_EQ(session.ran, expected);
    ASSERT_EQ(session.started.size(), 2u);
    EXPECT_EQ(session.started[0].first, "mate-screensaver");
    EXPECT_EQ(session.started[1].first, "/usr/bin/mate-screensaver-preferences");
  }
}

// The themes a saver runs, as its settings tools print them: Pagewheel's theme is named
// whole, not as a part of another name.
TEST(SessionSaver, ThemesAreReadAsTheToolsPrintThem) {
  struct Row {
    const char* printed;
    bool lists;
  };
  const Row rows[] = {
      {"['screensavers-pagewheel']\n", true},
      {"['screensavers-gnomelogo-floaters', 'screensavers-pagewheel']\n", true},
      {"Value is an array with 1 items:\n\nscreensavers-pagewheel\n", true},
      {"['screensavers-pagewheel-old']\n", false},
      {"['my-screensavers-pagewheel']\n", false},
      {"@as []\n", false},
      {"", false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(ListsTheme(row.printed, SaverTheme("pagewheel.desktop")), row.lists) << row.printed;
  }
}

// A running saver reads its entries as it starts and its theme as the setting changes:
// an entry it has not read by then leaves it blanking the screen. Wherever the entry is
// (written for the user, in a folder made just now, or installed in a data folder), the
// saver is ended once the settings are made, and started again once its name has left
// the bus, so that its next activation runs Pagewheel. An entry that an install put in a
// data folder is the one the saver lists: the user gets no copy of their own.
TEST(SessionSaverInstaller, RestartsTheRunningSaverSoThatItRunsPagewheelNext) {
  struct Row {
    const char* name;
    std::function<void(FakeSession&)> arrange;
  };
  const Row rows[] = {
      {"no folder of entries", [](FakeSession&) {}},
      {"no data folder at all", [](FakeSession& s) { fs::remove_all(s.userData); }},
      {"a folder of entries",
       [](FakeSession& s) { fs::create_directories(s.userData + "/applications"); }},
      {"an entry installed",
       [](FakeSession& s) {
         fs::create_directories(s.systemData + "/applications/screensavers");
         s.home.Write("system data/applications/screensavers/pagewheel.desktop", "installed");
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FakeSession session;
    row.arrange(session);
    session.Installer(XfceSaver()).Install(session.saver);
    EXPECT_TRUE(session.messages.empty());
    EXPECT_EQ(fs::exists(session.UserEntry()), std::string(row.name) != "an entry installed");
    const std::vector<std::string> exit = {"xfce4-screensaver-command", "--exit"};
    EXPECT_EQ(session.ran.back(), exit) << "the settings come first, so the new saver reads them";
    EXPECT_EQ(session.busAsked.size(), 3u);
    std::vector<std::string> started;
    for (const auto& [program, arguments] : session.started) started.push_back(program);
    EXPECT_EQ(started, (std::vector<std::string>{"xfce4-screensaver",
                                                 "/usr/bin/xfce4-screensaver-preferences"}));
  }
}

// The saver runs its themes only from its own folders: without the link there, or with
// the link to another Pagewheel.scr, the user is told the one command that makes it, with
// the saver's path quoted for the shell, and nothing is changed.
TEST(SessionSaverInstaller, WithoutTheLinkSaysHowToMakeIt) {
  struct Row {
    const char* name;
    std::function<void(FakeSession&)> arrange;
  };
  const Row rows[] = {
      {"no link", [](FakeSession& s) { fs::remove(s.link); }},
      {"a link to another saver",
       [](FakeSession& s) {
         fs::remove(s.link);
         fs::create_symlink(s.home.Write("other.scr", ""), s.link);
       }},
      {"a dangling link",
       [](FakeSession& s) {
         fs::remove(s.link);
         fs::create_symlink(s.home.File("gone.scr"), s.link);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FakeSession session;
    row.arrange(session);
    session.Installer(MateSaver()).Install(session.saver);
    ASSERT_EQ(session.messages.size(), 1u);
    const std::string& message = session.messages[0];
    EXPECT_EQ(message.rfind("MATE's screen saver runs screen savers only from its own folders.", 0),
              0u)
        << message;
    EXPECT_NE(message.find("sudo ln -sfn '" + session.saver + "' " + session.link),
              std::string::npos)
        << message;
    EXPECT_TRUE(session.ran.empty());
    EXPECT_TRUE(session.started.empty());
    EXPECT_FALSE(fs::exists(session.UserEntry()));
  }
}

// With Pagewheel's password protection on, the saver's own lock is turned on and the user
// told that the login password unlocks; with it off, the user's lock setting stays theirs.
TEST(SessionSaverInstaller, PasswordProtectionTurnsTheSaversLockOn) {
  const std::string scrambled = test::Scrambled("secret");
  struct Row {
    const SessionSaver* saver;
    bool protection;
    std::vector<std::string> lockSettings;
  };
  const Row rows[] = {
      {&MateSaver(), true, {"lock-enabled"}},
      {&MateSaver(), false, {}},
      {&XfceSaver(), true, {"/lock/enabled", "/lock/saver-activation/enabled"}},
      {&XfceSaver(), false, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.saver->name) + (row.protection ? ", protected" : ""));
    FakeSession session;
    session.home.Write("saver folder/pgwh.ini", std::string("[Display]\r\nProtection=") +
                                                    (row.protection ? "true" : "false") +
                                                    "\r\nPassword=" + scrambled + "\r\n");
    SessionSaverInstaller installer = session.Installer(*row.saver);
    installer.Install(session.saver);
    std::vector<std::string> lockSettings;
    for (const std::vector<std::string>& command : session.ran) {
      for (const std::string& word : command) {
        if (word.find("lock") != std::string::npos) lockSettings.push_back(word);
      }
    }
    EXPECT_EQ(lockSettings, row.lockSettings);
    ASSERT_EQ(session.messages.size(), row.protection ? 1u : 0u);
    const std::string preferences = "/usr/bin/" + std::string(row.saver->preferences);
    if (row.protection) {
      EXPECT_NE(session.messages[0].find(
                    "Under XScreenSaver (or MATE's saver) your login password unlocks the screen"),
                std::string::npos);
      // The saver's settings open once the user has read it, not over it.
      EXPECT_EQ(session.started.back().first, std::string(row.saver->daemon));
      ASSERT_EQ(session.openMessages.size(), 1u);
      session.openMessages[0]();
    }
    EXPECT_EQ(session.started.back().first, preferences);
  }
}

// A packaged install: the saver's folder is not the user's to write, so the password
// protection that turns the saver's lock on is read from the user's own settings, not from
// a file beside the programs. Root may write any folder: the user is "nobody" here.
TEST(SessionSaverInstaller, APackagedSaverLocksByTheUsersOwnSettings) {
  FakeSession session;
  const test::TestVariable configHome("XDG_CONFIG_HOME");
  configHome.Set(session.home.File("config").c_str());
  fs::create_directories(session.home.File("config/pagewheel"));
  session.home.Write("config/pagewheel/pgwh.ini", "[Display]\r\nProtection=true\r\nPassword=" +
                                                      test::Scrambled("secret") + "\r\n");
  session.home.Write("saver folder/pgwh.ini", "[Display]\r\nProtection=false\r\n");
  // The package's entry for the savers, which the user needs no copy of.
  fs::create_directories(session.systemData + "/applications/screensavers");
  session.home.Write("system data/applications/screensavers/pagewheel.desktop", kEntry);
  fs::permissions(session.home.path(),
                  fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(session.home.File("saver folder"), fs::perms::owner_read | fs::perms::owner_exec |
                                                         fs::perms::others_read |
                                                         fs::perms::others_exec);
  const std::string lockSettings = test::InForkedChild(
      [&] {
        session.Installer(MateSaver()).Install(session.saver);
        std::string said;
        for (const std::vector<std::string>& command : session.ran) {
          if (command.size() > 3 && command[3].find("lock") != std::string::npos)
            said += command[3];
        }
        return said.empty() ? "no lock; messages: " + std::to_string(session.messages.size())
                            : said;
      },
      {.withoutPrivileges = true});
  EXPECT_EQ(lockSettings, "lock-enabled");
}

// A settings tool that fails stops the registration with its own words, and the saver's
// settings program stays closed; an entry that cannot be written stops it before any
// setting changes.
TEST(SessionSaverInstaller, FailuresAreSaidAndStop) {
  FakeSession failingTool;
  failingTool.failing = "gsettings";
  failingTool.Installer(MateSaver()).Install(failingTool.saver);
  ASSERT_EQ(failingTool.messages.size(), 1u);
  EXPECT_EQ(failingTool.messages[0],
            "Pagewheel could not be set as the screen saver.\n\ngsettings: no such key");
  EXPECT_EQ(failingTool.ran.size(), 1u);
  EXPECT_TRUE(failingTool.started.empty());

  // A file where the user's data folder should be: no folder can be made there, not even
  // by root.
  FakeSession blocked;
  blocked.home.Write("user data", "");
  blocked.Installer(MateSaver()).Install(blocked.saver);
  ASSERT_EQ(blocked.messages.size(), 1u);
  EXPECT_EQ(blocked.messages[0].rfind(
                "Pagewheel could not be set as the screen saver.\n\n" + blocked.userData, 0),
            0u)
      << blocked.messages[0];
  EXPECT_TRUE(blocked.ran.empty());
}

// Which saver the registration goes to.
TEST(DesktopSaverInstaller, RegistersWithTheSaverThatRuns) {
  struct Recording : SaverInstaller {
    void Install(const std::string& saverPath) override { paths.push_back(saverPath); }
    std::vector<std::string> paths;
  };
  struct Row {
    const char* name;
    bool xscreensaverRuns;
    std::vector<std::string> held;
    const char* chosen;
  };
  const Row rows[] = {
      {"XScreenSaver", true, {}, "xscreensaver"},
      {"XScreenSaver beside MATE's", true, {"org.mate.ScreenSaver"}, "xscreensaver"},
      {"MATE's", false, {"org.mate.ScreenSaver"}, "mate"},
      {"Xfce's", false, {"org.xfce.ScreenSaver"}, "xfce"},
      {"MATE's before Xfce's", false, {"org.xfce.ScreenSaver", "org.mate.ScreenSaver"}, "mate"},
      {"another name on the bus", false, {"org.freedesktop.ScreenSaver"}, "xscreensaver"},
      {"none", false, {}, "xscreensaver"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::map<std::string, Recording> installers;
    DesktopSaverInstaller installer(
        {[&row] { return row.xscreensaverRuns; },
         [&row](std::string_view name) {
           return std::find(row.held.begin(), row.held.end(), name) != row.held.end();
         }},
        {installers["xscreensaver"], installers["mate"], installers["xfce"]});
    installer.Install("/opt/Pagewheel.scr");
    for (const auto& [name, recording] : installers) {
      EXPECT_EQ(recording.paths.size(), name == row.chosen ? 1u : 0u) << name;
    }
  }
}

}  // namespace
}  // namespace pgw
