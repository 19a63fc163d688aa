// The user's folders and the data folders as the freedesktop rules name them.
#include "launcher/user_folders.h"

#include <gtest/gtest.h>

#include "tests/support/test_variable.h"

namespace pgw {
namespace {

// Each variable counts only where it is an absolute path; otherwise its folder in the
// home folder stands in. The data folders come with the user's first.
TEST(UserFolders, FollowTheFreedesktopRules) {
  struct Row {
    const char* dataHome;
    const char* dataDirs;
    const char* cacheHome;
    std::vector<std::string> folders;
    const char* cache;
  };
  const Row rows[] = {
      {"/h/data", "/a:/b", "/h/cache", {"/h/data", "/a", "/b"}, "/h/cache"},
      {"/h/data",
       nullptr,
       nullptr,
       {"/h/data", "/usr/local/share", "/usr/share"},
       "/home/u/.cache"},
      {"/h/data", "", "", {"/h/data", "/usr/local/share", "/usr/share"}, "/home/u/.cache"},
      {"/h/data", "relative:/b::", "relative", {"/h/data", "/b"}, "/home/u/.cache"},
      {"relative", "/a", "/", {"/home/u/.local/share", "/a"}, "/"},
      {nullptr, "/a", nullptr, {"/home/u/.local/share", "/a"}, "/home/u/.cache"},
  };
  const test::TestVariable home("HOME"), dataHome("XDG_DATA_HOME"), dataDirs("XDG_DATA_DIRS"),
      cacheHome("XDG_CACHE_HOME");
  home.Set("/home/u");
  for (const Row& row : rows) {
    dataHome.Set(row.dataHome);
    dataDirs.Set(row.dataDirs);
    cacheHome.Set(row.cacheHome);
    EXPECT_EQ(DataFolders(), row.folders) << (row.dataDirs ? row.dataDirs : "(unset)");
    EXPECT_EQ(UserCacheFolder(), row.cache) << (row.cacheHome ? row.cacheHome : "(unset)");
  }
}

}  // namespace
}  // namespace pgw
