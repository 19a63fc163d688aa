// The list the import tool adds the files it found to: the settings window's entry list.
#pragma once

#include <string>
#include <vector>

namespace pgw {

class ImportTarget {
 public:
  virtual ~ImportTarget() = default;
  // The entries in list order, as bytes.
  virtual std::vector<std::string> Entries() const = 0;
  // Appends an entry, its bytes kept whole. A full list takes no more, and an entry
  // holding a line break (which the settings file cannot keep) is not taken: the user is
  // told, and false comes back.
  virtual bool AddEntry(const std::string& entry) = 0;
};

}  // namespace pgw
