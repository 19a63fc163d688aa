// The folder of the pages' MHTML copies that the show reads when it works offline.
#include "saver/show/saved_copies.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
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

// The folder and its missing parents are made for their owner alone; the copy is written
// into a file of its own that is no copy yet, then kept whole for its owner alone, even
// where the engine made the file anew for everybody to read.
TEST(SavedCopies, KeepsAWholeCopyForItsOwnerOnly) {
  test::TempFolder root;
  const std::string folder = root.File("cache/pagewheel");
  SavedCopies copies(folder, 1 << 20);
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
}

// Copies kept by one build are found by the next: the names come from the FNV-1a hash
// (whose published values these are), never from std::hash.
TEST(SavedCopies, NamesEachCopyByTheHashOfItsAddress) {
  const std::pair<const char*, const char*> rows[] = {
      {"a", "af63dc4c8601ec8c.mhtml"},
      {"foobar", "85944171f73967e8.mhtml"},
  };
  test::TempFolder folder;
  SavedCopies copies(folder.path(), 1 << 20);
  for (const auto& [address, name] : rows) {
    EXPECT_EQ(Save(copies, address, kPage), "");
    EXPECT_EQ(copies.CopyOf(address), folder.File(name)) << address;
  }
}

// Two saves of one page at once each write a file of their own; the last one kept is the
// copy, in place of the one before.
TEST(SavedCopies, ANewCopyTakesTheOldOnesPlace) {
  test::TempFolder folder;
  SavedCopies copies(folder.path(), 1 << 20);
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
    SavedCopies copies(folder.path(), 1 << 20);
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
    SavedCopies copies(root.File("copies"), 1 << 20);
    ASSERT_EQ(Save(copies, "http://x/", kPage), "");
    row.spoil(root, copies.CopyOf("http://x/").value());
    EXPECT_EQ(copies.CopyOf("http://x/"), std::nullopt) << row.name;
  }
}

// Keeping a copy removes the oldest others until all fit the limit; the new copy stays
// even where it is the oldest, or alone larger than the limit. The earlier copies were
// kept in the order a, b, c, their ages setting them b, c, a from the oldest.
TEST(SavedCopies, RemovesTheOldestCopiesBeyondTheLimit) {
  const std::uint64_t page = kPage.size();
  struct Row {
    const char* name;
    std::uint64_t limit;
    std::set<std::string> left;
  };
  const Row rows[] = {
      {"all within the limit", 4 * page, {"a", "b", "c", "d"}},
      {"one over: the oldest goes", 3 * page, {"a", "c", "d"}},
      {"two over: the two oldest go", 2 * page + page / 2, {"a", "d"}},
      {"room for one", page, {"d"}},
      {"the new copy larger than the limit", page - 1, {"d"}},
  };
  for (const Row& row : rows) {
    test::TempFolder folder;
    SavedCopies roomy(folder.path(), 1 << 20);
    const std::pair<const char*, int> ages[] = {{"a", 1}, {"b", 3}, {"c", 2}};
    for (const auto& [address, hours] : ages) {
      ASSERT_EQ(Save(roomy, address, kPage), "");
      MakeOlder(roomy.CopyOf(address).value(), hours);
    }
    SavedCopies copies(folder.path(), row.limit);
    const std::string file = Written(copies, "d", kPage);
    MakeOlder(file, 5);
    std::string error;
    ASSERT_TRUE(copies.Keep(file, "d", error)) << row.name << ": " << error;
    std::set<std::string> left;
    for (const char* address : {"a", "b", "c", "d"}) {
      if (copies.CopyOf(address)) left.insert(address);
    }
    EXPECT_EQ(left, row.left) << row.name;
    EXPECT_EQ(FilesIn(folder.path()), static_cast<int>(row.left.size())) << row.name;
  }
}

// Only the copies count towards the limit and only they are removed: other files, a file
// being written and a link, and what the link leads to outside, stay, however old.
TEST(SavedCopies, CountsAndRemovesOnlyTheCopies) {
  test::TempFolder root;
  const std::string folder = root.File("copies");
  SavedCopies copies(folder, 2 * kPage.size());
  const std::string large(10 * kPage.size(), 'x');
  const std::string beingWritten = Written(copies, "http://w/", large);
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
  for (const std::string& file : {beingWritten, notes, outside}) {
    EXPECT_EQ(test::ReadFile(file), large) << file;
  }
  EXPECT_TRUE(fs::is_symlink(link));
}

// A file being written that was left a day ago by a save that never ended goes when a copy
// is kept; one being written now, and any other file, stay.
TEST(SavedCopies, RemovesFilesLeftBeingWrittenADayAgo) {
  test::TempFolder folder;
  SavedCopies copies(folder.path(), 1 << 20);
  const std::string left = Written(copies, "http://a/", kPage);
  const std::string now = Written(copies, "http://b/", kPage);
  const std::string notes = folder.Write("notes.txt", "mine");
  MakeOlder(left, 48);
  MakeOlder(notes, 48);
  ASSERT_EQ(Save(copies, "http://c/", kPage), "");
  EXPECT_FALSE(fs::exists(left));
  EXPECT_TRUE(fs::exists(now));
  EXPECT_TRUE(fs::exists(notes));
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
    SavedCopies copies(folder, 1 << 20);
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
    SavedCopies copies(root.path() + row.folder, 1 << 20);
    std::string error;
    EXPECT_EQ(copies.NewCopyFile(row.address, error), "") << row.name;
    EXPECT_EQ(error, row.error[0] == '/' ? root.path() + row.error : row.error) << row.name;
    EXPECT_EQ(root.Read("plain"), "mine") << row.name;
  }
}

// In a folder that cannot be written, no new copy is begun nor kept, and the folder's
// copies stay. Root may write into any folder, so as root the copies are used as "nobody"
// in a child, which owns the file it wrote.
TEST(SavedCopies, AReadOnlyFolderKeepsItsCopies) {
  test::TempFolder root;
  ::chmod(root.path().c_str(), 0755);
  const std::string folder = root.File("copies");
  SavedCopies copies(folder, 1);
  ASSERT_EQ(Save(copies, "a", kPage), "");
  const std::string file = Written(copies, "foobar", kPage);
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(file.c_str(), test::kNobody, test::kNobody), 0);
  }
  ::chmod(folder.c_str(), 0555);
  const std::string answer = test::InForkedChild(
      [&] {
        std::string begun, kept;
        SavedCopies readOnly(folder, 1);
        readOnly.NewCopyFile("foobar", begun);
        readOnly.Keep(file, "foobar", kept);
        return begun + "\n" + kept;
      },
      {.withoutPrivileges = true});
  ::chmod(folder.c_str(), 0755);
  const std::string error = folder + ", the folder of 85944171f73967e8.mhtml: Permission denied";
  EXPECT_EQ(answer, error + "\n" + error);
  EXPECT_EQ(test::ReadFile(copies.CopyOf("a").value_or("")), kPage);
  EXPECT_EQ(copies.CopyOf("foobar"), std::nullopt);
}

}  // namespace
}  // namespace pgw
