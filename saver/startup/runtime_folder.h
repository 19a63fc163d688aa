// The user's runtime folder (XDG_RUNTIME_DIR), which some hosts leave out of the reduced
// environment they start a saver in (MATE's saver does): Qt then falls back to a folder of
// its own and prints a warning into the host's log at every start.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace pgw {

// Where a program started without XDG_RUNTIME_DIR keeps its runtime files: the session's
// folder `sessionFolder` (/run/user/UID) where it is a folder of `user`'s alone; else
// "runtime-`userName`" in `tempFolder`, Qt's own fallback, made as needed and kept to the
// user alone. Nothing when that one is not the user's, or cannot be made.
std::optional<std::string> FallbackRuntimeFolder(const std::string& sessionFolder,
                                                 const std::string& tempFolder, uid_t user,
                                                 const std::string& userName);

// Sets XDG_RUNTIME_DIR to the fallback folder where it is not set; before Qt starts.
void KeepARuntimeFolder();

}  // namespace pgw
