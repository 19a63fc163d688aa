#include "saver/show/page_reach.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/case_name.h"
#include "tests/support/forked_work.h"
#include "tests/support/temp_folder.h"

namespace pgw {
namespace {

namespace fs = std::filesystem;

struct InFolderCase {
  const char* path;
  const char* folder;
  bool in;
};

class PathsInFolders : public testing::TestWithParam<InFolderCase> {};

TEST_P(PathsInFolders, AreTheFolderOrBelowIt) {
  EXPECT_EQ(InFolder(GetParam().path, GetParam().folder), GetParam().in);
}

INSTANTIATE_TEST_SUITE_P(
    Show, PathsInFolders,
    testing::Values(InFolderCase{"/a/b", "/a", true}, InFolderCase{"/a", "/a", true},
                    InFolderCase{"/a/b/c", "/a", true}, InFolderCase{"/ab", "/a", false},
                    InFolderCase{"/a", "/a/b", false}, InFolderCase{"/x/y", "/", true},
                    InFolderCase{"/", "/", true}),
    [](const testing::TestParamInfo<InFolderCase>& info) {
      return test::CaseName(info.index, std::string(info.param.path) + " in " + info.param.folder);
    });

struct TreeCase {
  const char* name;
  const char* pageFolder;
  const char* home;
  std::optional<std::string> tree;
};

class PageTrees : public testing::TestWithParam<TreeCase> {};

TEST_P(PageTrees, AreThePagesFolderWithItsParentNeverAWideFolder) {
  EXPECT_EQ(PageTree(GetParam().pageFolder, GetParam().home), GetParam().tree);
}

INSTANTIATE_TEST_SUITE_P(
    Show, PageTrees,
    testing::Values(
        TreeCase{"documentation", "/usr/share/doc/python3.11/html/tutorial", "/home/ann",
                 "/usr/share/doc/python3.11/html"},
        TreeCase{"a site in the home", "/home/ann/site/docs", "/home/ann", "/home/ann/site"},
        TreeCase{"a folder in the home", "/home/ann/pages", "/home/ann", "/home/ann/pages"},
        TreeCase{"the home itself", "/home/ann", "/home/ann", std::nullopt},
        TreeCase{"above the home", "/home", "/home/ann", std::nullopt},
        TreeCase{"a name like the home's", "/home/annex/pages", "/home/ann", "/home/annex"},
        TreeCase{"in a folder of the root", "/tmp/show", "/home/ann", "/tmp/show"},
        TreeCase{"a folder of the root", "/tmp", "/home/ann", std::nullopt},
        TreeCase{"the root", "/", "/home/ann", std::nullopt},
        TreeCase{"in /usr/share", "/usr/share/games", "/home/ann", "/usr/share/games"},
        TreeCase{"/usr/share", "/usr/share", "/home/ann", std::nullopt},
        TreeCase{"/usr", "/usr", "/home/ann", std::nullopt},
        TreeCase{"deep, without a home", "/srv/www/site/a", "", "/srv/www/site"},
        TreeCase{"a home in the root's folder", "/root/pages/a", "/root", "/root/pages"}),
    [](const testing::TestParamInfo<TreeCase>& info) {
      return test::CaseName(info.index, info.param.name);
    });

// A page's tree on the disk, with links in it to the user's own files and to one of the
// system's (root's /etc/debian_version, which a Debian system always has). Where the test
// runs as root, the reading is done as "nobody" (to whom the test's files are handed), as
// root may write every file.
class PageReach : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::is_regular_file(kSystemFile));
    const fs::path root = folder.path();
    for (const char* sub : {"site/docs/sub", "site/_static", "private", "home/pages"}) {
      fs::create_directories(root / sub);
    }
    for (const char* file :
         {"site/docs/page.htm", "site/docs/pic.png", "site/docs/sub/deep.css",
          "site/_static/style.css", "site/pgwh.ini", "private/secret.txt", "home/page.htm",
          "home/pic.png", "home/pages/own.png", "home/pages/x.htm"}) {
      folder.Write(file, "x");
    }
    fs::create_symlink("../docs/pic.png", root / "site/_static/inside.png");
    fs::create_symlink("../../private/secret.txt", root / "site/_static/secret.txt");
    fs::create_symlink(root / "private", root / "site/_static/private");
    fs::create_symlink(kSystemFile, root / "site/_static/system.js");
    fs::create_symlink(root / "site/_static/system.js", root / "private/system.js");
    if (::geteuid() == 0) {
      ASSERT_EQ(::system(("chown -R -h 65534:65534 " + folder.path()).c_str()), 0);
    }
    fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    limits = {folder.File("home"), folder.File("site/pgwh.ini")};
  }

  // "1" for each file the page may read, "0" for each it may not, read as the user.
  std::string Verdicts(const std::string& page, const std::vector<std::string>& files) {
    return test::InForkedChild(
        [&] {
          std::string verdicts;
          for (const std::string& file : files)
            verdicts += PageMayRead(page, file, limits) ? '1' : '0';
          return verdicts;
        },
        {.withoutPrivileges = true});
  }

  static constexpr const char* kSystemFile = "/etc/debian_version";
  test::TempFolder folder;
  PageReachLimits limits;
};

