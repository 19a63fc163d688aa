#include "saver/startup/runtime_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/support/temp_folder.h"

namespace pgw {
namespace {

namespace fs = std::filesystem;

mode_t ModeOf(const std::string& path) {
  struct stat found {};
  EXPECT_EQ(::lstat(path.c_str(), &found), 0) << path;
  return found.st_mode & 0777;
}

TEST(FallbackRuntimeFolder, TheSessionsFolderWhereItIsTheUsersAloneElseAPrivateOne) {
  test::TempFolder folder;
  const uid_t me = ::geteuid();
  const std::string session = folder.File("run-user");
  const std::string temp = folder.File("tmp");
  const std::string own = temp + "/runtime-someone";
  fs::create_directories(temp);

  // No session folder: a private one in the temporary folder, made for the user alone.
  EXPECT_EQ(FallbackRuntimeFolder(session, temp, me, "someone"), own);
  EXPECT_EQ(ModeOf(own), 0700u);
  // The session's folder, the user's alone, comes first.
  ASSERT_EQ(::mkdir(session.c_str(), 0700), 0);
  EXPECT_EQ(FallbackRuntimeFolder(session, temp, me, "someone"), session);
  // One that others may enter is passed over; the private one, opened up, is closed again.
  ASSERT_EQ(::chmod(session.c_str(), 0755), 0);
  ASSERT_EQ(::chmod(own.c_str(), 0755), 0);
  EXPECT_EQ(FallbackRuntimeFolder(session, temp, me, "someone"), own);
  EXPECT_EQ(ModeOf(own), 0700u);
  // Another user's folders, or a link where the private one belongs, are not taken.
  EXPECT_EQ(FallbackRuntimeFolder(session, temp, me + 1, "someone"), std::nullopt);
  fs::remove(own);
  fs::create_directory_symlink(session, own);
  EXPECT_EQ(FallbackRuntimeFolder(folder.File("none"), temp, me, "someone"), std::nullopt);
  // A temporary folder that is not there leaves nothing to take.
  EXPECT_EQ(FallbackRuntimeFolder(folder.File("none"), folder.File("no-tmp"), me, "someone"),
            std::nullopt);
}

}  // namespace
}  // namespace pgw
