// Emptying a folder without leaving it through a link.
#include "saver/utilities/empty_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/support/temp_folder.h"

namespace pgw {
namespace {

namespace fs = std::filesystem;

bool IsEmptyFolder(const std::string& folder) {
  return fs::is_directory(fs::symlink_status(folder)) && fs::is_empty(folder);
}

// Everything inside goes, folders within folders too; the folder itself stays.
TEST(EmptyFolder, RemovesAllItHoldsAndStays) {
  test::TempFolder root;
  const std::string folder = root.File("blobs");
  fs::create_directories(root.File("blobs/run/inner/deeper"));
  root.Write("blobs/top", "1");
  root.Write("blobs/run/0", "2");
  root.Write("blobs/run/inner/deeper/1", "3");
  ::mkfifo(root.File("blobs/run/pipe").c_str(), 0600);
  EmptyFolder(folder);
  EXPECT_TRUE(IsEmptyFolder(folder));
}

// A link inside is removed itself: the file or folder it leads to outside stays, with all
// it holds. A folder that is itself a link is not emptied, and neither is the folder it
// leads to.
TEST(EmptyFolder, NeverFollowsALink) {
  test::TempFolder root;
  const std::string outsideFile = root.Write("outside-file", "mine");
  fs::create_directory(root.File("outside"));
  const std::string outsideFolderFile = root.Write("outside/kept", "mine too");
  fs::create_directories(root.File("blobs/run"));
  fs::create_symlink(outsideFile, root.File("blobs/file-link"));
  fs::create_symlink(root.File("outside"), root.File("blobs/folder-link"));
  fs::create_symlink(root.File("outside"), root.File("blobs/run/inner-link"));
  fs::create_symlink(root.File("blobs"), root.File("linked-blobs"));

  EmptyFolder(root.File("linked-blobs"));
  EXPECT_TRUE(fs::exists(root.File("blobs/run/inner-link"))) << "a linked folder was emptied";

  EmptyFolder(root.File("blobs"));
  EXPECT_TRUE(IsEmptyFolder(root.File("blobs")));
  EXPECT_EQ(test::ReadFile(outsideFile), "mine");
  EXPECT_EQ(test::ReadFile(outsideFolderFile), "mine too");
}

// A folder that is not there, or a file in its place, is left as it is.
TEST(EmptyFolder, LeavesAnythingButAFolder) {
  test::TempFolder root;
  const std::string file = root.Write("file", "mine");
  EmptyFolder(file);
  EmptyFolder(root.File("missing"));
  EXPECT_EQ(test::ReadFile(file), "mine");
  EXPECT_FALSE(fs::exists(root.File("missing")));
}

}  // namespace
}  // namespace pgw
