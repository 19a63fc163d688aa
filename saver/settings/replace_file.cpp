#include "saver/settings/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

#include "saver/texts.h"

namespace pgw {

std::string ReplaceFailure(const std::string& path, ReplaceStep step, int code) {
  // Making a file in the folder and renaming one there are what the folder allows.
  if (step == ReplaceStep::KeepOwner) {
    return path + ": " + std::string(texts::kOwnerNotKeptReason) + std::strerror(code);
  }
  const bool inTheFolder = step == ReplaceStep::Create || step == ReplaceStep::Rename;
  const bool folderRefuses = code == EACCES || code == EPERM || code == EROFS || code == ENOENT ||
                             code == ENOTDIR || code == ELOOP;
  if (!inTheFolder || !folderRefuses) return path + ": " + std::strerror(code);
  const std::filesystem::path file(path);
  const std::string folder = file.has_parent_path() ? file.parent_path().string() : ".";
  return folder + std::string(texts::kFolderOfFile) + file.filename().string() + ": " +
         std::strerror(code);
}

namespace {

// As many links as the system itself follows in one path before it gives up (ELOOP).
constexpr int kMostLinksFollowed = 40;

// The file that the symbolic links at `path` lead to (`path` itself where it is no link),
// whether that file is there or not; nothing for a chain of links that never ends.
std::optional<std::string> FileBehindLinks(const std::string& path) {
  namespace fs = std::filesystem;
  fs::path file(path);
  for (int links = 0; links < kMostLinksFollowed; ++links) {
    std::error_code failure;
    if (!fs::is_symlink(fs::symlink_status(file, failure))) return file.string();
    const fs::path target = fs::read_symlink(file, failure);
    if (failure) return file.string();
    file = target.is_absolute() ? target : file.parent_path() / target;
  }
  return std::nullopt;
}

}  // namespace

bool ReplaceFile(const std::string& linkOrFile, std::string_view bytes, FileAccess access,
                 std::string& error) {
  // A link the user made to their file elsewhere (kept with their other settings, say)
  // stays a link: the file it names is replaced, or made where it is not there yet.
  const std::optional<std::string> behindLinks = FileBehindLinks(linkOrFile);
  if (!behindLinks) {
    error = linkOrFile + ": " + std::strerror(ELOOP);
    return false;
  }
  const std::string& path = *behindLinks;
  auto fail = [&](const std::string& reason) {
    error = path + ": " + reason;
    return false;
  };
  struct stat old {};
  const bool replacing = ::stat(path.c_str(), &old) == 0;
  if (replacing) {
    // A folder, a device or a named pipe in the file's place is no file to replace.
    if (!S_ISREG(old.st_mode)) return fail(std::string(texts::kNotRegularFileReason));
    // The user made the file read-only; that holds also where the system would let the
    // file be replaced.
    if ((old.st_mode & S_IWUSR) == 0) return fail(std::string(texts::kReadOnlyFileReason));
  }
  std::string temporary = path + ".XXXXXX";
  auto failed = [&](ReplaceStep step, int code) {
    error = ReplaceFailure(path, step, code);
    return false;
  };
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return failed(ReplaceStep::Create, errno);
  auto abandon = [&](int code, ReplaceStep step = ReplaceStep::Write) {
    ::close(fd);
    ::unlink(temporary.c_str());
    return failed(step, code);
  };
  // The new file gets the old one's owner and group, which would otherwise become those of
  // whoever saves (root, say); where the system does not allow that, nothing is replaced.
  if (replacing) {
    struct stat fresh {};
    if (::fstat(fd, &fresh) != 0) return abandon(errno);
    if ((fresh.st_uid != old.st_uid || fresh.st_gid != old.st_gid) &&
        ::fchown(fd, old.st_uid, old.st_gid) != 0) {
      return abandon(errno, ReplaceStep::KeepOwner);
    }
  }
  // mkstemp makes the file for its owner alone; a usual file keeps the old one's access, or
  // gets what the file creation mask allows.
  if (access == FileAccess::Usual) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(fd, replacing ? old.st_mode & 0777 : 0666 & ~mask) != 0) return abandon(errno);
  }
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return abandon(written < 0 ? errno : EIO);
    done += static_cast<std::size_t>(written);
  }
  if (::fsync(fd) != 0) return abandon(errno);
  if (::close(fd) != 0) {
    const int code = errno;
    ::unlink(temporary.c_str());
    return failed(ReplaceStep::Write, code);
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int code = errno;
    ::unlink(temporary.c_str());
    return failed(ReplaceStep::Rename, code);
  }
  return true;
}

}  // namespace pgw
