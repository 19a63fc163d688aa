/*
 * Builds throwaway trees of folders, files, symbolic links and a pipe in temporary folders, then
 * checks the file search against them in two forms: FindFilesRecursive, which fills a UniqueList
 * in one call, and FileSearch, which walks when Step is given a budget of folders and counts
 * foldersVisited and filesFound. The order of results is checked against AppendInWalkOrder, a
 * plain restatement of the walk built on the file system's own listing. Tests that need another
 * user or another root run the search in a forked child and read back its exit code or its text.
 */
#include "saver/import/find_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "saver/import/name_pattern.h"
#include "tests/support/forked_work.h"
#include "tests/support/own_namespaces.h"
#include "tests/support/temp_folder.h"

namespace pgw {
namespace {

using Texts = std::vector<std::string>;

// Makes `entries` inside `base` in the order given: a name ending in "/" is a folder, any
// other an empty file.
void MakeTree(const std::string& base, std::initializer_list<std::string> entries) {
  // Entries are made in the order given, so a folder must come before anything inside it; an
  // ASSERT failing here returns from this helper only, not from the test.
  for (const std::string& entry : entries) {
    const std::string path = base + "/" + entry;
    if (entry.ends_with('/')) {
      ASSERT_EQ(::mkdir(path.c_str(), 0755), 0) << path;
    } else {
      // Only the name matters, so the file is created empty and closed at once.
      const int fd = ::creat(path.c_str(), 0644);
      ASSERT_GE(fd, 0) << path;
      ::close(fd);
    }
  }
}

// The target is stored as written: a relative target such as "real" is resolved from the link's
// own folder, not from the working directory.
void MakeLink(const std::string& target, const std::string& link) {
  ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0) << link;
}

// `base`, "/" and each name, sorted: what a search must find when the order is not the
// question.
Texts PathsIn(const std::string& base, std::initializer_list<std::string> names) {
  // Sorted so that a comparison ignores the search's order, e.g. base "/t" with {"b", "a"} gives
  // {"/t/a", "/t/b"}.
  Texts paths;
  for (const std::string& name : names) paths.push_back(base + "/" + name);
  std::sort(paths.begin(), paths.end());
  return paths;
}

Texts Sorted(Texts texts) {
  std::sort(texts.begin(), texts.end());
  return texts;
}

// A new list for each call, so nothing from an earlier search is carried over.
Texts Search(const std::string& folder, const std::string& pattern) {
  UniqueList results;
  FindFilesRecursive(folder, pattern, results);
  return results.items();
}

TEST(FindFiles, ListsTheMatchingFilesOfTheFolderAndOfAllItsSubFolders) {
  test::TempFolder tree;
  MakeTree(tree.path(),
           {"index.htm", "Page.HTM", "page.html", "notes", "clip.swf", "CLIP2.SWF", "a.htm.bak",
            "pages/", "pages/one.htm", "pages/two.jpg", "pages/deep/", "pages/deep/three.htm",
            "empty/", "nothing here/", "nothing here/below/", "nothing here/below/four.htm"});
  struct Row {
    std::string pattern;
    Texts found;
  };
  // The rows hold the rules: letter case is ignored ("*.HTM" finds "index.htm"), the pattern's
  // extension need only begin the name's last extension ("*.htm" finds "page.html" but not
  // "a.htm.bak"), "*.*" also finds "notes", which has no dot, and no row lists a folder.
  const Row rows[] = {
      {"*.htm", PathsIn(tree.path(), {"index.htm", "Page.HTM", "page.html", "pages/one.htm",
                                      "pages/deep/three.htm", "nothing here/below/four.htm"})},
      {"*.HTM", PathsIn(tree.path(), {"index.htm", "Page.HTM", "page.html", "pages/one.htm",
                                      "pages/deep/three.htm", "nothing here/below/four.htm"})},
      {"*.html", PathsIn(tree.path(), {"page.html"})},
      {"*.swf", PathsIn(tree.path(), {"clip.swf", "CLIP2.SWF"})},
      {"*.jpg", PathsIn(tree.path(), {"pages/two.jpg"})},
      {"*.gif", {}},
      {"*.*", PathsIn(tree.path(), {"index.htm", "Page.HTM", "page.html", "notes", "clip.swf",
                                    "CLIP2.SWF", "a.htm.bak", "pages/one.htm", "pages/two.jpg",
                                    "pages/deep/three.htm", "nothing here/below/four.htm"})},
  };
  // Sorted because this test asks which files are found, not in what order.
  for (const Row& row : rows) {
    EXPECT_EQ(Sorted(Search(tree.path(), row.pattern)), row.found) << row.pattern;
  }
}

// The names of `folder` in the order the file system lists them, hidden ones left out.
Texts ListingOf(const std::string& folder) {
  Texts names;
  // A folder that cannot be opened gives no names; any name starting with '.' is skipped, "." and
  // ".." among them.
  DIR* listing = ::opendir(folder.c_str());
  if (listing == nullptr) return names;
  while (const dirent* entry = ::readdir(listing)) {
    if (entry->d_name[0] != '.') names.emplace_back(entry->d_name);
  }
  ::closedir(listing);
  return names;
}

bool IsFolder(const std::string& path) {
  // lstat, not stat: a link is never counted as a folder here, so this rule only describes trees
  // without links.
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// The order rule written out plainly, for a tree of plain files and folders: the folder's
// matching files in listing order, then each sub-folder's whole result in listing order.
void AppendInWalkOrder(const std::string& folder, const std::string& pattern, Texts& out) {
  // The listing is read once and used for both passes, so files and sub-folders are taken in the
  // same order.
  const Texts names = ListingOf(folder);
  for (const std::string& name : names) {
    if (!IsFolder(folder + "/" + name) && MatchesPattern(name, pattern)) {
      out.push_back(folder + "/" + name);
    }
  }
  for (const std::string& name : names) {
    if (IsFolder(folder + "/" + name)) AppendInWalkOrder(folder + "/" + name, pattern, out);
  }
}

TEST(FindFiles, FolderFirstThenEachSubFolderWholeInListingOrder) {
  test::TempFolder tree;
  MakeTree(tree.path(), {"m.htm",       "c/",      "a.htm",       "k/",         "z.htm",
                         "b/",          "c/x.htm", "c/q/",        "c/d.htm",    "c/q/1.htm",
                         "c/q/2.htm",   "c/e/",    "c/e/9.htm",   "k/only.htm", "b/b1/",
                         "b/b1/in.htm", "b/b2/",   "b/b2/in.htm", "b/b0.htm",   "b/y.txt"});
  Texts expected;
  AppendInWalkOrder(tree.path(), "*.htm", expected);
  // Twelve: m, a and z at the top, x and d in c, 1 and 2 in c/q, 9 in c/e, only in k, b0 in b, and
  // one in each of b/b1 and b/b2. Without this check an empty walk would match an empty search.
  ASSERT_EQ(expected.size(), 12u);  // the rule above saw the whole tree
  EXPECT_EQ(Search(tree.path(), "*.htm"), expected);
}

TEST(FindFiles, HiddenFilesAndEverythingInHiddenFoldersAreLeftOut) {
  test::TempFolder tree;
  MakeTree(tree.path(), {".hidden.htm", "shown.htm", ".cache/", ".cache/inside.htm", ".cache/sub/",
                         ".cache/sub/deeper.htm", "pages/", "pages/.draft.htm", "pages/page.htm"});
  EXPECT_EQ(Sorted(Search(tree.path(), "*.htm")),
            PathsIn(tree.path(), {"shown.htm", "pages/page.htm"}));
  EXPECT_EQ(Sorted(Search(tree.path(), "*.*")),
            PathsIn(tree.path(), {"shown.htm", "pages/page.htm"}));
}

TEST(FindFiles, AFolderNamedLikeThePatternIsSearchedNotListed) {
  test::TempFolder tree;
  // The folder "site.htm" matches the pattern, yet only the files inside it come back.
  MakeTree(tree.path(),
           {"site.htm/", "site.htm/index.htm", "site.htm/more.htm/", "site.htm/more.htm/page.htm"});
  EXPECT_EQ(Sorted(Search(tree.path(), "*.htm")),
            PathsIn(tree.path(), {"site.htm/index.htm", "site.htm/more.htm/page.htm"}));
}

TEST(FindFiles, NamesAreKeptByteForByte) {
  test::TempFolder tree;
  // Names with bytes above 0x7F and with leading or trailing blanks must come back unchanged.
  MakeTree(tree.path(), {"my pages/", "my pages/front page.htm", "caf\xE9.htm", "caf\xE9/",
                         "caf\xE9/men\xFC.HTM", " lead.htm", "tail.htm "});
  // "tail.htm " is found as its extension starts with "htm", with its blank kept.
  EXPECT_EQ(Sorted(Search(tree.path(), "*.htm")),
            PathsIn(tree.path(), {"my pages/front page.htm", "caf\xE9.htm", "caf\xE9/men\xFC.HTM",
                                  " lead.htm", "tail.htm "}));
}

TEST(FindFiles, ALinkToAFileIsListedAndNoOtherLinkIs) {
  test::TempFolder tree;
  test::TempFolder elsewhere;
  MakeTree(tree.path(), {"target.txt", "real/", "real/inside.htm"});
  MakeTree(elsewhere.path(), {"outside.htm"});
  MakeLink("target.txt", tree.File("link.htm"));
  MakeLink(elsewhere.File("outside.htm"), tree.File("far.htm"));
  MakeLink("missing.htm", tree.File("dangling.htm"));
  MakeLink("real", tree.File("folder.htm"));
  MakeLink(tree.File("real"), tree.File("also real"));
  // Links to files are listed under the link's own name, whether relative or absolute; the
  // dangling link and the links to a folder are not, and real/inside.htm appears only once, so
  // links to folders are not followed.
  EXPECT_EQ(Sorted(Search(tree.path(), "*.htm")),
            PathsIn(tree.path(), {"link.htm", "far.htm", "real/inside.htm"}));
}

TEST(FindFiles, LinksBackUpTheTreeEndTheWalk) {
  test::TempFolder tree;
  MakeTree(tree.path(), {"top.htm", "sub/", "sub/low.htm"});
  MakeLink("..", tree.File("sub/up"));
  MakeLink(".", tree.File("sub/here"));
  MakeLink(tree.path(), tree.File("sub/top"));
  UniqueList results;
  FileSearch search(tree.path(), "*.htm", results);
  EXPECT_FALSE(search.Step(INT_MAX));
  EXPECT_EQ(Sorted(results.items()), PathsIn(tree.path(), {"top.htm", "sub/low.htm"}));
  // Two folders, the tree and sub: none of the links that point back up was walked.
  EXPECT_EQ(search.foldersVisited(), 2u);
}

TEST(FindFiles, PipesAreNotFiles) {
  test::TempFolder tree;
  MakeTree(tree.path(), {"page.htm"});
  // A pipe whose name matches the pattern is still left out.
  ASSERT_EQ(::mkfifo(tree.File("pipe.htm").c_str(), 0644), 0);
  EXPECT_EQ(Search(tree.path(), "*.htm"), PathsIn(tree.path(), {"page.htm"}));
}

TEST(FindFiles, AFolderThatCannotBeReadContributesNothing) {
  test::TempFolder tree;
  MakeTree(tree.path(), {"page.htm"});
  // Four starting points, none of them a folder that can be read.
  const std::string folders[] = {
      tree.File("missing"),
      tree.File("page.htm"),        // a file, not a folder
      tree.File("page.htm/below"),  // a path through a file
      tree.File("missing/below"),
  };
  for (const std::string& folder : folders) {
    UniqueList results;
    // A result held beforehand shows that a failed start leaves the list as it was.
    results.Add("/earlier/result.htm");
    FileSearch search(folder, "*.*", results);
    EXPECT_FALSE(search.Step(1)) << folder;
    EXPECT_EQ(results.items(), Texts{"/earlier/result.htm"}) << folder;
    // The failed start still counts as one folder visited, and Step(1) reports nothing left.
    EXPECT_EQ(search.foldersVisited(), 1u);
    EXPECT_EQ(search.filesFound(), 0u);
  }
}

TEST(FindFiles, ASubFolderThatMayNotBeReadIsPassedOver) {
  test::TempFolder tree;
  // The temporary folder is opened up so that the child, once running as nobody, can enter it.
  ASSERT_EQ(::chmod(tree.path().c_str(), 0755), 0);
  MakeTree(tree.path(), {"a/", "a/one.htm", "locked/", "locked/two.htm", "z/", "z/three.htm"});
  const std::string locked = tree.File("locked");
  // With mode 0 the unprivileged child cannot list "locked".
  ASSERT_EQ(::chmod(locked.c_str(), 0), 0);
  const Texts expected = PathsIn(tree.path(), {"a/one.htm", "z/three.htm"});
  // Permissions do not stop root, so the search runs in a child process, as the user nobody
  // where the test runs as root. What it found goes to the error output when it is wrong.
  EXPECT_EXIT(
      {
        if (::geteuid() == 0 && (::setgid(test::kNobody) != 0 || ::setuid(test::kNobody) != 0)) {
          // Exit code 2 sets a failed change of user apart from a wrong result (1); the group is
          // changed first, as the user nobody could no longer change it.
          std::_Exit(2);
        }
        const Texts found = Sorted(Search(tree.path(), "*.htm"));
        for (const std::string& path : found) std::fprintf(stderr, "found %s\n", path.c_str());
        std::_Exit(found == expected ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
  ::chmod(locked.c_str(), 0755);  // so that the folder can be removed
}

// Makes `folder` the root of this process's file system. Only for a forked child: the
// test's own process keeps the machine's root.
bool EnterAsRoot(const std::string& folder) {
  // chdir after chroot moves the working directory inside the new root.
  return test::EnterOwnNamespaces(0) && ::chroot(folder.c_str()) == 0 && ::chdir("/") == 0;
}

// The texts one a line, sorted.
std::string SortedLines(const Texts& texts) {
  // One text, so the child can send back its whole result.
  std::string lines;
  for (const std::string& text : Sorted(texts)) {
    lines += text;
    lines += '\n';
  }
  return lines;
}

TEST(FindFiles, TheEmptyFolderIsTheRoot) {
  test::TempFolder root;
  MakeTree(root.path(), {"top.htm", "sub/", "sub/low.htm", ".hidden/", ".hidden/no.htm"});
  struct Row {
    std::string folder;
    Texts found;
  };
  // The empty folder searches from "/", and its paths start with a single "/", e.g. "/top.htm";
  // the hidden folder is still left out.
  const Row rows[] = {
      {"", {"/sub/low.htm", "/top.htm"}},
      {"/sub", {"/sub/low.htm"}},
  };
  for (const Row& row : rows) {
    // The search runs in a child whose root is the test's folder; it answers with the
    // paths it found, one a line.
    const std::string found = test::InForkedChild([&] {
      // This text matches no expected listing, so the check fails and shows it.
      if (!EnterAsRoot(root.path())) return std::string("no root of its own");
      return SortedLines(Search(row.folder, "*.htm"));
    });
    EXPECT_EQ(found, SortedLines(row.found)) << '"' << row.folder << '"';
  }
}

TEST(FindFiles, SearchingTwiceAddsNothingTheSecondTime) {
  test::TempFolder tree;
  MakeTree(tree.path(), {"a.htm", "sub/", "sub/b.htm"});
  UniqueList results;
  FindFilesRecursive(tree.path(), "*.htm", results);
  const Texts first = results.items();
  ASSERT_EQ(first.size(), 2u);
  // A second search into the same list.
  FileSearch again(tree.path(), "*.htm", results);
  again.Step(INT_MAX);
  EXPECT_EQ(results.items(), first);
  // filesFound counts every match, even those the list already held and did not add.
  EXPECT_EQ(again.filesFound(), 2u);  // found again, not added again
}

TEST(FindFiles, KeepsEarlierResultsAndAddsAPathHeldOnlyInOtherLetterCase) {
  test::TempFolder tree;
  MakeTree(tree.path(), {"a.htm", "b.htm"});
  UniqueList results;
  // "A.HTM" is held, yet a.htm is added after the earlier results: the list tells paths apart by
  // letter case; b.htm is not added twice.
  results.Add(tree.File("A.HTM"));
  results.Add(tree.File("b.htm"));
  FindFilesRecursive(tree.path(), "*.htm", results);
  EXPECT_EQ(results.items(), (Texts{tree.File("A.HTM"), tree.File("b.htm"), tree.File("a.htm")}));
}

// A tree with files on several levels, for the tests of the walk in steps.
void MakeStepTree(const std::string& base) {
  MakeTree(base,
           {"r.htm", "a/", "a/a1.htm", "a/a2.htm", "a/x/", "a/x/ax.htm", "a/y/", "b/", "b/b.htm",
            "b/z/", "b/z/bz.htm", "b/z/deep/", "b/z/deep/d.htm", "c/", "d/", "d/d.htm"});
}
// The tree itself, a, a/x, a/y, b, b/z, b/z/deep, c and d.
constexpr std::size_t kStepTreeFolders = 9;
// r, a1, a2, ax, b, bz, deep/d and d/d.
constexpr std::size_t kStepTreeFiles = 8;

TEST(FileSearch, StoppedAfterAnyStepItHasAddedTheBeginningOfTheWholeResult) {
  test::TempFolder tree;
  MakeStepTree(tree.path());
  const Texts whole = Search(tree.path(), "*.htm");
  ASSERT_EQ(whole.size(), kStepTreeFiles);
  // Each run takes a number of one-folder steps from 0 to 9; Step keeps returning true until the
  // step that visits the ninth folder.
  for (std::size_t steps = 0; steps <= kStepTreeFolders; ++steps) {
    UniqueList results;
    FileSearch search(tree.path(), "*.htm", results);
    bool more = true;
    // With no steps taken, `more` keeps its starting true, as folders remain.
    for (std::size_t i = 0; i < steps; ++i) more = search.Step(1);
    EXPECT_EQ(more, steps < kStepTreeFolders) << steps;
    EXPECT_EQ(search.foldersVisited(), steps);
    const Texts& part = results.items();
    ASSERT_LE(part.size(), whole.size());
    // Whatever has been added so far must be the start of the whole result, in the same order.
    EXPECT_TRUE(std::equal(part.begin(), part.end(), whole.begin())) << steps;
    EXPECT_EQ(search.filesFound(), part.size());
  }
}

TEST(FileSearch, AnyBudgetGivesTheWholeResult) {
  test::TempFolder tree;
  MakeStepTree(tree.path());
  const Texts whole = Search(tree.path(), "*.htm");
  // Budgets that do not divide nine leave a short last step: with 7, the first step visits seven
  // folders and the second visits two and returns false.
  for (int budget : {1, 2, 3, 7, 1000}) {
    UniqueList results;
    FileSearch search(tree.path(), "*.htm", results);
    while (search.Step(budget)) {
    }
    EXPECT_EQ(results.items(), whole) << budget;
    EXPECT_EQ(search.foldersVisited(), kStepTreeFolders) << budget;
    EXPECT_EQ(search.filesFound(), kStepTreeFiles) << budget;
  }
}

TEST(FileSearch, ABudgetOfNoFoldersDoesNothing) {
  test::TempFolder tree;
  MakeStepTree(tree.path());
  UniqueList results;
  FileSearch search(tree.path(), "*.htm", results);
  // A zero or negative budget, down to INT_MIN, visits nothing and still reports work left.
  for (int budget : {0, -1, INT_MIN}) EXPECT_TRUE(search.Step(budget)) << budget;
  EXPECT_TRUE(results.items().empty());
  EXPECT_EQ(search.foldersVisited(), 0u);
  EXPECT_EQ(search.filesFound(), 0u);
}

TEST(FileSearch, ReachesTheBottomOfAThousandFoldersDeepTree) {
  test::TempFolder tree;
  std::string folder = tree.path();
  // A thousand nested folders named "d".
  for (int level = 0; level < 1000; ++level) {
    folder += "/d";
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
  }
  MakeTree(folder, {"bottom.htm"});
  UniqueList results;
  FileSearch search(tree.path(), "*.htm", results);
  // One step with INT_MAX visits every folder.
  search.Step(INT_MAX);
  EXPECT_EQ(results.items(), Texts{folder + "/bottom.htm"});
  // The thousand nested folders plus the tree itself.
  EXPECT_EQ(search.foldersVisited(), 1001u);
}

}  // namespace
}  // namespace pgw
