// Every fixed text of the launcher panel in one place: titles, link captions, the files
// it starts and opens, and the maker's addresses.
#pragma once

#include <string_view>

#include "saver/texts.h"

namespace pgw::launcher_texts {

// The program's title (its taskbar entry) and the window's caption. Neither is one of
// the captions the saver's single-instance probe looks for, so the launcher can stay
// open while the saver starts.
inline constexpr std::string_view kApplicationTitle = "Pagewheel settings";
inline constexpr std::string_view kCaption = "Pagewheel";

// Link captions.
inline constexpr std::string_view kSettingsLink = "Change screen saver settings";
inline constexpr std::string_view kInstallLink = "Set as default screen saver";
inline constexpr std::string_view kPreviewLink = "Preview screen saver";
inline constexpr std::string_view kUpdateLink = "Check for update";
inline constexpr std::string_view kHomePageLink = "Visit program home page";
inline constexpr std::string_view kMailLink = "E-mail";
inline constexpr std::string_view kHelpLink = "Help";
inline constexpr std::string_view kExitLink = "Exit";

// The saver beside the launcher and the arguments that open its settings window and its
// preview.
inline constexpr std::string_view kSaverFile = "Pagewheel.scr";
inline constexpr std::string_view kSettingsArgument = "/C";
inline constexpr std::string_view kPreviewArgument = "/Y";

// Documents opened for the user: help beside the programs, the maker's pages and mail.
inline constexpr std::string_view kHelpFile = texts::kHelpFile;
inline constexpr std::string_view kProductPage = texts::kProductPage;
// The update check tells the maker's site the launcher's own version.
inline constexpr std::string_view kUpdateCheckPage = "https://pagewheel.net/update?ver=60";
inline constexpr std::string_view kMailTo = "mailto:";
inline constexpr std::string_view kContactAddress = texts::kContactAddress;
inline constexpr std::string_view kMailQuery = "?subject=Pagewheel";

}  // namespace pgw::launcher_texts
