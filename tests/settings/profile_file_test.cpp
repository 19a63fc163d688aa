/*
 * Tests the profile reader. A table of cases feeds raw text to ProfileFile::Parse and checks what
 * Value gives for one section and key, with an empty string where nothing matches. The cases cover
 * case-blind names, trimmed blanks, removal of one pair of quotes, every kind of line end,
 * first-wins duplicates and stray bytes. The other tests go through the file system:
 * ProfileFile::Read on missing, very large, moved or unreadable profiles, and ReadProfileBytes
 * with LoadStartupSettings on files that must be refused. Reads that could block or fill the
 * memory run in a forked child.
 */
#include "saver/settings/profile_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "saver/startup/first_run.h"
#include "tests/support/forked_work.h"
#include "tests/support/temp_folder.h"

namespace pgw {
namespace {

using namespace std::string_literals;

// One parse case: file is the raw profile text, and expected is what Value must give for section
// and key. name becomes the case's suffix in the test's name.
struct ReaderCase {
  const char* name;
  std::string file;
  std::string section;
  std::string key;
  std::string expected;
};

// gtest finds this overload by argument lookup and uses it to print a failing parameter; printing
// only the name keeps the 100000-byte value and NUL bytes out of the output.
void PrintTo(const ReaderCase& c, std::ostream* os) {
  *os << c.name;
}

class ReaderRules : public testing::TestWithParam<ReaderCase> {};

TEST_P(ReaderRules, GivesTheValueTheRulesGive) {
  const ReaderCase& c = GetParam();
  ProfileFile file = ProfileFile::Parse(c.file);
  EXPECT_EQ(file.Value(c.section, c.key), c.expected);
}

// Shared so that LongValueWhole builds both its file and its expected value from the same bytes;
// at 100000 bytes it shows that no line length limit cuts a value.
const std::string kLongValue(100000, 'q');

// The last lambda turns each case's name into its test's name, so a failure reads as, for example,
// Profile/ReaderRules.GivesTheValueTheRulesGive/Plain. The cases with NUL bytes use the s suffix
// because a char literal would end at the first byte 0.
INSTANTIATE_TEST_SUITE_P(
    Profile, ReaderRules,
    testing::Values(
        ReaderCase{"Plain", "[Pages]\r\nPage0=a.htm\r\n", "Pages", "Page0", "a.htm"},
        ReaderCase{"SectionInOtherCase", "[PAGES]\r\nPage0=a\r\n", "Pages", "Page0", "a"},
        ReaderCase{"KeyInOtherCase", "[Pages]\r\npAGE0=a\r\n", "Pages", "Page0", "a"},
        ReaderCase{"AskedInOtherCase", "[Display]\r\nSat=1\r\n", "DISPLAY", "SAT", "1"},
        ReaderCase{"BlanksAroundKeyAndValue", "[S]\r\n  k \t=  a b \t\r\n", "S", "k", "a b"},
        ReaderCase{"BlanksAroundSectionName", "[ S ]\r\nk=v\r\n", "S", "k", "v"},
        ReaderCase{"DoubleQuotesRemoved", "[S]\r\nk=\"a b\"\r\n", "S", "k", "a b"},
        ReaderCase{"SingleQuotesRemoved", "[S]\r\nk='a b'\r\n", "S", "k", "a b"},
        ReaderCase{"OnlyOnePairRemoved", "[S]\r\nk=\"\"a\"\"\r\n", "S", "k", "\"a\""},
        ReaderCase{"BlanksInsideQuotesKept", "[S]\r\nk=\" a \"\r\n", "S", "k", " a "},
        ReaderCase{"UnpairedQuoteKept", "[S]\r\nk=\"a\r\n", "S", "k", "\"a"},
        ReaderCase{"MixedQuotesKept", "[S]\r\nk=\"a'\r\n", "S", "k", "\"a'"},
        ReaderCase{"LoneQuoteKept", "[S]\r\nk=\"\r\n", "S", "k", "\""},
        ReaderCase{"ValueWithEquals", "[S]\r\nk=a=b\r\n", "S", "k", "a=b"},
        ReaderCase{"EmptyValue", "[S]\r\nk=\r\nj=x\r\n", "S", "k", ""},
        ReaderCase{"LfOnly", "[S]\nk=v\nj=w\n", "S", "j", "w"},
        ReaderCase{"CrOnly", "[S]\rk=v\rj=w\r", "S", "j", "w"},
        ReaderCase{"MixedLineEnds", "[S]\r\nk=v\nj=w\rl=x", "S", "l", "x"},
        ReaderCase{"NoLineEndAtTheEnd", "[S]\r\nk=v", "S", "k", "v"},
        ReaderCase{"FirstKeyWins", "[S]\r\nk=first\r\nK=second\r\n", "S", "k", "first"},
        ReaderCase{"FirstSectionWins", "[S]\r\nk=first\r\n[s]\r\nk=second\r\n", "S", "k", "first"},
        ReaderCase{"KeyOnlyInRepeatedSection", "[S]\r\na=1\r\n[S]\r\nk=v\r\n", "S", "k", ""},
        ReaderCase{"OtherSectionsBetween", "[A]\r\nk=a\r\n[B]\r\nk=b\r\n", "B", "k", "b"},
        ReaderCase{"KeyBeforeAnySection", "k=v\r\n[S]\r\n", "S", "k", ""},
        ReaderCase{"LineWithoutEquals", "[S]\r\nk\r\nk=v\r\n", "S", "k", "v"},
        ReaderCase{"MissingKey", "[S]\r\nk=v\r\n", "S", "other", ""},
        ReaderCase{"MissingSection", "[S]\r\nk=v\r\n", "T", "k", ""},
        ReaderCase{"EmptyFile", "", "S", "k", ""},
        ReaderCase{"UnclosedSectionName", "[S\r\nk=v\r\n", "S", "k", "v"},
        ReaderCase{"NulBytesKept", "[S]\r\nk=a\0b\r\n"s, "S", "k", "a\0b"s},
        ReaderCase{"NonUtf8BytesKept", "[S]\r\nk=/m\xff\xfe/x\xc3(.htm\r\n", "S", "k",
                   "/m\xff\xfe/x\xc3(.htm"},
        ReaderCase{"LongValueWhole", "[S]\r\nk=" + kLongValue + "\r\n", "S", "k", kLongValue},
        ReaderCase{"GarbageAround", "\x01\x02[\xff\r\n=\r\n[S]\r\n\0=\0\r\nk=v\r\n]]\r\n"s, "S",
                   "k", "v"}),
    [](const testing::TestParamInfo<ReaderCase>& info) { return info.param.name; });

TEST(ProfileRead, MissingFileReadsAsEmpty) {
  test::TempFolder folder;
  ProfileFile file = ProfileFile::Read(folder.File("absent.ini"));
  EXPECT_EQ(file.Value("Pages", "Page0"), "");
}

// Only a regular file of at most 64 MB is read. Anything else reads as a missing file, at
// once and without filling the memory, with the reason; start-up then takes the sample
// pages. Each read runs in a child process, so that one that waits or takes all the memory
// fails instead of hanging.
TEST(ProfileRead, ReadsOnlyRegularFilesOfAtMost64MB) {
  const std::string notRegular = ": not a regular file (a folder, a device or a named pipe)";
  // Writes a small valid profile, then truncate stretches it to exactly size bytes, padded with
  // bytes 0, so Page0 still reads as mine.htm. For 64 << 20 that is 67108864 bytes. If the stretch
  // fails, the path "no room" makes the expectations fail instead of testing the wrong file.
  auto sized = [](test::TempFolder& f, std::size_t size) {
    const std::string path = f.Write("pgwh.ini", "[Pages]\r\nPage0=mine.htm\r\n");
    if (::truncate(path.c_str(), static_cast<off_t>(size)) != 0) return std::string("no room");
    return path;
  };
  struct Row {
    const char* name;
    std::function<std::string(test::TempFolder&)> make;  // gives the file's path
    std::string problem;                                 // after the path; empty: read
  };
  const Row rows[] = {
      {"named pipe",
       [](test::TempFolder& f) {
         ::mkfifo(f.File("pgwh.ini").c_str(), 0600);
         // Opening a named pipe for reading waits until a writer appears, so a reader that opened
         // it would hang here.
         return f.File("pgwh.ini");
       },
       notRegular},
      {"link to /dev/zero",
       [](test::TempFolder& f) {
         // The link itself is a link, but its target is an endless device. A check on the path
         // must therefore look at what the link names.
         if (::symlink("/dev/zero", f.File("pgwh.ini").c_str()) != 0) return std::string("no link");
         return f.File("pgwh.ini");
       },
       notRegular},
      {"folder",
       [](test::TempFolder& f) {
         ::mkdir(f.File("pgwh.ini").c_str(), 0700);
         return f.File("pgwh.ini");
       },
       notRegular},
      {"file of 64 MB and a byte", [&](test::TempFolder& f) { return sized(f, (64 << 20) + 1); },
       ": larger than 64 MB"},
      {"file of 64 MB", [&](test::TempFolder& f) { return sized(f, 64 << 20); }, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    test::TempFolder folder;
    const std::string path = row.make(folder);
    const std::string answer = test::InForkedChild([&] {
      const ProfileBytes read = ReadProfileBytes(path);
      SaverSettings settings;
      LoadStartupSettings(settings, folder.path(), folder.path());
      // Joins the reason, the byte count and the first page with "|", so that a single comparison
      // checks all three. A good 64 MB file gives "|67108864|mine.htm".
      return read.problem + "|" + std::to_string(read.bytes.size()) + "|" + settings.Pages[0];
    });
    if (row.problem.empty()) {
      EXPECT_EQ(answer, "|" + std::to_string(64 << 20) + "|mine.htm");
    } else {
      // A refused file gives 0 bytes, and start-up then falls back to htmlpgw/1.htm in the folder.
      EXPECT_EQ(answer, path + row.problem + "|0|" + folder.File("htmlpgw/1.htm"));
    }
  }
}

// 60 MB, just under the limit.
TEST(ProfileRead, ReadsTheFileWhole) {
  test::TempFolder folder;
  const std::string value(20000, 'q');
  std::string text = "[Pages]\r\n";
  // 3000 values of 20000 bytes make 60000000 bytes plus the keys, under the limit of 67108864.
  // Asking for the last key and for a section after it shows that nothing was cut.
  for (int i = 0; i < 3000; ++i) text += "Page" + std::to_string(i) + "=" + value + "\r\n";
  text += "[Display]\r\nSat=1\r\n";
  ProfileFile file = ProfileFile::Read(folder.Write("big.ini", text));
  EXPECT_EQ(file.Value("Pages", "Page2999"), value);
  EXPECT_EQ(file.Value("Display", "Sat"), "1");
}

TEST(ProfileRead, ValuesSurviveAMoveOfTheProfile) {
  ProfileFile first = ProfileFile::Parse("[S]\r\nk=v\r\n");
  // Reads from the moved-to object only. The value must still come back whole after the profile
  // changes hands.
  ProfileFile moved = std::move(first);
  EXPECT_EQ(moved.Value("S", "k"), "v");
}

// A file the user may not read gives the same as a missing one. As root every file is
// readable, so the read then runs in a child process under the unprivileged "nobody".
TEST(ProfileRead, UnreadableFileReadsAsEmpty) {
  test::TempFolder folder;
  ::chmod(folder.path().c_str(), 0755);
  std::string path = folder.Write("locked.ini", "[S]\r\nk=v\r\n");
  ::chmod(path.c_str(), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group is dropped before the user, because once the process is no longer root, setgid
    // would be refused. 65534 is used here as the user and group "nobody".
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
    bool empty = ProfileFile::Read(path).Value("S", "k").empty();
    // Makes sure the file really denies this user reading, so that a pass cannot come from a file
    // that was readable after all.
    bool reallyLocked = ::access(path.c_str(), R_OK) != 0;
    ::_exit(!reallyLocked ? 2 : empty ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // A child that crashed or was killed counts as a failure here, not as an exit status.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the value was read, 2: the file was readable, "
                                       "3: could not drop privileges";
}

}  // namespace
}  // namespace pgw
