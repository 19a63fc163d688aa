#include "saver/settings/background_page.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>

#include "saver/settings/app_files.h"
#include "saver/settings/number_text.h"
#include "saver/settings/replace_file.h"
#include "saver/texts.h"

namespace pgw {

std::optional<std::string> ColorToHtmlHex(std::string_view color) {
  std::optional<std::int32_t> number = LeadingNumberAsInt32(color);
  if (!number) return std::nullopt;
  char digits[16];
  std::snprintf(digits, sizeof digits, "%06X", static_cast<std::uint32_t>(*number));
  // Pairs 5-6, 3-4 and 1-2: red, green, blue for a colour with red in the low byte.
  // Seven or eight digits keep only their first six.
  std::string hex(digits);
  return hex.substr(4, 2) + hex.substr(2, 2) + hex.substr(0, 2);
}

std::optional<std::string> BackgroundPageLine(std::string_view backColor) {
  std::optional<std::string> hex = ColorToHtmlHex(backColor);
  if (!hex) return std::nullopt;
  return "<html><head></head><body bgcolor='#" + *hex + "'></body></html>\r\n";
}

bool RenewBackgroundPage(const std::string& appFolder, std::string_view backColor,
                         std::string& error) {
  std::optional<std::string> line = BackgroundPageLine(backColor);
  if (!line) {
    // A page in another colour would be wrong: the show builds one itself without it.
    DeleteBackgroundPage(appFolder);
    error = "the background colour \"" + std::string(backColor) + "\" is out of range";
    return false;
  }
  return ReplaceFile(AppFile(appFolder, texts::kBackgroundPageFile), *line, FileAccess::Usual,
                     error);
}

void DeleteBackgroundPage(const std::string& appFolder) {
  ::unlink(AppFile(appFolder, texts::kBackgroundPageFile).c_str());
}

}  // namespace pgw
