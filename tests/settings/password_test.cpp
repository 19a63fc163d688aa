#include "saver/settings/password.h"

#include <gtest/gtest.h>

#include <string>

namespace pgw {
namespace {

// The bytes that scramble into a blank (0x93), a tab (0xBA), a double or single quote
// (0x91, 0x94), a line feed (0xB9) or a carriage return (0xBE) lose the password where
// the file's reader trims, unquotes or ends the line there.
TEST(PasswordKeptByTheFile, OnlyWhatReadsBackAsTyped) {
  struct Row {
    std::string password;
    bool kept;
  };
  const Row rows[] = {
      {"secret", true},
      {"pass word", true},
      {" blanks at the ends ", true},  // a typed blank scrambles into 0x93
      {"caf\xc3\xa9", true},           // "café"
      {"\xc3\xb3", true},              // "ó": its 0xB3 scrambles into a byte 0
      {std::string(50, 'x'), true},
      {"\xc4\x93", false},  // "ē" ends in 0x93: a trailing blank
      {"\x93"
       "abc",
       false},             // a leading blank
      {"abc\xba", false},  // a trailing tab
      {"\x91"
       "abc"
       "\x91",
       false},  // enclosed in double quotes
      {"\x94"
       "abc"
       "\x94",
       false},            // enclosed in single quotes
      {"abc\x91", true},  // one quote alone stays
      {"a\xb9"
       "b",
       false},  // a line feed inside
      {"a\xbe"
       "b",
       false},  // a carriage return inside
  };
  for (const Row& row : rows) {
    EXPECT_EQ(PasswordKeptByTheFile(row.password), row.kept) << '"' << row.password << '"';
  }
}

}  // namespace
}  // namespace pgw
