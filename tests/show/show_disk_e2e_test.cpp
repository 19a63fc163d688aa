// What the show keeps on the user's disk, with Pagewheel.scr /S on a real X display: the
// folder of the web pages' saved copies is used only where it is the user's own alone, and
// the web engine's blob storage is emptied at the show's start and at its end.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/colours.h"
#include "tests/support/http_server.h"
#include "tests/support/saver_copy.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/settings_text.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_variable.h"
#include "tests/support/x11_windows_maker.h"
#include "tests/support/xdotool.h"

namespace pgw {
namespace {

namespace fs = std::filesystem;
using test::kGreen;
using test::kRed;

// A user other than the one running the tests, whom only root can give a folder to.
constexpr uid_t kOtherUser = 4242;

// What `folder` holds, a link not followed: each name with its file's size and a hash of
// its bytes.
std::map<std::string, std::string> FilesIn(const fs::path& folder) {
  std::map<std::string, std::string> held;
  std::error_code code;
  for (fs::directory_iterator entry(folder, code), end; !code && entry != end;
       entry.increment(code)) {
    const std::string bytes = entry->is_symlink() ? "" : test::ReadFile(entry->path());
    held[entry->path().filename().string()] =
        entry->is_symlink() ? "a link"
                            : std::to_string(bytes.size()) + " bytes, hash " +
                                  std::to_string(std::hash<std::string>{}(bytes));
  }
  return held;
}

// The show with the user's folders (XDG_CACHE_HOME, XDG_DATA_HOME) in the test's folder,
// and what it prints in a file.
class ShowDisk : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::HaveDisplay()) << "needs an X display: run tools/test.sh";
    saver = test::CopySaverInto(folder.path());
    red = folder.Write("red.htm", test::ColourPage(kRed));
    cacheHome.Set(folder.File("cache").c_str());
    dataHome.Set(folder.File("data").c_str());
    test::Xdotool({"mousemove", "600", "500"});
  }

  // Starts the show on `pages`, two seconds each, online or `offline`.
  void Launch(const std::vector<std::string>& pages, bool offline = false) {
    std::ofstream(folder.File("pgwh.ini"), std::ios::binary) << test::SettingsText(
        pages, "Withold=2\r\nEfekat=0\r\n", offline ? "WorkOffline=da\r\n" : "WorkOffline=ne\r\n");
    const int printed =
        ::open(folder.File("printed.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    show.emplace(std::vector<std::string>{saver, "/S"}, test::ChildOutputs{printed, printed});
    ::close(printed);
    ASSERT_TRUE(show->started());
  }

  // Ends the show as a screen saver framework does, which must end it cleanly.
  void EndBySignal() {
    ASSERT_TRUE(show->Running()) << "the show ended by itself";
    ::kill(show->pid(), SIGTERM);
    EXPECT_EQ(show->WaitForExit(), 0) << "the show did not end cleanly on SIGTERM";
  }

  // What the show printed on its standard output and error.
  std::string Printed() const { return folder.Read("printed.txt"); }

  test::TempFolder folder;
  const test::TestVariable cacheHome{"XDG_CACHE_HOME"};
  const test::TestVariable dataHome{"XDG_DATA_HOME"};
  test::ScreenPixels pixels;
  std::string saver;
  std::string red;
  std::optional<test::ChildProcess> show;
};

// A folder of saved copies that is a link, another user's, or may be written by others,
// holding a whole copy of a web address: the show neither reads the copy (offline the
// address is passed over) nor saves one into the folder (online), leaves all in it as it
// was, and prints one line to say so, however often the address comes. Only root can give
// a folder to another user (CI runs as root).
TEST_F(ShowDisk, ACopiesFolderNotTheUsersOwnAloneIsNotUsed) {
  test::HttpServer server;
  server.Set("/page", {"200 OK", "", test::ColourPage(kGreen)});
  const std::string address = server.Address("/page");
  const std::string copies = folder.File("cache/pagewheel");

  // The copy, saved by the show online into a folder of the user's own.
  Launch({red, address});
  ASSERT_TRUE(test::WaitFor([&] { return pixels.Centre() == kGreen; }))
      << "the address never showed online";
  ASSERT_TRUE(test::WaitFor([&] {
    const std::map<std::string, std::string> saved = FilesIn(copies);
    return saved.size() == 1 && saved.begin()->first.ends_with(".mhtml");
  })) << "no copy of the address was saved";
  EndBySignal();
  const fs::path own = folder.File("own");
  fs::rename(copies, own);

  struct Row {
    const char* name;
    std::function<void()> make;  // makes `copies` out of a copy of `own`
    const char* reason;
    bool needsRoot = false;
  };
  auto copied = [&](mode_t mode, uid_t owner) {
    return [&, mode, owner] {
      fs::copy(own, copies);
      ASSERT_EQ(::chown(copies.c_str(), owner, static_cast<gid_t>(-1)), 0);
      ASSERT_EQ(::chmod(copies.c_str(), mode), 0);
    };
  };
  const Row rows[] = {
      {"a link to a folder of the user's own", [&] { fs::create_directory_symlink(own, copies); },
       "is a symbolic link"},
      {"another user's", copied(0700, kOtherUser), "belongs to another user", true},
      {"written by everybody", copied(0777, ::geteuid()), "may be written by other users"},
  };
  for (const Row& row : rows) {
    if (row.needsRoot && ::geteuid() != 0) continue;
    fs::remove_all(copies);
    row.make();
    const fs::path holder = fs::is_symlink(copies) ? own : fs::path(copies);
    const std::map<std::string, std::string> before = FilesIn(holder);
    const std::string line = "Pagewheel uses no saved copies of web pages: their folder " + copies +
                             " " + row.reason + "\n";

    // Offline: red stays, the address coming every two seconds and passed over at once.
    Launch({red, address}, true);
    EXPECT_TRUE(test::WaitFor([&] { return Printed() == line; }))
        << row.name << ": the show printed \"" << Printed() << "\"";
    EXPECT_FALSE(test::WaitFor([&] { return pixels.Centre() == kGreen; }, std::chrono::seconds(5)))
        << row.name << ": the copy showed";
    EndBySignal();
    EXPECT_EQ(Printed(), line) << row.name;

    // Online: the address shows, twice, and its copy is saved nowhere.
    const int asked = server.Requests("/page");
    Launch({red, address});
    EXPECT_TRUE(test::WaitFor([&] { return server.Requests("/page") >= asked + 2; }))
        << row.name << ": the address did not come twice";
    EXPECT_TRUE(test::WaitFor([&] { return Printed() == line; }))
        << row.name << ": the show printed \"" << Printed() << "\"";
    EndBySignal();
    EXPECT_EQ(Printed(), line) << row.name;
    EXPECT_EQ(FilesIn(holder), before) << row.name << ": the folder changed";
  }
}

// The engine writes a page's blobs to files of its profile's blob storage once they
// outgrow its memory (2 GB), and leaves them there when it ends. To see that here without
// filling 2 GB, the engine is told to write every blob of a megabyte or more to its files
// at once (a switch of its own, which the show passes on).
class BlobStorage : public ShowDisk {
 protected:
  void SetUp() override {
    ShowDisk::SetUp();
    engineFlags.Set("--blob-transport-by-file-trigger=1048576");
    blobs = folder.Write("blobs.htm",
                         "<html><body style='margin:0;background:rgb(0, 255, 0)'><script>"
                         "const kept = [];"
                         "function more() {"
                         "  kept.push(new Blob([new Uint8Array(64 << 20)]));"
                         "  if (kept.length < 4) setTimeout(more, 0);"
                         "}"
                         "more();"
                         "</script></body></html>");
  }

  // The files in the engine's blob storage, wherever the engine keeps it under the data
  // folder; links are not followed.
  int BlobFiles() const {
    int files = 0;
    std::error_code code;
    for (fs::recursive_directory_iterator entry(folder.File("data"), code), end;
         !code && entry != end; entry.increment(code)) {
      const std::string path = entry->path().string();
      if (path.find("/blob_storage/") != std::string::npos && entry->is_regular_file()) ++files;
    }
    return files;
  }

  // The engine's blob storage, once the show has run.
  fs::path BlobFolder() const {
    std::error_code code;
    for (fs::recursive_directory_iterator entry(folder.File("data"), code), end;
         !code && entry != end; entry.increment(code)) {
      if (entry->path().filename() == "blob_storage") return entry->path();
    }
    return {};
  }

  // Starts the show on the page that makes four blobs of 64 MB, and waits for their files.
  void MakeBlobs() {
    Launch({blobs});
    ASSERT_TRUE(test::WaitFor([&] { return BlobFiles() >= 4; }))
        << "the page's blobs never reached the disk: " << BlobFiles() << " files";
  }

  const test::TestVariable engineFlags{"QTWEBENGINE_CHROMIUM_FLAGS"};
  std::string blobs;
};

// Ended by SIGTERM, as a screen saver framework ends it, the show leaves nothing in the
// engine's blob storage: neither the page's blobs nor the folder the engine kept them in.
TEST_F(BlobStorage, EmptiedWhenTheShowIsEndedBySignal) {
  MakeBlobs();
  const fs::path blobFolder = BlobFolder();
  EndBySignal();
  std::vector<std::string> left;
  std::error_code code;
  for (fs::recursive_directory_iterator entry(blobFolder, code), end; !code && entry != end;
       entry.increment(code)) {
    left.push_back(fs::relative(entry->path(), blobFolder).string());
  }
  EXPECT_EQ(left, std::vector<std::string>{}) << "left in " << blobFolder;
}

// A show that was killed leaves its blobs; the next show removes them before its first
// page, and never follows a link out of the blob storage.
TEST_F(BlobStorage, AKilledShowsBlobsGoAtTheNextStart) {
  MakeBlobs();
  ::kill(show->pid(), SIGKILL);
  ASSERT_EQ(show->WaitForExit(), -SIGKILL);
  ASSERT_GE(BlobFiles(), 4) << "the killed show's blobs are gone before the next start";
  const fs::path blobFolder = BlobFolder();
  fs::create_directory(folder.File("outside"));
  const std::string outside = folder.Write("outside/mine", "mine");
  fs::create_directory_symlink(folder.File("outside"), blobFolder / "outside-link");

  Launch({red});
  EXPECT_TRUE(test::WaitFor([&] { return pixels.Centre() == kRed; }));
  EXPECT_TRUE(test::WaitFor([&] { return BlobFiles() == 0; }))
      << BlobFiles() << " files of the killed show's blobs are left";
  EXPECT_FALSE(fs::exists(fs::symlink_status(blobFolder / "outside-link")));
  EXPECT_EQ(test::ReadFile(outside), "mine");
  EndBySignal();
}

}  // namespace
}  // namespace pgw
