#include "saver/settings/replace_file.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string_view>

#include "tests/support/forked_work.h"
#include "tests/support/own_namespaces.h"
#include "tests/support/temp_folder.h"

namespace pgw {
namespace {

namespace fs = std::filesystem;

int FilesIn(const std::string& folder) {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++count;
  return count;
}

TEST(ReplaceFile, PutsTheNewBytesInPlaceForItsOwnerOnly) {
  test::TempFolder folder;
  const std::string file = folder.Write("pgwh.ini", "old");
  std::string error;
  ASSERT_TRUE(ReplaceFile(file, std::string("new\r\n\0bytes", 11), FileAccess::OwnerOnly, error))
      << error;
  EXPECT_EQ(folder.Read("pgwh.ini"), std::string("new\r\n\0bytes", 11));
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(FilesIn(folder.path()), 1);  // no temporary file left behind
}

// The new file keeps the old one's owner and group, and a usual file its access; the
// settings file stays for its owner alone. As root the old file belongs to another user
// and group, as when root saves a user's file, and a user's file that root's save could
// not give back is refused as "nobody". A user can give a file only to a group of their
// own: without root the file keeps the user and the last of their groups.
TEST(ReplaceFile, KeepsTheOwnerGroupAndAccessOfTheOldFile) {
  const bool root = ::geteuid() == 0;
  uid_t owner = ::geteuid();
  gid_t group = ::getegid();
  gid_t groups[256];
  if (const int count = ::getgroups(256, groups); !root && count > 0) group = groups[count - 1];
  if (root) {
    owner = 12345;
    group = 23456;
  }
  for (FileAccess access : {FileAccess::OwnerOnly, FileAccess::Usual}) {
    test::TempFolder folder;
    const std::string file = folder.Write("pgwh.ini", "old");
    ASSERT_EQ(::chown(file.c_str(), owner, group), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    std::string error;
    ASSERT_TRUE(ReplaceFile(file, "new", access, error)) << error;
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, owner);
    EXPECT_EQ(info.st_gid, group);
    EXPECT_EQ(info.st_mode & 0777, access == FileAccess::OwnerOnly ? 0600u : 0640u);
    EXPECT_EQ(folder.Read("pgwh.ini"), "new");
  }
  if (root) {
    test::TempFolder folder;
    ::chmod(folder.path().c_str(), 0777);
    const std::string file = folder.Write("pgwh.ini", "old");
    ASSERT_EQ(::chown(file.c_str(), owner, group), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
    const std::string error = test::InForkedChild(
        [&] {
          std::string reason;
          return ReplaceFile(file, "new", FileAccess::Usual, reason) ? "replaced" : reason;
        },
        {.withoutPrivileges = true});
    EXPECT_EQ(error, file + ": its owner and group could not be kept: Operation not permitted");
    EXPECT_EQ(folder.Read("pgwh.ini"), "old");
    EXPECT_EQ(FilesIn(folder.path()), 1);
  }
}

TEST(ReplaceFile, MakesAMissingFile) {
  test::TempFolder folder;
  std::string error;
  ASSERT_TRUE(ReplaceFile(folder.File("empty.htm"), "<html>", FileAccess::Usual, error));
  EXPECT_EQ(folder.Read("empty.htm"), "<html>");
}

// A link to the settings file elsewhere (a user who keeps their settings with their other
// dotfiles) stays a link: the file it names gets the new bytes, or is made where it is not
// there yet; a link into a missing folder or a loop of links changes nothing.
TEST(ReplaceFile, ALinkStaysAndTheFileItNamesIsReplaced) {
  struct Row {
    const char* name;
    const char* target;    // the link's target, relative to the settings folder
    const char* replaced;  // the file that gets the bytes, or nullptr where none may
    const char* error;     // the end of the message where the replace fails
  };
  const Row rows[] = {
      {"link to a file", "../dotfiles/pgwh.ini", "dotfiles/pgwh.ini", nullptr},
      {"link to a link to a file", "../dotfiles/link.ini", "dotfiles/pgwh.ini", nullptr},
      {"dangling link", "../dotfiles/new.ini", "dotfiles/new.ini", nullptr},
      {"link into a missing folder", "../gone/pgwh.ini", nullptr,
       "/gone, the folder of pgwh.ini: No such file or directory"},
      {"loop of links", "pgwh.ini", nullptr,
       "/settings/pgwh.ini: Too many levels of symbolic links"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    test::TempFolder folder;
    ASSERT_TRUE(fs::create_directory(folder.File("settings")));
    ASSERT_TRUE(fs::create_directory(folder.File("dotfiles")));
    folder.Write("dotfiles/pgwh.ini", "old");
    fs::create_symlink("pgwh.ini", folder.File("dotfiles/link.ini"));
    const std::string link = folder.File("settings/pgwh.ini");
    fs::create_symlink(row.target, link);
    std::string error;
    const bool replaced = ReplaceFile(link, "new", FileAccess::OwnerOnly, error);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), row.target);
    if (row.replaced) {
      ASSERT_TRUE(replaced) << error;
      EXPECT_EQ(folder.Read(row.replaced), "new");
      EXPECT_EQ(fs::status(folder.File(row.replaced)).permissions() & fs::perms::mask,
                fs::perms::owner_read | fs::perms::owner_write);
      EXPECT_EQ(FilesIn(folder.File("settings")), 1) << "the link alone";
      if (std::string_view(row.replaced) != "dotfiles/pgwh.ini") {
        EXPECT_EQ(folder.Read("dotfiles/pgwh.ini"), "old");
      }
    } else {
      EXPECT_FALSE(replaced);
      EXPECT_TRUE(error.ends_with(row.error)) << error;
      EXPECT_EQ(folder.Read("dotfiles/pgwh.ini"), "old");
    }
  }
}

// Each failure leaves the old file as it was, no temporary file, and a message that
// names the file, or the folder where the folder is the cause, and the reason.
TEST(ReplaceFile, FailuresLeaveTheOldFileIntact) {
  struct Row {
    const char* name;
    std::function<std::string(test::TempFolder&)> prepare;  // gives the path to replace
    const char* named;  // the start of the message after the test's folder
    const char* reason;
  };
  const Row rows[] = {
      {"read-only file",
       [](test::TempFolder& f) {
         const std::string path = f.Write("pgwh.ini", "old");
         ::chmod(path.c_str(), 0444);
         return path;
       },
       "/pgwh.ini: ", "the file is read-only"},
      {"folder that is not there", [](test::TempFolder& f) { return f.File("gone/pgwh.ini"); },
       "/gone, the folder of pgwh.ini: ", "No such file or directory"},
      {"folder that is a file",
       [](test::TempFolder& f) { return f.Write("plain", "old") + "/pgwh.ini"; },
       "/plain, the folder of pgwh.ini: ", "Not a directory"},
  };
  for (const Row& row : rows) {
    test::TempFolder folder;
    const std::string path = row.prepare(folder);
    const int filesBefore = FilesIn(folder.path());
    std::string error;
    EXPECT_FALSE(ReplaceFile(path, "new settings", FileAccess::OwnerOnly, error)) << row.name;
    EXPECT_EQ(error, folder.path() + row.named + row.reason) << row.name;
    EXPECT_EQ(FilesIn(folder.path()), filesBefore) << row.name;
    if (fs::is_regular_file(path)) {
      EXPECT_EQ(folder.Read(fs::path(path).filename().string()), "old") << row.name;
    }
  }
}

// The file system takes part of the new file, then refuses the rest: a file size limit
// (its signal ignored, so that the write fails instead), or a small file system that
// fills up. The replace runs in a child where the refusal is real: the limit is the
// child's alone, and the small file system is mounted over the test's folder in a mount
// namespace of the child's own. The child answers with the error, the files left in the
// folder and the first bytes of the settings file.
TEST(ReplaceFile, AWriteCutShortLeavesTheOldFileIntact) {
  struct Row {
    const char* name;
    std::function<bool(const std::string& folder)> limit;  // run in the child
    const char* reason;
  };
  const Row rows[] = {
      {"file size limit",
       [](const std::string&) {
         const rlimit size{4096, 4096};
         return ::signal(SIGXFSZ, SIG_IGN) != SIG_ERR && ::setrlimit(RLIMIT_FSIZE, &size) == 0;
       },
       "File too large"},
      {"full file system",
       [](const std::string& folder) {
         return test::EnterOwnNamespaces(CLONE_NEWNS) &&
                ::mount("pgw-test", folder.c_str(), "tmpfs", 0, "size=16k") == 0;
       },
       "No space left on device"},
  };
  // More than either limit takes.
  const std::string settings(64 * 1024, 'n');
  for (const Row& row : rows) {
    test::TempFolder folder;
    const std::string answer = test::InForkedChild([&] {
      if (!row.limit(folder.path())) return std::string("no limit: ").append(std::strerror(errno));
      const std::string path = folder.Write("pgwh.ini", "old");
      std::string error;
      if (ReplaceFile(path, settings, FileAccess::OwnerOnly, error)) error = "replaced";
      return error.append("\n")
          .append(std::to_string(FilesIn(folder.path())))
          .append(" file(s)\n")
          .append(folder.Read("pgwh.ini").substr(0, 16));
    });
    EXPECT_EQ(answer,
              folder.File("pgwh.ini").append(": ").append(row.reason).append("\n1 file(s)\nold"))
        << row.name;
  }
}

// A failure to make the new file in the folder or to rename it there lies with the folder
// when the system says the folder refuses; the message then names the folder. Any other
// failure names the file.
TEST(ReplaceFailure, NamesTheFolderWhereTheFolderIsTheCause) {
  struct Row {
    ReplaceStep step;
    int code;
    const char* path;
    const char* message;
  };
  const Row rows[] = {
      {ReplaceStep::Create, EACCES, "/opt/pgw/pgwh.ini",
       "/opt/pgw, the folder of pgwh.ini: Permission denied"},
      {ReplaceStep::Create, EROFS, "/opt/pgw/pgwh.ini",
       "/opt/pgw, the folder of pgwh.ini: Read-only file system"},
      {ReplaceStep::Create, ENOENT, "/opt/pgw/pgwh.ini",
       "/opt/pgw, the folder of pgwh.ini: No such file or directory"},
      {ReplaceStep::Rename, EACCES, "/opt/pgw/pgwh.ini",
       "/opt/pgw, the folder of pgwh.ini: Permission denied"},
      {ReplaceStep::Rename, EPERM, "/tmp/pgwh.ini",
       "/tmp, the folder of pgwh.ini: Operation not permitted"},
      {ReplaceStep::Create, EACCES, "/pgwh.ini", "/, the folder of pgwh.ini: Permission denied"},
      {ReplaceStep::Create, EACCES, "pgwh.ini", "., the folder of pgwh.ini: Permission denied"},
      // Causes that are not the folder's.
      {ReplaceStep::Create, EMFILE, "/opt/pgw/pgwh.ini", "/opt/pgw/pgwh.ini: Too many open files"},
      {ReplaceStep::Create, ENOSPC, "/opt/pgw/pgwh.ini",
       "/opt/pgw/pgwh.ini: No space left on device"},
      {ReplaceStep::Write, EACCES, "/opt/pgw/pgwh.ini", "/opt/pgw/pgwh.ini: Permission denied"},
      {ReplaceStep::Write, EIO, "/opt/pgw/pgwh.ini", "/opt/pgw/pgwh.ini: Input/output error"},
      {ReplaceStep::Rename, EBUSY, "/opt/pgw/pgwh.ini",
       "/opt/pgw/pgwh.ini: Device or resource busy"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(ReplaceFailure(row.path, row.step, row.code), row.message);
  }
}

// A writable file in a read-only folder: the folder is what refuses, and the message says
// so. Root may write into any folder, so as root the replace runs as "nobody" in a child.
TEST(ReplaceFile, ReadOnlyFolderIsNamedAsTheCause) {
  test::TempFolder folder;
  const std::string path = folder.Write("pgwh.ini", "old");
  ::chmod(path.c_str(), 0666);
  ::chmod(folder.path().c_str(), 0555);
  const std::string error = test::InForkedChild(
      [&] {
        std::string reason;
        return ReplaceFile(path, "new", FileAccess::Usual, reason) ? "replaced" : reason;
      },
      {.withoutPrivileges = true});
  EXPECT_EQ(error, folder.path() + ", the folder of pgwh.ini: Permission denied");
  EXPECT_EQ(folder.Read("pgwh.ini"), "old");
}

}  // namespace
}  // namespace pgw