TEST_F(PageReach, IsTheTreeAndTheSystemFilesItsLinksLeadTo) {
  struct Row {
    const char* file;  // in the test's folder, or absolute
    bool read;
  };
  const Row rows[] = {
      {"site/docs/page.htm", true},      // the page itself
      {"site/docs/pic.png", true},       // its own folder
      {"site/docs/sub/deep.css", true},  // below it
      {"site/_static/style.css", true},  // its parent's folder, as Sphinx keeps styles
      {"site/docs/../_static/style.css", true},
      {"site/_static/inside.png", true},  // a link that stays in the tree
      {"site/_static/system.js", true},   // a link to a file of the system
      {"site/pgwh.ini", false},           // the settings file, though in the tree
      {"private/secret.txt", false},      // beside the tree
      {"site/docs/../../private/secret.txt", false},
      {"site/_static/secret.txt", false},          // a link to the user's own file outside
      {"site/_static/private/secret.txt", false},  // through a link to a folder outside
      {"private/system.js", false},                // a file of the system, not through the tree
      {"site/_static/missing.css", false},         // nothing there
      {"/etc/debian_version", false},              // the system's file itself, named directly
  };
  std::vector<std::string> files;
  std::string expected;
  for (const Row& row : rows) {
    files.push_back(row.file[0] == '/' ? row.file : folder.File(row.file));
    expected += row.read ? '1' : '0';
  }
  const std::string verdicts = Verdicts(folder.File("site/docs/page.htm"), files);
  ASSERT_EQ(verdicts.size(), expected.size()) << verdicts;
  for (std::size_t i = 0; i < files.size(); ++i) {
    EXPECT_EQ(verdicts[i], expected[i]) << rows[i].file;
  }
}

// A page straight in the home folder reaches no file but itself: its folder holds the
// user's whole home. One in a folder of the home reaches that folder alone.
TEST_F(PageReach, OfAPageInTheHomeIsItselfAlone) {
  EXPECT_EQ(Verdicts(folder.File("home/page.htm"),
                     {folder.File("home/page.htm"), folder.File("home/pic.png"),
                      folder.File("home/pages/own.png")}),
            "100");
  EXPECT_EQ(Verdicts(folder.File("home/pages/x.htm"),
                     {folder.File("home/pages/own.png"), folder.File("home/pic.png")}),
            "10");
}

// Root may write every file: no link leads a page of root's out of its tree.
TEST_F(PageReach, OfRootFollowsNoLinkOutOfTheTree) {
  const std::string page = folder.File("site/docs/page.htm");
  const std::string system = folder.File("site/_static/system.js");
  if (::geteuid() == 0) {
    EXPECT_FALSE(PageMayRead(page, system, limits));
  } else {
    EXPECT_TRUE(PageMayRead(page, system, limits)) << "the same link read by a user";
  }
  EXPECT_TRUE(PageMayRead(page, folder.File("site/_static/style.css"), limits));
}

}  // namespace
}  // namespace pgw
