// The entry list of the settings: the entries kept under the keys Page0 to Page1500.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>

namespace pgw {

// Page entries are stored under the keys Page0 to Page1500.
inline constexpr int kPageSlots = 1501;

// The entries by their slot, one slot per page key. A slot may be empty: the show's
// rotation stops at the first empty slot of a list, and the list's count is the number of
// entries it holds, wherever they are.
class EntryList {
 public:
  std::string& operator[](std::size_t slot) { return slots_[slot]; }
  const std::string& operator[](std::size_t slot) const { return slots_[slot]; }
  // The entry in `slot`; a slot outside the list reads as an empty entry.
  const std::string& At(long long slot) const;
  // The number of slots that hold an entry.
  int Count() const;
  // `entries` in the first slots, every other slot emptied.
  void Assign(std::span<const std::string> entries);

  auto begin() const { return slots_.begin(); }
  auto end() const { return slots_.end(); }

 private:
  std::array<std::string, kPageSlots> slots_;
};

}  // namespace pgw
