/*
 * Scrambles a password by exclusive or on each byte, and tests it by writing it scrambled into a
 * one-section profile text and reading it back with the file parser.
 */
#include "saver/settings/password.h"

#include "saver/settings/profile_file.h"
#include "saver/texts.h"

namespace pgw {

std::string DecodePassword(std::string_view text) {
  constexpr unsigned char kKey = 0xB3;
  std::string result(text);
  for (char& c : result) c = static_cast<char>(static_cast<unsigned char>(c) ^ kKey);
  return result;
}

bool PasswordKeptByTheFile(std::string_view password) {
  std::string line = "[";
  line.append(texts::kDisplaySection).append("]\r\n").append(texts::kPasswordKey).append("=");
  line.append(DecodePassword(password)).append("\r\n");
  const ProfileFile file = ProfileFile::Parse(std::move(line));
  // Comparing after unscrambling catches any value the parser trimmed, unquoted or cut at a line
  // end.
  return DecodePassword(file.Value(texts::kDisplaySection, texts::kPasswordKey)) == password;
}

}  // namespace pgw
