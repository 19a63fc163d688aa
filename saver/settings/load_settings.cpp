#include "saver/settings/load_settings.h"

#include <algorithm>
#include <bitset>

#include "saver/settings/ignoring_case.h"
#include "saver/settings/settings_table.h"
#include "saver/texts.h"

namespace pgw {

using namespace texts;

int PageKeyIndex(std::string_view key) {
  const std::size_t prefix = kPageKeyPrefix.size();
  if (key.size() <= prefix || !SameIgnoringCase(key.substr(0, prefix), kPageKeyPrefix)) return -1;
  std::string_view digits = key.substr(prefix);
  if (digits.size() > 1 && digits[0] == '0') return -1;
  int index = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return -1;
    index = std::min(index * 10 + (c - '0'), kPageSlots);
  }
  return index;
}

void LoadSettings(SaverSettings& settings) {
  LoadSettingsFrom(ProfileFile::Read(settings.SettingsPath), settings);
}

void LoadSettingsFrom(const ProfileFile& file, SaverSettings& s) {
  // Entries Page0 to Page1500 in one pass over [Pages]: the first key for an index counts,
  // even when its value is empty; an empty value leaves the entry as it was. Entries
  // beyond the record, and those under a key that came before, are counted.
  std::bitset<kPageSlots> seen;
  s.EntriesNotKept = 0;
  for (const ProfileFile::Entry& entry : file.Entries(kPagesSection)) {
    const int index = PageKeyIndex(entry.key);
    if (index < 0) continue;
    if (index == kPageSlots || seen[static_cast<std::size_t>(index)]) {
      if (!entry.value.empty()) ++s.EntriesNotKept;
      continue;
    }
    seen[static_cast<std::size_t>(index)] = true;
    if (!entry.value.empty()) s.Pages[static_cast<std::size_t>(index)] = entry.value;
  }
  for (const SettingKey& key : SettingKeys()) {
    key.read(file.Value(SectionName(key.section), key.key), s);
  }
}

}  // namespace pgw
