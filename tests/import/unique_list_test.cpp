/*
 * Checks UniqueList, which keeps texts in the order they were added and refuses a text equal byte
 * for byte to one it already holds. Add tells whether the text went in, and items() gives the kept
 * texts in order.
 */
#include "saver/import/unique_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pgw {
namespace {

using Texts = std::vector<std::string>;

// Letter case, a trailing blank, an empty text and bytes outside ASCII all make a different text;
// only exact repeats return false.
TEST(UniqueList, KeepsTheOrderOfAddingAndLeavesOutExactRepeats) {
  struct Step {
    std::string text;
    bool added;
  };
  const Step steps[] = {
      {"/home/ana/b.htm", true},
      {"/home/ana/a.htm", true},
      {"/home/ana/b.htm", false},
      {"/home/ana/B.htm", true},   // letter case counts
      {"/home/ana/a.htm ", true},  // so does a blank
      {"", true},
      {"", false},
      {"/home/ana/caf\xE9.htm", true},
      {"/home/ana/caf\xC9.htm", true},
      {"/home/ana/a.htm", false},
  };
  UniqueList list;
  for (const Step& step : steps) EXPECT_EQ(list.Add(step.text), step.added) << step.text;
  EXPECT_EQ(list.items(),
            (Texts{"/home/ana/b.htm", "/home/ana/a.htm", "/home/ana/B.htm", "/home/ana/a.htm ", "",
                   "/home/ana/caf\xE9.htm", "/home/ana/caf\xC9.htm"}));
}

// Texts are compared at their full length, so "a\0b", "a\0c" and "a" are three different texts.
TEST(UniqueList, TextsWithNulBytesAreComparedWhole) {
  UniqueList list;
  EXPECT_TRUE(list.Add(std::string("a\0b", 3)));
  EXPECT_TRUE(list.Add(std::string("a\0c", 3)));
  EXPECT_TRUE(list.Add("a"));
  EXPECT_FALSE(list.Add(std::string("a\0b", 3)));
  EXPECT_EQ(list.items().size(), 3u);
}

// With 20000 texts held, every seventh one, counting down from the last, is offered again and each
// is refused, with the order left unchanged.
TEST(UniqueList, AManyThousandsLongListStillRefusesEveryRepeat) {
  UniqueList list;
  Texts expected;
  for (int i = 0; i < 20000; ++i) {
    std::string text = "/pages/" + std::to_string(i) + ".htm";
    ASSERT_TRUE(list.Add(text));
    expected.push_back(text);
  }
  for (int i = 19999; i >= 0; i -= 7) {
    EXPECT_FALSE(list.Add("/pages/" + std::to_string(i) + ".htm"));
  }
  EXPECT_EQ(list.items(), expected);
}

}  // namespace
}  // namespace pgw
