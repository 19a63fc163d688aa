// The folder of the pages' MHTML copies that the show reads when it works offline.
#include "saver/show/saved_copies.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "tests/support/forked_work.h"
#include "tests/support/temp_folder.h"

namespace pgw {
namespace {

namespace fs = std::filesystem;

// A page as the web engine saves it.
const std::string kPage =
    "From: <Saved by Blink>\r\n"
    "Snapshot-Content-Location: http://x/\r\n"
    "Subject: t\r\n"
    "Date: Sat, 12 Dec 2026 10:00:00 -0000\r\n"
    "MIME-Version: 1.0\r\n"
    "Content-Type: multipart/related;\r\n"
    "\ttype=\"text/html\";\r\n"
    "\tboundary=\"----MultipartBoundary--abc----\"\r\n"
    "\r\n"
    "------MultipartBoundary--abc----\r\n"
    "Content-Type: text/html\r\n"
    "Content-ID: <frame-1@mhtml.blink>\r\n"
    "Content-Transfer-Encoding: quoted-printable\r\n"
    "Content-Location: http://x/\r\n"
    "\r\n"
    "<html></html>\r\n"
    "------MultipartBoundary--abc------\r\n";
const std::string kClosingLine = "------MultipartBoundary--abc------";

// `text` with each `from` replaced by `to`.
std::string Replaced(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
    text.replace(at, from.size(), to);
    at += to.size();
  }
  return text;
}

TEST(IsCompleteMhtml, TellsAWholeDocumentFromOthers) {
  struct Row {
    const char* name;
    std::string bytes;
    bool whole;
  };
  const Row rows[] = {
      {"as the engine saves it", kPage, true},
      {"boundary without quotes",
       Replaced(kPage, "\"----MultipartBoundary--abc----\"", "----MultipartBoundary--abc----"),
       true},
      {"names in capitals",
       Replaced(Replaced(kPage, "Content-Type: multipart", "CONTENT-TYPE: Multipart"),
                "boundary=", "BOUNDARY="),
       true},
      {"line feeds alone", Replaced(kPage, "\r\n", "\n"), true},
      {"an epilogue after the closing line", kPage + "epilogue\r\n", true},
      {"empty", "", false},
      {"no boundary", Replaced(kPage, "\tboundary=", "\tseparator="), false},
      {"another parameter ending in boundary", Replaced(kPage, "\tboundary=", "\txboundary="),
       false},
      {"empty boundary", Replaced(kPage, "----MultipartBoundary--abc----", ""), false},
      {"not multipart", Replaced(kPage, "multipart/related", "text/html"), false},
      {"closing line of another boundary",
       Replaced(kPage, kClosingLine, "------MultipartBoundary--xyz------"), false},
      {"closing delimiter within a line", Replaced(kPage, kClosingLine, "x" + kClosingLine), false},
      {"closing delimiter followed by more on its line",
       Replaced(kPage, kClosingLine, kClosingLine + "x"), false},
      {"no empty line after the header", Replaced(kPage, "\r\n\r\n", "\r\n"), false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(IsCompleteMhtml(row.bytes), row.whole) << row.name;
  }
}

// A save cut short anywhere before the end of the closing line is no whole document; from
// there on it is, with or without the last line's end.
TEST(IsCompleteMhtml, ACutBeforeTheClosingLineEndsIsNotWhole) {
  const std::size_t closingEnd = kPage.rfind(kClosingLine) + kClosingLine.size();
  for (std::size_t cut = 0; cut <= kPage.size(); ++cut) {
    EXPECT_EQ(IsCompleteMhtml(std::string_view(kPage).substr(0, cut)), cut >= closingEnd)
        << "cut after " << cut << " bytes";
  }
}

int FilesIn(const std::string& folder) {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++count;
  return count;
}

mode_t Access(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
}

// Sets the file's modification time `hours` back from now.
void MakeOlder(const std::string& file, int hours) {
  fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(hours));
}

// A new copy file for `address` with `bytes` written into it, as the engine writes a page;
// empty where the copies gave none.
std::string Written(SavedCopies& copies, std::string_view address, std::string_view bytes) {
  std::string error;
  const std::string file = copies.NewCopyFile(address, error);
  EXPECT_NE(file, "") << error;
  if (!file.empty()) std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  return file;
}

// Writes `bytes` as the copy of `address` and keeps it; the error, empty where it was kept.
std::string Save(SavedCopies& copies, std::string_view address, std::string_view bytes) {
  std::string error;
  const std::string file = Written(copies, address, bytes);
  if (!file.empty() && !copies.Keep(file, address, error) && error.empty()) error = "(none)";
  return error;
}

// A user other than the one running the tests, whom only root can give files to.
constexpr uid_t kOtherUser = 4242;

// What `folder` holds: each name with its file's bytes, "-> " and the target for a link,
// "folder" for a folder, "other" for anything else.
std::map<std::string, std::string> Contents(const std::string& folder) {
  std::map<std::string, std::string> held;
  std::error_code code;
  for (fs::directory_iterator entry(folder, code), end; !code && entry != end;
       entry.increment(code)) {
    const fs::file_status status = entry->symlink_status();
    held[entry->path().filename().string()] =
        fs::is_symlink(status)        ? "-> " + fs::read_symlink(entry->path()).string()
        : fs::is_regular_file(status) ? test::ReadFile(entry->path())
        : fs::is_directory(status)    ? "folder"
                                      : "other";
  }
  return held;
}

// The folder and its missing parents are made for their owner alone; the copy is written
// into a file of its own that is no copy yet, then kept whole for its owner alone, even
// where the engine made the file anew for everybody to read.
TEST(SavedCopies, KeepsAWholeCopyForItsOwnerOnly) {
  test::TempFolder root;
  const std::string folder = root.File("cache/pagewheel");
  std::ostringstream copiesNotices;
  SavedCopies copies(folder, 1 << 20, copiesNotices);
  const std::string file = Written(copies, "http://x/", kPage);
  ASSERT_NE(file, "");
  EXPECT_EQ(fs::path(file).parent_path(), folder);
  EXPECT_EQ(Access(root.File("cache")), 0700u);
  EXPECT_EQ(Access(folder), 0700u);
  EXPECT_EQ(Access(file), 0600u);
  EXPECT_EQ(copies.CopyOf("http://x/"), std::nullopt) << "a file being written is no copy";

  ::chmod(file.c_str(), 0644);
  std::string error;
  ASSERT_TRUE(copies.Keep(file, "http://x/", error)) << error;
  const std::optional<std::string> copy = copies.CopyOf("http://x/");
  ASSERT_TRUE(copy.has_value());
  EXPECT_EQ(test::ReadFile(*copy), kPage);
  EXPECT_EQ(Access(*copy), 0600u);
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(FilesIn(folder), 1);
  EXPECT_EQ(copies.CopyOf("http://y/"), std::nullopt);
  EXPECT_EQ(copies.CopyOf(""), std::nullopt);
  EXPECT_EQ(copiesNotices.str(), "") << "a folder of the user's own alone is used silently";
}

// Copies kept by one build are found by the next: the names come from the FNV-1a hash
// (whose published values these are), never from std::hash.
TEST(SavedCopies, NamesEachCopyByTheHashOfItsAddress) {
  const std::pair<const char*, const char*> rows[] = {
      {"a", "af63dc4c8601ec8c.mhtml"},
      {"foobar", "85944171f73967e8.mhtml"},
  };
  test::TempFolder folder;
  std::ostringstream copiesNotices;
  SavedCopies copies(folder.path(), 1 << 20, copiesNotices);
  for (const auto& [address, name] : rows) {
    EXPECT_EQ(Save(copies, address, kPage), "");
    EXPECT_EQ(copies.CopyOf(address), folder.File(name)) << address;
  }
}

// Two saves of one page at once each write a file of their own; the last one kept is the
// copy, in place of the one before.
TEST(SavedCopies, ANewCopyTakesTheOldOnesPlace) {
  test::TempFolder folder;
  std::ostringstream copiesNotices;
  SavedCopies copies(folder.path(), 1 << 20, copiesNotices);
  const std::string newer = Replaced(kPage, "<html></html>", "<html>newer</html>");
  const std::string first = Written(copies, "http://x/", kPage);
  const std::string second = Written(copies, "http://x/", newer);
  EXPECT_NE(first, second);
  std::string error;
  ASSERT_TRUE(copies.Keep(first, "http://x/", error)) << error;
  ASSERT_TRUE(copies.Keep(second, "http://x/", error)) << error;
  const std::optional<std::string> copy = copies.CopyOf("http://x/");
  ASSERT_TRUE(copy.has_value());
  EXPECT_EQ(test::ReadFile(*copy), newer);
  EXPECT_EQ(FilesIn(folder.path()), 1);
}

// A save that broke off (a full disk) is removed, and the show goes on with the old copy.
TEST(SavedCopies, AFileThatIsNotWholeIsRemovedAndTheOldCopyStays) {
  const std::pair<const char*, std::string> rows[] = {
      {"cut short", kPage.substr(0, kPage.size() / 2)},
      {"nothing written", ""},
      {"no MHTML", "<html></html>"},
  };
  for (const auto& [name, bytes] : rows) {
    test::TempFolder folder;
    std::ostringstream copiesNotices;
    SavedCopies copies(folder.path(), 1 << 20, copiesNotices);
    ASSERT_EQ(Save(copies, "http://x/", kPage), "");
    const std::string file = Written(copies, "http://x/", bytes);
    std::string error;
    EXPECT_FALSE(copies.Keep(file, "http://x/", error)) << name;
    EXPECT_EQ(error, file + ": the page's copy is not whole (was the disk full?)") << name;
    EXPECT_FALSE(fs::exists(file)) << name;
    const std::optional<std::string> copy = copies.CopyOf("http://x/");
    ASSERT_TRUE(copy.has_value()) << name;
    EXPECT_EQ(test::ReadFile(*copy), kPage) << name;
    EXPECT_EQ(FilesIn(folder.path()), 1) << name;
  }
}

// What stands in a copy's place but is no whole copy is not read as one.
TEST(SavedCopies, AFileInACopysPlaceThatIsNoWholeCopyIsNone) {
  struct Row {
    const char* name;
    std::function<void(const test::TempFolder& root, const std::string& copy)> spoil;
  };
  const Row rows[] = {
      {"cut short", [](const test::TempFolder&,
                       const std::string& copy) { fs::resize_file(copy, kPage.size() - 10); }},
      {"a link to a whole page outside",
       [](const test::TempFolder& root, const std::string& copy) {
         fs::remove(copy);
         fs::create_symlink(root.Write("page.mhtml", kPage), copy);
       }},
      {"a named pipe",
       [](const test::TempFolder&, const std::string& copy) {
         fs::remove(copy);
         ::mkfifo(copy.c_str(), 0600);
       }},
  };
  for (const Row& row : rows) {
    test::TempFolder root;
    std::ostringstream copiesNotices;
    SavedCopies copies(root.File("copies"), 1 << 20, copiesNotices);
    ASSERT_EQ(Save(copies, "http://x/", kPage), "");
    row.spoil(root, copies.CopyOf("http://x/").value());
    EXPECT_EQ(copies.CopyOf("http://x/"), std::nullopt) << row.name;
  }
}

// Keeping a copy removes the oldest others until all fit the limit; the new copy stays
// even where it is the oldest. A new copy alone larger than the limit is not kept, and
// the others stay. The earlier copies were kept in the order a, b, c, their ages setting
// them b, c, a from the oldest.
TEST(SavedCopies, RemovesTheOldestCopiesBeyondTheLimit) {
  const std::uint64_t page = kPage.size();
  struct Row {
    const char* name;
    std::uint64_t limit;
    std::set<std::string> left;
    bool kept = true;
  };
  const Row rows[] = {
      {"all within the limit", 4 * page, {"a", "b", "c", "d"}},
      {"one over: the oldest goes", 3 * page, {"a", "c", "d"}},
      {"two over: the two oldest go", 2 * page + page / 2, {"a", "d"}},
      {"room for one", page, {"d"}},
      {"the new copy larger than the limit", page - 1, {"a", "b", "c"}, false},
  };
  for (const Row& row : rows) {
    test::TempFolder folder;
    std::ostringstream roomyNotices;
    SavedCopies roomy(folder.path(), 1 << 20, roomyNotices);
    const std::pair<const char*, int> ages[] = {{"a", 1}, {"b", 3}, {"c", 2}};
    for (const auto& [address, hours] : ages) {
      ASSERT_EQ(Save(roomy, address, kPage), "");
      MakeOlder(roomy.CopyOf(address).value(), hours);
    }
    std::ostringstream copiesNotices;
    SavedCopies copies(folder.path(), row.limit, copiesNotices);
    const std::string file = Written(copies, "d", kPage);
    MakeOlder(file, 5);
    std::string error;
    EXPECT_EQ(copies.Keep(file, "d", error), row.kept) << row.name << ": " << error;
    std::set<std::string> left;
    for (const char* address : {"a", "b", "c", "d"}) {
      if (copies.CopyOf(address)) left.insert(address);
    }
    EXPECT_EQ(left, row.left) << row.name;
    EXPECT_EQ(FilesIn(folder.path()), static_cast<int>(row.left.size())) << row.name;
  }
}

// Only the copies and the copies being written count towards the limit, and only the
// copies are removed: other files, a file being written and a link, and what the link
// leads to outside, stay, however old.
TEST(SavedCopies, CountsAndRemovesOnlyTheCopies) {
  test::TempFolder root;
  const std::string folder = root.File("copies");
  std::ostringstream copiesNotices;
  SavedCopies copies(folder, 3 * kPage.size(), copiesNotices);
  const std::string large(10 * kPage.size(), 'x');
  const std::string beingWritten = Written(copies, "http://w/", kPage);
  const std::string notes = root.Write("copies/notes.txt", large);
  const std::string outside = root.Write("outside.mhtml", large);
  const std::string link = root.File("copies/0123456789abcdef.mhtml");
  fs::create_symlink(outside, link);
  for (const std::string& file : {beingWritten, notes, outside}) MakeOlder(file, 5);

  ASSERT_EQ(Save(copies, "a", kPage), "");
  MakeOlder(copies.CopyOf("a").value(), 2);
  ASSERT_EQ(Save(copies, "b", kPage), "");
  EXPECT_TRUE(copies.CopyOf("a").has_value()) << "two copies fit the limit";
  MakeOlder(copies.CopyOf("b").value(), 1);
  ASSERT_EQ(Save(copies, "c", kPage), "");
  EXPECT_FALSE(copies.CopyOf("a").has_value()) << "the oldest copy goes";
  EXPECT_TRUE(copies.CopyOf("b").has_value());
  EXPECT_TRUE(copies.CopyOf("c").has_value());
  EXPECT_EQ(test::ReadFile(beingWritten), kPage);
  for (const std::string& file : {notes, outside}) {
    EXPECT_EQ(test::ReadFile(file), large) << file;
  }
  EXPECT_TRUE(fs::is_symlink(link));
}

// A file being written that was left a day ago by a save that never ended goes when a copy
// is kept; one being written now, and any other file, stay.
TEST(SavedCopies, RemovesFilesLeftBeingWrittenADayAgo) {
  test::TempFolder folder;
  std::ostringstream copiesNotices;
  SavedCopies copies(folder.path(), 1 << 20, copiesNotices);
  const std::string left = Written(copies, "http://a/", kPage);
  const std::string now = Written(copies, "http://b/", kPage);
  const std::string notes = folder.Write("notes.txt", "mine");
  MakeOlder(left, 48);
  MakeOlder(notes, 48);
  // Another user's file, though named as one being written, is not the user's to remove.
  const std::string anothers = Written(copies, "http://d/", kPage);
  const bool asRoot = ::geteuid() == 0;
  if (asRoot) {
    ASSERT_EQ(::chown(anothers.c_str(), kOtherUser, kOtherUser), 0);
  }
  MakeOlder(anothers, 48);
  ASSERT_EQ(Save(copies, "http://c/", kPage), "");
  EXPECT_FALSE(fs::exists(left));
  EXPECT_TRUE(fs::exists(now));
  EXPECT_TRUE(fs::exists(notes));
  EXPECT_EQ(fs::exists(anothers), asRoot);
}

// Keep takes only a file from NewCopyFile in its folder, for an address; anything else is
// refused and stays as it is, and so does the copy kept before.
TEST(SavedCopies, RefusesWhatIsNoCopyBeingWrittenInItsFolder) {
  struct Row {
    const char* name;
    std::function<std::string(const test::TempFolder& root, SavedCopies& copies)> written;
    std::string address = "http://new/";
  };
  const Row rows[] = {
      {"a file outside the folder",
       [](const test::TempFolder& root, SavedCopies&) {
         return root.Write("page.XXXXXX.part", kPage);
       }},
      {"a path out of the folder",
       [](const test::TempFolder& root, SavedCopies&) {
         root.Write("page.XXXXXX.part", kPage);
         return root.File("copies/../page.XXXXXX.part");
       }},
      {"a file in a folder within",
       [](const test::TempFolder& root, SavedCopies&) {
         fs::create_directory(root.File("copies/inner"));
         return root.Write("copies/inner/page.XXXXXX.part", kPage);
       }},
      {"a link to a file outside",
       [](const test::TempFolder& root, SavedCopies&) {
         const std::string link = root.File("copies/page.XXXXXX.part");
         fs::create_symlink(root.Write("page.XXXXXX.part", kPage), link);
         return link;
       }},
      {"a copy already kept",
       [](const test::TempFolder&, SavedCopies& copies) {
         return copies.CopyOf("http://old/").value();
       }},
      {"a file that is not there",
       [](const test::TempFolder& root, SavedCopies&) {
         return root.File("copies/page.XXXXXX.part");
       }},
      {"a relative path", [](const test::TempFolder&, SavedCopies&) { return "page.part"; }},
      {"no address",
       [](const test::TempFolder&, SavedCopies& copies) {
         return Written(copies, "http://new/", kPage);
       },
       ""},
  };
  for (const Row& row : rows) {
    test::TempFolder root;
    const std::string folder = root.File("copies");
    std::ostringstream copiesNotices;
    SavedCopies copies(folder, 1 << 20, copiesNotices);
    ASSERT_EQ(Save(copies, "http://old/", kPage), "");
    const std::string written = row.written(root, copies);
    const std::string bytesBefore = test::ReadFile(written);
    std::string error;
    EXPECT_FALSE(copies.Keep(written, row.address, error)) << row.name;
    EXPECT_EQ(error, row.address.empty() ? "no web address to keep a copy of"
                                         : written + ": not a copy being written in " + folder)
        << row.name;
    EXPECT_EQ(test::ReadFile(written), bytesBefore) << row.name;
    EXPECT_EQ(test::ReadFile(root.File("page.XXXXXX.part")),
              fs::exists(root.File("page.XXXXXX.part")) ? kPage : "")
        << row.name;
    EXPECT_EQ(test::ReadFile(copies.CopyOf("http://old/").value_or("")), kPage) << row.name;
    EXPECT_EQ(copies.CopyOf("http://new/"), std::nullopt) << row.name;
  }
}

// No file to write into where the folder cannot be made or there is no address; what
// stands in the folder's way stays as it is.
TEST(SavedCopies, NoFileWhereTheFolderCannotBeMade) {
  struct Row {
    const char* name;
    const char* folder;
    const char* address;
    const char* error;  // after the test's folder, where it starts with "/"
  };
  const Row rows[] = {
      {"a file in a parent folder's place", "/plain/pagewheel", "http://x/",
       "/plain: Not a directory"},
      {"a file in the folder's place", "/plain", "http://x/", "/plain: Not a directory"},
      {"no address", "/copies", "", "no web address to keep a copy of"},
  };
  for (const Row& row : rows) {
    test::TempFolder root;
    root.Write("plain", "mine");
    std::ostringstream copiesNotices;
    SavedCopies copies(root.path() + row.folder, 1 << 20, copiesNotices);
    std::string error;
    EXPECT_EQ(copies.NewCopyFile(row.address, error), "") << row.name;
    EXPECT_EQ(error, row.error[0] == '/' ? root.path() + row.error : row.error) << row.name;
    EXPECT_EQ(root.Read("plain"), "mine") << row.name;
  }
}

// In a folder that cannot be written, no new copy is begun nor kept, and the folder's
// copies stay. Root may write into any folder, so as root the copies are used as "nobody"
// in a child, which owns the folder (for the while) and the file it wrote.
TEST(SavedCopies, AReadOnlyFolderKeepsItsCopies) {
  test::TempFolder root;
  ::chmod(root.path().c_str(), 0755);
  const std::string folder = root.File("copies");
  std::ostringstream copiesNotices;
  SavedCopies copies(folder, 1 << 20, copiesNotices);
  ASSERT_EQ(Save(copies, "a", kPage), "");
  const std::string file = Written(copies, "foobar", kPage);
  const bool asRoot = ::geteuid() == 0;
  if (asRoot) {
    ASSERT_EQ(::chown(file.c_str(), test::kNobody, test::kNobody), 0);
    ASSERT_EQ(::chown(folder.c_str(), test::kNobody, test::kNobody), 0);
  }
  ::chmod(folder.c_str(), 0555);
  const std::string answer = test::InForkedChild(
      [&] {
        std::string begun, kept;
        std::ostringstream readOnlyNotices;
        SavedCopies readOnly(folder, 1 << 20, readOnlyNotices);
        readOnly.NewCopyFile("foobar", begun);
        readOnly.Keep(file, "foobar", kept);
        return begun + "\n" + kept + readOnlyNotices.str();
      },
      {.withoutPrivileges = true});
  ::chmod(folder.c_str(), 0755);
  if (asRoot) {
    ASSERT_EQ(::chown(folder.c_str(), 0, 0), 0);
  }
  const std::string error = folder + ", the folder of 85944171f73967e8.mhtml: Permission denied";
  EXPECT_EQ(answer, error + "\n" + error);
  EXPECT_EQ(test::ReadFile(copies.CopyOf("a").value_or("")), kPage);
  EXPECT_EQ(copies.CopyOf("foobar"), std::nullopt);
}

// A folder of copies that is a link, another user's, or may be written by others is not
// used at all: no copy is read, begun or kept in it, nothing in it changes, and the copies
// say so once, whatever is asked of them. One of the user's own that others may only read
// is used. Only root can give a folder to another user (CI runs as root).
TEST(SavedCopies, RefusesAFolderThatIsNotTheUsersOwnAlone) {
  struct Row {
    const char* name;
    // Makes the folder of copies `folder` out of `real`, a folder of the user's own alone.
    std::function<void(const std::string& folder, const std::string& real)> make;
    const char* reason;  // none where the folder is used
    bool needsRoot = false;
  };
  auto moved = [](mode_t mode, uid_t owner) {
    return [mode, owner](const std::string& folder, const std::string& real) {
      fs::rename(real, folder);
      ASSERT_EQ(::chown(folder.c_str(), owner, static_cast<gid_t>(-1)), 0);
      ASSERT_EQ(::chmod(folder.c_str(), mode), 0);
    };
  };
  const Row rows[] = {
      {"a link to a folder of the user's own",
       [](const std::string& folder, const std::string& real) { fs::create_symlink(real, folder); },
       "is a symbolic link"},
      {"a link to nothing",
       [](const std::string& folder, const std::string& real) {
         fs::create_symlink(real + "/none", folder);
       },
       "is a symbolic link"},
      {"another user's", moved(0700, kOtherUser), "belongs to another user", true},
      {"written by the group too", moved(0770, ::geteuid()), "may be written by other users"},
      {"written by everybody", moved(0703, ::geteuid()), "may be written by other users"},
      {"the user's own, read by everybody", moved(0755, ::geteuid()), nullptr},
  };
  for (const Row& row : rows) {
    if (row.needsRoot && ::geteuid() != 0) continue;
    test::TempFolder root;
    const std::string real = root.File("real");
    std::string writtenName;
    {
      std::ostringstream ownNotices;
      SavedCopies own(real, 1 << 20, ownNotices);
      ASSERT_EQ(Save(own, "http://x/", kPage), "") << row.name;
      writtenName = fs::path(Written(own, "http://y/", kPage)).filename().string();
    }
    fs::create_directory(root.File("cache"));
    const std::string folder = root.File("cache/pagewheel");
    row.make(folder, real);
    const std::string holder = fs::is_symlink(folder) ? real : folder;
    const std::map<std::string, std::string> before = Contents(holder);
    const std::string written = folder + "/" + writtenName;

    std::ostringstream notices;
    SavedCopies copies(folder, 1 << 20, notices);
    if (row.reason == nullptr) {
      EXPECT_TRUE(copies.CopyOf("http://x/").has_value()) << row.name;
      EXPECT_EQ(notices.str(), "") << row.name;
      continue;
    }
    const std::string line =
        "Pagewheel uses no saved copies of web pages: their folder " + folder + " " + row.reason;
    EXPECT_EQ(copies.CopyOf("http://x/"), std::nullopt) << row.name;
    std::string error;
    EXPECT_EQ(copies.NewCopyFile("http://z/", error), "") << row.name;
    EXPECT_EQ(error, line) << row.name;
    EXPECT_FALSE(copies.MakeRoomFor(written, "http://y/", error)) << row.name;
    EXPECT_FALSE(copies.Keep(written, "http://y/", error)) << row.name;
    copies.Discard(written);
    EXPECT_EQ(copies.CopyOf("http://x/"), std::nullopt) << row.name;
    EXPECT_EQ(Contents(holder), before) << row.name;
    EXPECT_EQ(notices.str(), line + "\n") << row.name;
  }
}

// In a copy's place, another user's file, a link or anything but a regular file is never
// read, replaced, counted or removed: a new copy of the address is not kept (the file
// written for it goes) and the address is given up. Only root can give a file to another
// user.
TEST(SavedCopies, LeavesWhatIsNotTheUsersOwnInACopysPlace) {
  struct Row {
    const char* name;
    std::function<void(const test::TempFolder& root, const std::string& copy)> spoil;
    bool needsRoot = false;
  };
  const Row rows[] = {
      {"another user's whole copy",
       [](const test::TempFolder&, const std::string& copy) {
         MakeOlder(copy, 5);
         ASSERT_EQ(::chown(copy.c_str(), kOtherUser, kOtherUser), 0);
       },
       true},
      {"a link to a whole copy outside",
       [](const test::TempFolder& root, const std::string& copy) {
         fs::remove(copy);
         fs::create_symlink(root.Write("page.mhtml", kPage), copy);
       }},
      {"a folder",
       [](const test::TempFolder&, const std::string& copy) {
         fs::remove(copy);
         fs::create_directory(copy);
       }},
      {"a named pipe",
       [](const test::TempFolder&, const std::string& copy) {
         fs::remove(copy);
         ::mkfifo(copy.c_str(), 0600);
       }},
  };
  for (const Row& row : rows) {
    if (row.needsRoot && ::geteuid() != 0) continue;
    test::TempFolder root;
    const std::string folder = root.File("copies");
    std::ostringstream notices;
    SavedCopies copies(folder, 2 * kPage.size(), notices);
    ASSERT_EQ(Save(copies, "http://x/", kPage), "") << row.name;
    const std::string copy = copies.CopyOf("http://x/").value();
    row.spoil(root, copy);
    const std::map<std::string, std::string> before = Contents(folder);

    EXPECT_EQ(copies.CopyOf("http://x/"), std::nullopt) << row.name;
    const std::string written = Written(copies, "http://x/", kPage);
    std::string error;
    EXPECT_FALSE(copies.Keep(written, "http://x/", error)) << row.name;
    EXPECT_EQ(error, copy +
                         ": not a copy of the user's own (another user's file, a link, or "
                         "no regular file)")
        << row.name;
    EXPECT_FALSE(fs::exists(written)) << row.name;
    EXPECT_EQ(copies.NewCopyFile("http://x/", error), "") << row.name << ": given up";
    // Two copies fill the limit; what stands in the copy's place neither counts nor goes.
    ASSERT_EQ(Save(copies, "a", kPage), "") << row.name;
    ASSERT_EQ(Save(copies, "b", kPage), "") << row.name;
    EXPECT_TRUE(copies.CopyOf("a").has_value()) << row.name;
    const std::string copyName = fs::path(copy).filename().string();
    const std::map<std::string, std::string> after = Contents(folder);
    EXPECT_EQ(after.contains(copyName) ? after.at(copyName) : "(gone)", before.at(copyName))
        << row.name;
    EXPECT_EQ(after.size(), 3u) << row.name;
    EXPECT_EQ(notices.str(), "") << row.name;
  }
}

// A copy being written counts towards the limit with the size it has so far: keeping a
// copy makes room for it, and so does the copy being written as it grows; one that grows
// beyond the limit alone is removed, and its address is not saved again.
TEST(SavedCopies, CountsACopyBeingWrittenTowardsTheLimit) {
  const std::uint64_t page = kPage.size();
  test::TempFolder folder;
  std::ostringstream notices;
  SavedCopies copies(folder.path(), 3 * page, notices);
  ASSERT_EQ(Save(copies, "a", kPage), "");
  MakeOlder(copies.CopyOf("a").value(), 3);
  ASSERT_EQ(Save(copies, "b", kPage), "");
  MakeOlder(copies.CopyOf("b").value(), 2);
  const std::string growing = Written(copies, "http://big/", kPage);

  // Three copies and the one being written are four pages: the oldest copy goes.
  ASSERT_EQ(Save(copies, "c", kPage), "");
  EXPECT_FALSE(copies.CopyOf("a").has_value()) << "the copy being written did not count";
  EXPECT_TRUE(copies.CopyOf("b").has_value());
  EXPECT_TRUE(copies.CopyOf("c").has_value());

  // It grows to two pages: the next oldest copy goes.
  std::ofstream(growing, std::ios::binary | std::ios::app) << kPage;
  std::string error;
  EXPECT_TRUE(copies.MakeRoomFor(growing, "http://big/", error)) << error;
  EXPECT_FALSE(copies.CopyOf("b").has_value());
  EXPECT_TRUE(copies.CopyOf("c").has_value());

  // It grows beyond the limit alone: it goes, the copy left stays, and no new copy of the
  // address is begun.
  std::ofstream(growing, std::ios::binary | std::ios::app) << kPage << kPage;
  EXPECT_FALSE(copies.MakeRoomFor(growing, "http://big/", error));
  EXPECT_EQ(error,
            growing + ": the page's copy is larger than " + std::to_string(3 * page) + " bytes");
  EXPECT_FALSE(fs::exists(growing));
  EXPECT_TRUE(copies.CopyOf("c").has_value());
  EXPECT_EQ(copies.NewCopyFile("http://big/", error), "");
  EXPECT_EQ(FilesIn(folder.path()), 1);
}

// An address whose copy could not be saved (cut short, larger than the limit, outgrowing
// it while written, a save that ended midway) gets no new file to write a copy into while
// the copies live, the run of the show: the show does not save it at every turn. Its old
// copy is still read, other addresses are saved, and the next run tries it again.
TEST(SavedCopies, AnAddressWhoseCopyFailedIsNotSavedAgain) {
  const std::string address = "http://x/";
  const std::string large(3 * kPage.size(), 'x');
  struct Row {
    const char* name;
    std::function<void(SavedCopies& copies)> fail;
  };
  const Row rows[] = {
      {"cut short",
       [&](SavedCopies& copies) {
         std::string error;
         EXPECT_FALSE(copies.Keep(Written(copies, address, kPage.substr(0, 10)), address, error));
       }},
      {"larger than the limit",
       [&](SavedCopies& copies) {
         std::string error;
         EXPECT_FALSE(copies.Keep(Written(copies, address, kPage + large), address, error));
       }},
      {"outgrowing the limit while written",
       [&](SavedCopies& copies) {
         std::string error;
         EXPECT_FALSE(copies.MakeRoomFor(Written(copies, address, large), address, error));
       }},
      {"a save that ended midway",
       [&](SavedCopies& copies) {
         copies.Discard(Written(copies, address, kPage.substr(0, 10)));
         copies.GiveUp(address);
       }},
  };
  for (const Row& row : rows) {
    test::TempFolder folder;
    std::ostringstream notices;
    SavedCopies copies(folder.path(), 2 * kPage.size(), notices);
    ASSERT_EQ(Save(copies, address, kPage), "") << row.name;
    row.fail(copies);
    std::string error;
    EXPECT_EQ(copies.NewCopyFile(address, error), "") << row.name;
    EXPECT_EQ(error, "no copy of this address is saved again while the show runs: " + address)
        << row.name;
    EXPECT_EQ(test::ReadFile(copies.CopyOf(address).value_or("")), kPage) << row.name;
    EXPECT_EQ(Save(copies, "http://other/", kPage), "") << row.name;
    EXPECT_EQ(FilesIn(folder.path()), 2) << row.name << ": a failed copy was left";

    std::ostringstream nextNotices;
    SavedCopies nextRun(folder.path(), 2 * kPage.size(), nextNotices);
    EXPECT_EQ(Save(nextRun, address, kPage), "") << row.name;
  }
}

}  // namespace
}  // namespace pgw
