// Every fixed text of the launcher panel in one place.
#pragma once

#include <string_view>

namespace pgw::launcher_texts {

// XScreenSaver: its settings file in the home folder, the words of that file the saver's
// registration writes, and its programs.
inline constexpr std::string_view kXScreenSaverFile = ".xscreensaver";
inline constexpr std::string_view kProgramsKey = "programs";
inline constexpr std::string_view kModeKey = "mode";
inline constexpr std::string_view kSelectedKey = "selected";
inline constexpr std::string_view kOneMode = "one";
// The name XScreenSaver shows for the saver, the saver's file name, and the argument that
// makes it draw into the window XScreenSaver gives it.
inline constexpr std::string_view kSaverName = "Pagewheel";
inline constexpr std::string_view kSaverFile = "Pagewheel.scr";
inline constexpr std::string_view kRootArgument = "-root";
inline constexpr std::string_view kXScreenSaverProgram = "xscreensaver";
// XScreenSaver's settings program; Debian 12 names it xscreensaver-settings, older
// releases xscreensaver-demo.
inline constexpr std::string_view kXScreenSaverSettings = "xscreensaver-settings";
inline constexpr std::string_view kXScreenSaverDemo = "xscreensaver-demo";

// Messages of "Set as default screen saver".
inline constexpr std::string_view kInstallTitle = "Set as default screen saver";
inline constexpr std::string_view kNoXScreenSaver =
    "Pagewheel becomes the screen saver through XScreenSaver, which is not installed.\n\n"
    "Install it with:\n    sudo apt install xscreensaver\n\n"
    "Then click \"Set as default screen saver\" again to make Pagewheel the screen saver.";
inline constexpr std::string_view kNotRegistered =
    "Pagewheel could not be set as the screen saver.\n\n";
inline constexpr std::string_view kLineBreakInPath = "the path of the saver contains a line break";

}  // namespace pgw::launcher_texts
