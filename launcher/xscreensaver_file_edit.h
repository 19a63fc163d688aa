// XScreenSaver's settings file on disk: read, edited and replaced whole, as both the
// launcher's registration and the settings window's save change it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace pgw {

// ~/.xscreensaver of the user running the program.
std::string HomeXScreenSaverFile();

// The entry that starts XScreenSaver at login in the user's autostart folder:
// $XDG_CONFIG_HOME/autostart, or ~/.config/autostart where that is unset, empty or not an
// absolute path (the freedesktop rules).
std::string XScreenSaverAutostartFile();

// Where a link to the saver goes for XScreenSaver when the saver's own path needs quoting:
// $XDG_DATA_HOME/pagewheel/Pagewheel.scr, or ~/.local/share/pagewheel/Pagewheel.scr where
// that is unset, empty or not an absolute path.
std::string XScreenSaverLinkFile();

// The path XScreenSaver's entry names for the saver at `saverPath`: that path where it
// stands unquoted; otherwise `link`, made or renewed to point at the saver, where that
// stands unquoted and can be made (XScreenSaver then lists the saver as installed);
// otherwise the saver's own path, which XScreenSaver runs quoted.
std::string XScreenSaverCommandPath(const std::string& saverPath, const std::string& link);

// Makes the new text of the file from its old one (empty for a missing file); false, with
// the reason in `error`, when it cannot.
using XScreenSaverEdit =
    std::function<bool(std::string_view old, std::string& text, std::string& error)>;

// Reads XScreenSaver's settings file `file`, which may be missing, lets `edit` make its
// new text, and replaces the file whole with it, or not at all; a text that says the same
// is not written. A symbolic link is followed and the file it points to is written, as
// XScreenSaver itself does. A read-only file is refused. On failure `error` names the
// file and the reason.
bool EditXScreenSaverFile(const std::string& file, const XScreenSaverEdit& edit,
                          std::string& error);

// Where XScreenSaver shows Pagewheel, its screen lock follows Pagewheel's password
// `protection` (a saver that XScreenSaver runs never asks for its own password); any
// other file, or none, stays as it is.
bool KeepXScreenSaverLockInStep(const std::string& file, bool protection, std::string& error);

}  // namespace pgw
