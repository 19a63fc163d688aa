#include "saver/settings/replace_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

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

TEST(ReplaceFile, MakesAMissingFile) {
  test::TempFolder folder;
  std::string error;
  ASSERT_TRUE(ReplaceFile(folder.File("empty.htm"), "<html>", FileAccess::Usual, error));
  EXPECT_EQ(folder.Read("empty.htm"), "<html>");
}

// Each failure leaves the old file as it was, no temporary file, and a message that
// names the file and the reason.
TEST(ReplaceFile, FailuresLeaveTheOldFileIntact) {
  struct Row {
    const char* name;
    std::function<std::string(test::TempFolder&)> prepare;  // gives the path to replace
    WriteCall write;
    const char* reason;
  };
  const Row rows[] = {
      {"read-only file",
       [](test::TempFolder& f) {
         const std::string path = f.Write("pgwh.ini", "old");
         ::chmod(path.c_str(), 0444);
         return path;
       },
       nullptr, "read-only"},
      {"folder that is not there", [](test::TempFolder& f) { return f.File("gone/pgwh.ini"); },
       nullptr, "No such file or directory"},
      {"folder that is a file",
       [](test::TempFolder& f) { return f.Write("plain", "old") + "/pgwh.ini"; }, nullptr,
       "Not a directory"},
      {"full disk", [](test::TempFolder& f) { return f.Write("pgwh.ini", "old"); },
       [](int, const void*, std::size_t count) -> ssize_t {
         if (count > 4) return 4;  // a little goes in, then the disk is full
         errno = ENOSPC;
         return -1;
       },
       "No space left on device"},
  };
  for (const Row& row : rows) {
    test::TempFolder folder;
    const std::string path = row.prepare(folder);
    const int filesBefore = FilesIn(folder.path());
    std::string error;
    EXPECT_FALSE(ReplaceFile(path, "new settings", FileAccess::OwnerOnly, error, row.write))
        << row.name;
    EXPECT_NE(error.find(path), std::string::npos) << row.name << ": " << error;
    EXPECT_NE(error.find(row.reason), std::string::npos) << row.name << ": " << error;
    EXPECT_EQ(FilesIn(folder.path()), filesBefore) << row.name;
    if (fs::is_regular_file(path)) {
      EXPECT_EQ(folder.Read(fs::path(path).filename().string()), "old") << row.name;
    }
  }
}

}  // namespace
}  // namespace pgw
