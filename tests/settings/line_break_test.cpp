#include "saver/settings/line_break.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pgw {
namespace {

// Only the two bytes that end a line in the settings file count, wherever they are;
// other control characters and the Unicode line separators stay on their line.
TEST(HoldsLineBreak, OnlyCarriageReturnAndLineFeed) {
  const struct {
    std::string text;
    bool holds;
  } rows[] = {
      {"", false},
      {"/home/me/pages/first page.htm", false},
      {"tab\there", false},
      {"vertical tab\v and form feed\f", false},
      {"next line \xc2\x85, line separator \xe2\x80\xa8", false},
      {std::string("a\0b", 3), false},
      {"\rabc", true},
      {"a\rbc", true},
      {"abc\r", true},
      {"\nabc", true},
      {"a\nbc", true},
      {"abc\n", true},
      {"\r\nabc", true},
      {"a\r\nbc", true},
      {"abc\r\n", true},
      {"zz\r[Display]\rIzlaz=1\rpwn.htm", true},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(HoldsLineBreak(row.text), row.holds) << row.text;
  }
}

TEST(LineBreaksShown, EachBreakAsItsEscape) {
  EXPECT_EQ(LineBreaksShown(""), "");
  EXPECT_EQ(LineBreaksShown("plain\tname"), "plain\tname");
  EXPECT_EQ(LineBreaksShown("\ra\nb\r\n"), "\\ra\\nb\\r\\n");
  EXPECT_EQ(LineBreaksShown("zz\r[Display]\rIzlaz=1\rpwn.htm"),
            "zz\\r[Display]\\rIzlaz=1\\rpwn.htm");
}

// One name is told alone; several, one a line; past ten, the count of the others.
TEST(LeftOutForLineBreaksMessage, NamesEachLeftOutName) {
  EXPECT_EQ(LeftOutForLineBreaksMessage(std::vector<std::string>{"/pages/zz\r[Display]\rpwn.htm"}),
            "This name is left out: it holds a line break, which the settings file cannot keep "
            "(line breaks are shown as \\r and \\n):\n\n/pages/zz\\r[Display]\\rpwn.htm");
  EXPECT_EQ(LeftOutForLineBreaksMessage(std::vector<std::string>{"a\nb", "c\r\n"}),
            "These names are left out: they hold line breaks, which the settings file cannot "
            "keep (line breaks are shown as \\r and \\n):\n\na\\nb\nc\\r\\n");
  std::vector<std::string> many;
  for (int i = 0; i < 12; ++i) many.push_back(std::to_string(i) + "\r");
  const std::string message = LeftOutForLineBreaksMessage(many);
  EXPECT_NE(message.find(":\n\n0\\r\n1\\r\n"), std::string::npos) << message;
  EXPECT_NE(message.find("\n9\\r\n... and 2 more"), std::string::npos) << message;
  EXPECT_EQ(message.find("10\\r"), std::string::npos) << message;
  EXPECT_EQ(message.substr(message.size() - 5), " more");
}

}  // namespace
}  // namespace pgw
