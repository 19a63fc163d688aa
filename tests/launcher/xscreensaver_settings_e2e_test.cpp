// XScreenSaver's settings window, Debian's own xscreensaver-settings, reading the
// registration the launcher writes, on an X display and a session bus of the test's own.
// The window is read through the accessibility tree, as a screen reader reads it: the
// saver's row in the list and the description under the preview.
//
// The window greys out a row whose command's first word, its text up to the first blank,
// names no file (and shows "Not Installed" in place of its preview). The grey is a
// foreground colour in the row's markup, which the row's text attributes carry as
// "fg-color"; a row the window finds installed has none.
//
// It takes a description from /usr/share/xscreensaver/config and nowhere else: the file
// named after the command's first word, from its last "/" on, lowercased, with ".xml"
// added; pagewheel.scr.xml for Pagewheel.scr. The test puts the project's
// pagewheel.scr.xml in that folder, as `cmake --install build --prefix /usr` does, for the
// window alone: in a mount namespace of its own, the machine's folder staying as it is.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "launcher/xscreensaver_file.h"
#include "launcher/xscreensaver_file_edit.h"
#include "launcher/xscreensaver_installer.h"
#include "tests/support/case_name.h"
#include "tests/support/child_process.h"
#include "tests/support/private_display.h"
#include "tests/support/processes.h"
#include "tests/support/saver_copy.h"
#include "tests/support/settings_text.h"
#include "tests/support/temp_folder.h"

#include <X11/Xlib.h>

