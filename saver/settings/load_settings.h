#pragma once

#include <string_view>

#include "saver/settings/profile_file.h"
#include "saver/settings/saver_settings.h"

namespace pgw {

// Reads the settings file named by settings.SettingsPath into `settings`. A missing or
// unreadable file is no error: every key then reads as empty. Fields the file gives
// nothing for keep their rules' defaults or, for some, the value they had; so do the
// entries. EntriesNotKept is set anew.
void LoadSettings(SaverSettings& settings);

// The index that a page key names: "Page" in any case and the index in decimal without
// leading zeros. kPageSlots for an index beyond the record, -1 for any other key.
int PageKeyIndex(std::string_view key);

// The same rules applied to a profile already read.
void LoadSettingsFrom(const ProfileFile& file, SaverSettings& settings);

}  // namespace pgw
