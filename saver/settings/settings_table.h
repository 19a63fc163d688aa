// The settings file's keys in one table: for each its section and name, how its text
// becomes the settings record's value, and the text the settings window gives it. The
// reader and the writer both go by it, so a setting is added as one row.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "saver/settings/saver_settings.h"
#include "saver/settings/settings_form.h"

namespace pgw {

// The program's sections, in the file's order.
enum class SettingsSection : std::size_t { Pages, Music, Display };
inline constexpr std::size_t kSettingsSections = 3;

// The section's name in the file.
std::string_view SectionName(SettingsSection section);

struct SettingKey {
  SettingsSection section;
  std::string_view key;
  // Takes the key's text into the record; the text is empty when the file lacks the key.
  void (*read)(std::string_view text, SaverSettings& settings);
  // The text of the key's line for what the window holds; nothing leaves the line out.
  std::optional<std::string> (*write)(const SettingsForm& form);
};

// Every key but the page keys (the entry list's, Page0 to Page1500), in the file's order:
// the writer writes them so, after the entries, and the reader reads them so.
std::span<const SettingKey> SettingKeys();

}  // namespace pgw
