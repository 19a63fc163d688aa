/*
 * Checks MatchesPattern(name, pattern) against tables of names, patterns and expected results.
 * Letters match regardless of case only within ASCII. A pattern ending in a three-byte extension
 * also matches a longer extension that begins with it. A trailing ".*" may match a name with no
 * dot. "*" takes any run of bytes and "?" exactly one.
 */
#include "saver/import/name_pattern.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pgw {
namespace {

struct Row {
  std::string name;
  std::string pattern;
  bool matches;
};

// Checks every row and reports each failing one with both its name and its pattern, so one run
// shows all mismatches at once.
void ExpectRows(const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    EXPECT_EQ(MatchesPattern(row.name, row.pattern), row.matches)
        << '"' << row.name << "\" against \"" << row.pattern << '"';
  }
}

TEST(MatchesPattern, IgnoresTheCaseOfAsciiLetters) {
  ExpectRows({
      {"index.htm", "*.htm", true},
      {"INDEX.HTM", "*.htm", true},
      {"index.htm", "*.HTM", true},
      {"Movie.Swf", "*.swf", true},
      {"photo.JPG", "*.jpg", true},
      {"INDEX.HTM", "index.htm", true},
      // Bytes outside ASCII have no case here: E9 and C9 are two letters.
      {"caf\xC9.htm", "caf\xE9.htm", false},
      {"caf\xE9.htm", "*.htm", true},
  });
}

TEST(MatchesPattern, TheExtensionMustEndTheName) {
  ExpectRows({
      {"index.htm", "*.html", false},
      {"index.htm.bak", "*.htm", false},
      {"htm", "*.htm", false},
      {"indexhtm", "*.htm", false},
      {"a.b.htm", "*.htm", true},
      {".htm", "*.htm", true},
      {"swf", "*.swf", false},
      {"clip.swf", "*.swf", true},
  });
}

// "*.htm" matches "index.html" and "index.htmx", but the extension must still end the name
// ("index.html.bak" fails) and must begin with the pattern's three bytes ("*.jpg" against "jpeg"
// fails). A two- or four-byte extension gets no such allowance ("*.ht", "*.shtm").
TEST(MatchesPattern, ThreeByteExtensionAlsoMatchesLongerExtensionsStartingWithIt) {
  ExpectRows({
      {"index.html", "*.htm", true},
      {"INDEX.HTML", "*.htm", true},
      {"index.html", "index.htm", true},
      {"a.b.html", "*.htm", true},
      {"index.htmx", "*.htm", true},
      {"index.html", "*.ht?", true},
      {"photo.jpeg", "*.jpe", true},
      {"photo.jpeg", "*.jpg", false},
      {"index.xhtml", "*.htm", false},
      {"index.html.bak", "*.htm", false},
      {"indexhtml", "*.htm", false},
      {"index.html", "*.ht", false},
      {"index.shtml", "*.shtm", false},
      {"index.html", "*.ht*", true},
      {"index.html", "*.h*m", false},
      {"index.htm", "*.htm", true},
  });
}

// "a.*" matches "a" and "a.txt" but not "ab": the dot may go unmatched only when nothing but stars
// follows it.
TEST(MatchesPattern, StarDotStarMatchesEveryName) {
  ExpectRows({
      {"index.htm", "*.*", true},
      {"README", "*.*", true},
      {"archive.tar.gz", "*.*", true},
      {"trailing.", "*.*", true},
      {"a", "a.*", true},
      {"a.txt", "a.*", true},
      {"ab", "a.*", false},
      {"b", "a.*", false},
      {"a", "a.**", true},
      // Only a dot that stands at the end before the stars may stay unmatched.
      {"a", "a.x*", false},
      {"ab", "a.b", false},
  });
}

TEST(MatchesPattern, StarTakesAnyRunAndQuestionMarkOneByte) {
  ExpectRows({
      {"a1.jpg", "a?.jpg", true},
      {"a.jpg", "a?.jpg", false},
      {"a12.jpg", "a?.jpg", false},
      {"abcabd", "*abd", true},
      {"abcabc", "*abd", false},
      {"aaa", "a*a*a", true},
      {"aa", "a*a*a", false},
      {"mississippi", "m*iss*ppi", true},
      {"mississippi", "m*iss*ppx", false},
      {"x", "***", true},
      {"", "*", true},
      {"", "?", false},
      {"", "", true},
      {"a", "", false},
      {"name", "name", true},
      {"name", "nam", false},
      {"nam", "name", false},
  });
}

}  // namespace
}  // namespace pgw
