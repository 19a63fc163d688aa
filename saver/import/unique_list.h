// A list of texts that holds each text once, as the import tool's result list and the
// settings window's page list do.
#pragma once

#include <string>
#include <unordered_set>
#include <vector>

namespace pgw {

class UniqueList {
 public:
  // Appends `text` at the end unless the list already holds exactly that text (letter case
  // significant); returns whether it was appended. The check takes the same time however
  // long the list has grown.
  bool Add(std::string text);

  // The texts in the order they were appended.
  const std::vector<std::string>& items() const { return items_; }

 private:
  std::vector<std::string> items_;
  std::unordered_set<std::string> index_;  // the same texts, for the check
};

}  // namespace pgw