namespace pgw {
namespace {

namespace fs = std::filesystem;

// As root, the window runs as a user id of the test's own, as a desktop user runs it
// (XScreenSaver runs no display modes as root, and the window's preview runs one). The
// session bus wants a name for that id: the window's mount namespace adds it to
// /etc/passwd.
constexpr int kUser = 4242;

constexpr std::string_view kSaverName = "Pagewheel";
constexpr std::string_view kNoDescription = "No description available.";
constexpr const char* kConfigFolder = "/usr/share/xscreensaver/config";

// Prints what the settings window shows of the display mode named argv[1]: a line
// "cell<TAB>colour" for each of its rows in the list (colour is the row's "fg-color"
// attribute, empty where it has none), and a line "description<TAB>text" for each label
// that describes the preview in the frame titled with its name (its description, then
// its author; the window titles the frame "NAME (YEAR)" where the description has a
// year). Line breaks and runs of blanks in a text come out as one blank. It waits, at
// most argv[2] seconds, until the row is there and the description is filled in.
constexpr std::string_view kTreeReader = R"(import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib

name = sys.argv[1]
deadline = time.monotonic() + float(sys.argv[2])


def nodes(node):
    yield node
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from nodes(child)


def describes(node):
    return node.get_role() == Atspi.Role.LABEL and any(
        relation.get_relation_type() == Atspi.RelationType.LABEL_FOR
        for relation in node.get_relation_set())


def titled(node):
    title = node.get_name() or ""
    return title == name or title.startswith(name + " (")


def snapshot():
    lines = []
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is None or app.get_name() != "xscreensaver-settings":
            continue
        # What the window changed since the last look is read afresh.
        app.clear_cache()
        for node in nodes(app):
            role = node.get_role()
            if role == Atspi.Role.TABLE_CELL and node.get_name() == name:
                attributes = Atspi.Text.get_attribute_run(node, 0, False)[0]
                lines.append("cell\t" + attributes.get("fg-color", ""))
            elif role == Atspi.Role.PANEL and titled(node):
                for label in filter(describes, nodes(node)):
                    lines.append("description\t" + " ".join(label.get_name().split()))
    return lines


while True:
    try:
        lines = snapshot()
    except GLib.Error:
        # A part of the window went away while it was read.
        lines = []
    ready = any(line.startswith("cell\t") for line in lines) and any(
        line.startswith("description\t") and line != "description\t" for line in lines)
    if ready or time.monotonic() > deadline:
        break
    time.sleep(0.1)
print("\n".join(lines))
)";

// Mounts the folder $1 on the folder $2 and, where $3 is not empty, the file $3 on
// /etc/passwd, then runs the rest of the arguments. It runs in a mount namespace of its
// own, so the mounts are seen by nothing else.
constexpr std::string_view kMountAndRun =
    "set -e\n"
    "mount --bind \"$1\" \"$2\"\n"
    "[ -z \"$3\" ] || mount --bind \"$3\" /etc/passwd\n"
    "shift 3\n"
    "exec \"$@\"\n";

// Within the session bus: the settings window, its messages to $1, while the reader $2
// looks for the display mode $3 for at most $4 seconds; then the window is closed.
constexpr std::string_view kSession =
    "xscreensaver-settings --debug >\"$1\" 2>&1 &\n"
    "settings=$!\n"
    "/usr/bin/python3 \"$2\" \"$3\" \"$4\"\n"
    "status=$?\n"
    "kill \"$settings\"\n"
    "exit \"$status\"\n";

void WriteFile(const fs::path& file, std::string_view bytes) {
  std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

// Whether `command` runs and ends with exit code 0; its output is left out.
bool Succeeds(std::vector<std::string> command) {
  command.insert(command.begin(), {"sh", "-c", "exec \"$@\" >/dev/null 2>&1", "sh"});
  return test::RunToEnd(command) == 0;
}

// `text` with its line breaks and runs of blanks as one blank, and none at either end.
std::string OneLine(std::string_view text) {
  std::istringstream words{std::string(text)};
  std::string line;
  for (std::string word; words >> word;) line += (line.empty() ? "" : " ") + word;
  return line;
}

// The description of a description file of XScreenSaver's as its settings window shows
// it under the preview: its first paragraph, and its last line (its author and year).
struct Description {
  std::string firstParagraph;
  std::string lastLine;
};

std::string WithoutEntities(std::string text) {
  const std::pair<std::string_view, std::string_view> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
  for (const auto& [entity, character] : entities) {
    for (std::size_t at = text.find(entity); at != std::string::npos;
         at = text.find(entity, at + character.size())) {
      text.replace(at, entity.size(), character);
    }
  }
  return text;
}

std::optional<Description> DescriptionOf(const std::string& xml) {
  const std::string open = "<_description>";
  const std::size_t begin = xml.find(open);
  const std::size_t end = xml.find("</_description>");
  if (begin == std::string::npos || end == std::string::npos || end < begin) return std::nullopt;
  std::string text = WithoutEntities(xml.substr(begin + open.size(), end - begin - open.size()));
  text.erase(0, text.find_first_not_of(" \t\n"));
  text.erase(text.find_last_not_of(" \t\n") + 1);
  const std::size_t lastBreak = text.rfind('\n');
  return Description{OneLine(text.substr(0, text.find("\n\n"))),
                     OneLine(lastBreak == std::string::npos ? "" : text.substr(lastBreak + 1))};
}

// What the settings window showed of the saver.
struct Snapshot {
  std::vector<std::string> rowColours;    // one for each row named Pagewheel
  std::vector<std::string> descriptions;  // the description, then the author
};

Snapshot ParseSnapshot(const std::string& text) {
  Snapshot snapshot;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    const std::string kind = line.substr(0, tab);
    if (kind == "cell") snapshot.rowColours.push_back(line.substr(tab + 1));
    if (kind == "description") snapshot.descriptions.push_back(line.substr(tab + 1));
  }
  return snapshot;
}

// One way the saver may be registered, and how the settings window must list it.
struct Registration {
  const char* name;
  const char* saverFolder;  // Pagewheel.scr's folder in the home
  const char* dataFolder;   // XDG_DATA_HOME in the home, or null for ~/.local/share
  bool installed;           // listed as installed, with Pagewheel's description
};

void PrintTo(const Registration& registration, std::ostream* out) {
  *out << registration.name;
}

class XScreenSaverSettingsWindow : public testing::TestWithParam<Registration> {
 protected:
  void SetUp() override {
    const std::pair<std::vector<std::string>, const char*> needs[] = {
        {{"sh", "-c", "command -v Xvfb"}, "xvfb"},
        {{"sh", "-c", "command -v xscreensaver-settings"}, "xscreensaver"},
        {{"test", "-d", kConfigFolder}, "xscreensaver-data"},
        {{"sh", "-c", "command -v unshare && command -v setpriv"}, "util-linux"},
        {{"sh", "-c", "command -v dbus-run-session"}, "dbus-daemon"},
        {{"test", "-x", "/usr/libexec/at-spi-bus-launcher"}, "at-spi2-core"},
        {{"/usr/bin/python3", "-c", "import gi; gi.require_version('Atspi', '2.0')"},
         "python3-gi and gir1.2-atspi-2.0"},
    };
    for (const auto& [check, packages] : needs) {
      ASSERT_TRUE(Succeeds(check)) << "Debian's " << packages << " is missing: run tools/deps.sh";
    }
    // The window's helpers outlive it when it is ended: they become this test's children,
    // so that TearDown finds and ends every one of them.
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    xvfb.emplace();
    ASSERT_FALSE(xvfb->name().empty()) << "Xvfb did not start";
    // A connection of the test's own keeps the display up between the window's helpers:
    // Xvfb resets when its last client leaves, and refuses connections while it does.
    display = XOpenDisplay(xvfb->name().c_str());
    ASSERT_NE(display, nullptr) << "no connection to " << xvfb->name();

    for (const char* variable : {"HOME", "XDG_DATA_HOME"}) {
      if (const char* value = std::getenv(variable)) saved.emplace_back(variable, value);
    }
  }

