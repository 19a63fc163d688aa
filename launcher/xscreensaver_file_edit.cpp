#include "launcher/xscreensaver_file_edit.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "launcher/texts.h"
#include "launcher/xscreensaver_file.h"
#include "saver/settings/replace_file.h"

namespace pgw {
namespace {

// The file's bytes, or an empty text for a file that is not there.
bool ReadFile(const std::string& file, std::string& text, std::string& error) {
  text.clear();
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return true;
    error = file + ": " + std::strerror(errno);
    return false;
  }
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error = file + ": " + std::strerror(errno);
      ::close(fd);
      return false;
    }
    if (got == 0) break;
    text.append(buffer, std::size_t(got));
  }
  ::close(fd);
  return true;
}

}  // namespace

std::string HomeXScreenSaverFile() {
  std::string home;
  if (const char* variable = std::getenv("HOME"); variable != nullptr && *variable != '\0') {
    home = variable;
  } else if (const passwd* user = ::getpwuid(::getuid()); user != nullptr) {
    home = user->pw_dir;
  }
  return home + "/" + std::string(launcher_texts::kXScreenSaverFile);
}

bool EditXScreenSaverFile(const std::string& file, const XScreenSaverEdit& edit,
                          std::string& error) {
  std::string target = file;
  std::error_code failure;
  if (std::filesystem::is_symlink(file, failure)) {
    target = std::filesystem::canonical(file, failure).string();
    if (failure) {
      error = file + ": " + failure.message();
      return false;
    }
  }
  std::string old;
  if (!ReadFile(target, old, error)) return false;
  std::string text;
  if (!edit(old, text, error)) return false;
  if (text == old) return true;
  return ReplaceFile(target, text, FileAccess::Usual, error);
}

bool KeepXScreenSaverLockInStep(const std::string& file, bool protection, std::string& error) {
  return EditXScreenSaverFile(
      file,
      [protection](std::string_view old, std::string& text, std::string&) {
        text =
            XScreenSaverShowsSaver(old) ? SetXScreenSaverLock(old, protection) : std::string(old);
        return true;
      },
      error);
}

}  // namespace pgw
