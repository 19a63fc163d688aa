/*
 * Checks the two tests made before a search. IsAcceptedPattern takes only the listed patterns byte
 * for byte, refusing any change of case, added blanks or joined patterns. CleanedFolder trims
 * blanks and drops a trailing slash, leaving "" for the root.
 */
#include "saver/import/search_request.h"

#include <gtest/gtest.h>

namespace pgw {
namespace {

TEST(SearchRequest, OnlyTheSevenPatternsAsTheyAreWritten) {
  for (std::string_view pattern : kAcceptedPatterns) {
    EXPECT_TRUE(IsAcceptedPattern(pattern)) << pattern;
  }
  for (std::string_view pattern :
       {"*.HTM", " *.htm", "*.htm ", "*.png", "*", "", "*.htm;*.jpg", "*.Swf"}) {
    EXPECT_FALSE(IsAcceptedPattern(pattern)) << "'" << pattern << "'";
  }
}

// Only one slash goes, so "site//" keeps "site/", and "/" alone becomes "".
TEST(SearchRequest, FolderLosesItsBlanksAndOneTrailingSlash) {
  const struct {
    const char* typed;
    const char* folder;
  } rows[] = {
      {"/home/ana/site", "/home/ana/site"},
      {"  /home/ana/site/ \t", "/home/ana/site"},
      {"/home/ana/site//", "/home/ana/site/"},  // one slash only
      {"/home/ana/my site", "/home/ana/my site"},
      {"   ", ""},  // blanks only: the root
      {"/", ""},
      {" / ", ""},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(CleanedFolder(row.typed), row.folder) << "'" << row.typed << "'";
  }
}

}  // namespace
}  // namespace pgw
