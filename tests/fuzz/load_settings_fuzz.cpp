// Fuzz target: any bytes as pgwh.ini through the reader and the loader. Beyond not
// crashing, the loaded record must keep the loader's promises.
#include <cstddef>
#include <cstdint>
#include <string>

#include "saver/settings/background_page.h"
#include "saver/settings/load_settings.h"

namespace {

void Require(bool holds) {
  if (!holds) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pgw::ProfileFile file =
      pgw::ProfileFile::Parse(std::string(reinterpret_cast<const char*>(data), size));
  static pgw::SaverSettings settings;  // one record, loaded over and over as after saves
  pgw::LoadSettingsFrom(file, settings);

  std::int32_t entries = 0;
  for (const std::string& page : settings.Pages) {
    Require(page.find_first_of("\r\n") == std::string::npos);
    if (!page.empty()) ++entries;
  }
  Require(settings.Pages.Count() == entries);
  Require(!settings.PasswordProtection || !settings.Password.empty());
  Require(settings.ClockFontPoints == 0 || settings.ClockFontPoints >= 12);
  Require(!settings.ClockBackColor || *settings.ClockBackColor <= 0xFFFFFF);
  Require(!settings.BackColor.empty());
  pgw::ColorToHtmlHex(settings.BackColor);
  return 0;
}
