/*
 * Checks that FileDialogFilter turns '|'-separated description and pattern pairs into entries
 * joined by ';;', each entry being its description followed by its patterns in parentheses.
 */
#include "saver/utilities/file_filter.h"

#include <gtest/gtest.h>

namespace pgw {
namespace {

TEST(FileDialogFilter, TranslatesTheChoices) {
  struct Row {
    const char* choices;
    const char* filter;
  };
  // A description's own parenthesis is replaced by its patterns, and ';'-separated patterns become
  // space-separated with empty ones dropped. A description left without patterns yields nothing.
  const Row rows[] = {
      {"HTM, HTML (*.htm)|*.htm*|Jpg (*.jpg)|*.jpg|Gif (*.gif)|*.gif|Bmp (*.bmp)|*.bmp|Png "
       "(*.png)|*.png",
       "HTM, HTML (*.htm*);;Jpg (*.jpg);;Gif (*.gif);;Bmp (*.bmp);;Png (*.png)"},
      {"MP3(*.mp3)|*.mp3|All file types(*.*)|*.*", "MP3 (*.mp3);;All file types (*.*)"},
      {"Sound|*.mp3;*.wav;*.mid", "Sound (*.mp3 *.wav *.mid)"},
      {"All files|*.*", "All files (*.*)"},
      {"Pictures|*.jpg;;*.png;", "Pictures (*.jpg *.png)"},
      {"Only a description", ""},
      {"Pages|*.htm|Dangling", "Pages (*.htm)"},
      {"", ""},
  };
  for (const Row& row : rows) EXPECT_EQ(FileDialogFilter(row.choices), row.filter) << row.choices;
}

}  // namespace
}  // namespace pgw
