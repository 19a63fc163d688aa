/*
 * Works out where the launcher's XScreenSaver files live, and edits the settings file as one read,
 * change and replace sequence. EditXScreenSaverFile follows a symbolic link, reads the bytes,
 * hands them to an edit callback and writes the result back only when it differs.
 * KeepXScreenSaverLockInStep is one such edit. XScreenSaverCommandPath decides whether the entry
 * names the saver by its own path or by a link that needs no quoting.
 */
#include "launcher/xscreensaver_file_edit.h"

#include <filesystem>

#include "launcher/texts.h"
#include "launcher/user_folders.h"
#include "launcher/xscreensaver_file.h"
#include "saver/settings/profile_file.h"
#include "saver/settings/replace_file.h"

namespace pgw {

std::string HomeXScreenSaverFile() {
  return HomeFolder() + "/" + std::string(launcher_texts::kXScreenSaverFile);
}

std::string XScreenSaverAutostartFile() {
  return UserConfigFolder() + "/autostart/" +
         std::string(launcher_texts::kXScreenSaverAutostartName);
}

std::string XScreenSaverLinkFile() {
  return UserDataFolder() + "/pagewheel/" + std::string(launcher_texts::kSaverFile);
}

std::string XScreenSaverCommandPath(const std::string& saverPath, const std::string& link) {
  // Here either the saver's path needs no link, or the link's own path would need quoting too and
  // so gains nothing; the saver's own path is returned.
  if (StandsUnquoted(saverPath) || !StandsUnquoted(link)) return saverPath;
  // A new link beside the old one takes its place in one step.
  const std::filesystem::path linkPath(link);
  const std::filesystem::path fresh = linkPath.string() + ".new";
  std::error_code failure;
  std::filesystem::create_directories(linkPath.parent_path(), failure);
  // A leftover ".new" would make create_symlink fail; create_symlink then overwrites `failure`, so
  // only its outcome is checked.
  std::filesystem::remove(fresh, failure);
  std::filesystem::create_symlink(saverPath, fresh, failure);
  if (failure) return saverPath;
  std::filesystem::rename(fresh, linkPath, failure);
  if (failure) {
    std::filesystem::remove(fresh, failure);
    return saverPath;
  }
  return link;
}

bool EditXScreenSaverFile(const std::string& file, const XScreenSaverEdit& edit,
                          std::string& error) {
  std::string target = file;
  std::error_code failure;
  // canonical resolves the whole chain of links, so the final file is written and the link itself
  // stays in place.
  if (std::filesystem::is_symlink(file, failure)) {
    target = std::filesystem::canonical(file, failure).string();
    if (failure) {
      error = file + ": " + failure.message();
      return false;
    }
  }
  // Read as the settings file is: a regular file, never a pipe or a device.
  ProfileBytes read = ReadProfileBytes(target);
  if (!read.problem.empty()) {
    error = read.problem;
    return false;
  }
  const std::string old = std::move(read.bytes);
  std::string text;
  if (!edit(old, text, error)) return false;
  // Text that is unchanged is not written, so a file that needs no edit is left untouched on disk.
  if (text == old) return true;
  return ReplaceFile(target, text, FileAccess::Usual, error);
}

bool KeepXScreenSaverLockInStep(const std::string& file, bool protection, std::string& error) {
  return EditXScreenSaverFile(
      file,
      [protection](std::string_view old, std::string& text, std::string&) {
        // The lock is adjusted only where the chosen mode shows the saver; otherwise the old text
        // comes back unchanged and the check above skips the write.
        text =
            XScreenSaverShowsSaver(old) ? SetXScreenSaverLock(old, protection) : std::string(old);
        return true;
      },
      error);
}

}  // namespace pgw
