// Replacing a file whole, so that no failure can leave it half written.
#pragma once

#include <string>
#include <string_view>

namespace pgw {

// Who may read the new file: its owner only (the settings file holds the password), or
// whoever could read the old file (for a new one: everybody the process's file creation
// mask allows).
enum class FileAccess { OwnerOnly, Usual };

// Puts `bytes` into the file `path` all at once: they go to a new file beside it, which
// then takes the old one's place. When anything fails (a read-only file, a folder that
// cannot be written, a full disk) the old file stays as it was, and `error` says which
// file and why. Only a regular file is replaced: a folder, a device or a named pipe in its
// place is refused. Where `path` is a symbolic link, the file it names is replaced and the
// link stays. The new file keeps the old one's owner and group; where the system
// does not allow that (a user replacing another user's file), nothing is replaced.
bool ReplaceFile(const std::string& linkOrFile, std::string_view bytes, FileAccess access,
                 std::string& error);

// The steps of a replacement that the system can refuse: making the new file in the
// folder, giving it the old one's owner and group, setting it up and writing it, and
// renaming it over the old one.
enum class ReplaceStep { Create, KeepOwner, Write, Rename };

// What `error` says when `step` failed with the system's error `code` while replacing
// `path`: the folder and the reason where the folder is the cause (it cannot be written,
// is not there or is no folder), otherwise the file and the reason.
std::string ReplaceFailure(const std::string& path, ReplaceStep step, int code);

}  // namespace pgw