  void TearDown() override {
    // What the session left behind, then the display.
    test::EndOwnChildren(xvfb ? xvfb->pid() : -1);
    if (display != nullptr) XCloseDisplay(display);
    xvfb.reset();
    if (HasFailure()) {
      std::cout << "--- xscreensaver-settings --debug:\n"
                << test::ReadFile(settingsLog) << "--- the session:\n"
                << test::ReadFile(sessionLog);
    }
    ::unsetenv("HOME");
    ::unsetenv("XDG_DATA_HOME");
    for (const auto& [variable, value] : saved) ::setenv(variable.c_str(), value.c_str(), 1);
  }

  // Registers the saver as the launcher does for the user whose home is `home`: the
  // command names the saver or, where its path needs quoting, the link to it in the
  // user's data folder; then ~/.xscreensaver lists it and chooses it.
  void Register(const fs::path& saver) {
    ::setenv("HOME", home.c_str(), 1);
    if (GetParam().dataFolder != nullptr) {
      ::setenv("XDG_DATA_HOME", (home / GetParam().dataFolder).c_str(), 1);
    } else {
      ::unsetenv("XDG_DATA_HOME");
    }
    const std::string command = XScreenSaverCommandPath(saver.string(), XScreenSaverLinkFile());
    std::string error;
    ASSERT_TRUE(RegisterInXScreenSaverFile(HomeXScreenSaverFile(), command, false, error)) << error;
  }

  // The command of the entry ~/.xscreensaver chooses.
  std::string ChosenCommand() {
    const std::string file = test::ReadFile(home / ".xscreensaver");
    const std::optional<std::vector<XScreenSaverProgram>> programs = XScreenSaverPrograms(file);
    const std::optional<std::string> selected = XScreenSaverSetting(file, "selected");
    if (!programs || !selected) return "";
    const std::size_t index = std::stoul(*selected);
    return index < programs->size() ? (*programs)[index].command : "";
  }

