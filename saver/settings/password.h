#pragma once

#include <string>
#include <string_view>

namespace pgw {

// Scrambles a password for the settings file, and unscrambles it again: every byte is
// combined with the key 0xB3 by exclusive or, so applying it twice gives the text back.
std::string DecodePassword(std::string_view text);

// Whether `password`, scrambled into the settings file, reads back as itself. Some do
// not: the reader trims blanks and tabs at either end of a value and takes off enclosing
// quotes, and a line cannot hold a line end; a password that scrambles into those would
// lock the user out with a password they never typed.
bool PasswordKeptByTheFile(std::string_view password);

}  // namespace pgw
