// The address the show's browser opens for an entry of the list.
#pragma once

#include <QUrl>
#include <string>

namespace pgw {

// A file or folder that the entry's bytes name (a relative name in the program's folder)
// goes by those bytes, percent-encoded, so that a name in another encoding than the
// locale's still opens. Anything else is read as a user types an address into a browser:
// an absolute path or a "file:" address stays a file, an address with its scheme keeps it,
// and the rest ("www.example.com", "example.com/page", "localhost:8080") is a web address.
QUrl EntryAddress(const std::string& entry, const std::string& appFolder);

}  // namespace pgw