  // Runs the settings window for the user of `home` until the reader has seen the saver
  // in it, and puts what it saw into `shown`.
  void ReadSettingsWindow(Snapshot& shown) {
    const fs::path config = fs::path(folder.path()) / "config";
    const fs::path reader = fs::path(folder.path()) / "read_settings_window.py";
    const fs::path snapshot = fs::path(folder.path()) / "snapshot.txt";
    // The configuration folder as installing the project with the prefix /usr leaves it.
    ASSERT_TRUE(fs::create_directory(config));
    for (const fs::directory_entry& entry : fs::directory_iterator(kConfigFolder)) {
      fs::copy_file(entry.path(), config / entry.path().filename());
    }
    fs::copy_file(PGW_SAVER_DESCRIPTION, config / "pagewheel.scr.xml",
                  fs::copy_options::overwrite_existing);
    WriteFile(reader, kTreeReader);
    const fs::path runtime = home / "runtime";
    ASSERT_TRUE(fs::create_directory(runtime));
    fs::permissions(runtime, fs::perms::owner_all);

    // The mount namespace; in it the window's user.
    std::vector<std::string> command;
    std::vector<std::string> user;
    std::string passwd;
    if (::geteuid() == 0) {
      const std::string id = std::to_string(kUser);
      passwd = (fs::path(folder.path()) / "passwd").string();
      WriteFile(passwd, test::ReadFile("/etc/passwd") + "pagewheel-test:x:" + id + ":" + id +
                            "::" + home.string() + ":/bin/sh\n");
      ASSERT_EQ(test::RunToEnd({"chown", "-R", id + ":" + id, folder.path()}), 0);
      command = {"unshare", "--mount"};
      user = {"setpriv", "--reuid=" + id, "--regid=" + id, "--clear-groups"};
    } else {
      // Only the root of a user namespace may mount; the window then runs as the user
      // again, in a user namespace within it.
      command = {"unshare", "--map-root-user", "--mount"};
      user = {"unshare", "--map-user=" + std::to_string(::getuid()),
              "--map-group=" + std::to_string(::getgid())};
    }
    command.insert(command.end(), {"--", "sh", "-c", std::string(kMountAndRun), "sh",
                                   config.string(), kConfigFolder, passwd});
    command.insert(command.end(), user.begin(), user.end());
    command.insert(command.end(),
                   {"env", "-i", "HOME=" + home.string(), "DISPLAY=" + xvfb->name(),
                    "PATH=/usr/bin:/bin", "XDG_RUNTIME_DIR=" + runtime.string(), "dbus-run-session",
                    "--", "sh", "-c", std::string(kSession), "sh", settingsLog.string(),
                    reader.string(), std::string(kSaverName), "30"});

    const int out = ::open(snapshot.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int err = ::open(sessionLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    std::optional<int> status;
    {
      test::ChildProcess session(command, {out, err});
      status = session.WaitForExit(std::chrono::seconds(60));
    }
    ::close(out);
    ::close(err);
    ASSERT_TRUE(status) << "the settings window's session did not end within a minute";
    ASSERT_EQ(*status, 0) << "the settings window's session failed";
    shown = ParseSnapshot(test::ReadFile(snapshot));
  }

  test::TempFolder folder;
  const fs::path home = fs::path(folder.path()) / "home";
  const fs::path settingsLog = fs::path(folder.path()) / "settings.log";
  const fs::path sessionLog = fs::path(folder.path()) / "session.log";
  std::optional<test::PrivateDisplay> xvfb;
  Display* display = nullptr;
  std::vector<std::pair<std::string, std::string>> saved;
};

TEST_P(XScreenSaverSettingsWindow, ListsTheSaverAsInstalledWithItsDescription) {
  const Registration& registration = GetParam();
  const std::optional<Description> description =
      DescriptionOf(test::ReadFile(PGW_SAVER_DESCRIPTION));
  ASSERT_TRUE(description && !description->firstParagraph.empty())
      << PGW_SAVER_DESCRIPTION << " has no description";

  // The saver as the show is installed, with a page to show in the window's preview.
  const fs::path savers = home / registration.saverFolder;
  ASSERT_TRUE(fs::create_directories(savers));
  const fs::path saver = test::CopySaverAndSamplesInto(savers);
  const fs::path page = home / "page.htm";
  WriteFile(page, test::ColourPage(test::kGrey));
  WriteFile(savers / "pgwh.ini", test::SettingsText({page.string()}, "Withold=5\r\nEfekat=0\r\n"));
  ASSERT_NO_FATAL_FAILURE(Register(saver));

  // The control is what it stands for: the window's test for installed, whether the
  // command's text up to its first blank names a file, fails for it.
  if (!registration.installed) {
    const std::string command = ChosenCommand();
    ASSERT_FALSE(fs::exists(command.substr(0, command.find(' '))))
        << "the control's command names a file: " << command;
  }

  Snapshot shown;
  ASSERT_NO_FATAL_FAILURE(ReadSettingsWindow(shown));
  ASSERT_EQ(shown.rowColours.size(), 1u) << "rows named Pagewheel in the list";
  if (registration.installed) {
    EXPECT_EQ(shown.rowColours[0], "") << "Pagewheel is greyed out as not installed";
    ASSERT_EQ(shown.descriptions.size(), 2u);
    EXPECT_EQ(shown.descriptions[0], description->firstParagraph);
    EXPECT_EQ(shown.descriptions[1], description->lastLine);
  } else {
    EXPECT_NE(shown.rowColours[0], "") << "a command naming no file is listed as installed";
    ASSERT_FALSE(shown.descriptions.empty());
    EXPECT_EQ(shown.descriptions[0], kNoDescription);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Launcher, XScreenSaverSettingsWindow,
    testing::Values(
        // A path without blanks stands in the command as it is.
        Registration{"PathAsItIs", "savers", nullptr, true},
        // A path with a blank gives way to the link in ~/.local/share.
        Registration{"LinkInPlaceOfAPathWithABlank", "my savers", nullptr, true},
        // Where the link's own path would need quoting too, the saver's path is written
        // quoted: /bin/sh runs it, but the window takes "'/.../my" for the program.
        Registration{"QuotedPath", "my savers", "my data", false}),
    [](const testing::TestParamInfo<Registration>& info) {
      return test::CaseName(info.index, info.param.name);
    });

}  // namespace
}  // namespace pgw
