/*
 * The set's insert does the duplicate check, so only a text the set lacked reaches the vector, and
 * the two stay equal.
 */
#include "saver/import/unique_list.h"

namespace pgw {

bool UniqueList::Add(std::string text) {
  if (!index_.insert(text).second) return false;
  items_.push_back(std::move(text));
  return true;
}

}  // namespace pgw
