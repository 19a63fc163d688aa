/*
 * Reads, counts and refills the fixed array of page slots; the array's size never changes.
 */
#include "saver/settings/entry_list.h"

#include <algorithm>

namespace pgw {

const std::string& EntryList::At(long long slot) const {
  // A static empty string lets a slot out of range return a reference that outlives the call.
  static const std::string kNoEntry;
  if (slot < 0 || slot >= kPageSlots) return kNoEntry;
  return slots_[static_cast<std::size_t>(slot)];
}

int EntryList::Count() const {
  return static_cast<int>(
      std::ranges::count_if(slots_, [](const std::string& entry) { return !entry.empty(); }));
}

void EntryList::Assign(std::span<const std::string> entries) {
  const std::size_t kept = std::min(entries.size(), slots_.size());
  std::copy_n(entries.begin(), kept, slots_.begin());
  // Assigning 3 entries empties slots 3 to 1500; past 1501 entries, the rest are dropped.
  std::fill(slots_.begin() + static_cast<std::ptrdiff_t>(kept), slots_.end(), std::string());
}

}  // namespace pgw
