#include "saver/settings/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "saver/texts.h"

namespace pgw {
namespace {

std::string Reason(int error) {
  return std::strerror(error);
}

}  // namespace

bool ReplaceFile(const std::string& path, std::string_view bytes, FileAccess access,
                 std::string& error, const WriteCall& write) {
  auto fail = [&](const std::string& reason) {
    error = path + ": " + reason;
    return false;
  };
  struct stat old {};
  if (::stat(path.c_str(), &old) == 0) {
    // A folder, a device or a named pipe in the file's place is no file to replace.
    if (!S_ISREG(old.st_mode)) return fail(std::string(texts::kNotRegularFileReason));
    // The user made the file read-only; that holds also where the system would let the
    // file be replaced.
    if ((old.st_mode & S_IWUSR) == 0) return fail(std::string(texts::kReadOnlyFileReason));
  }
  std::string temporary = path + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return fail(Reason(errno));
  auto abandon = [&](int reason) {
    ::close(fd);
    ::unlink(temporary.c_str());
    return fail(Reason(reason));
  };
  if (access == FileAccess::Usual) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(fd, 0666 & ~mask) != 0) return abandon(errno);
  }
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t written = write ? write(fd, bytes.data() + done, bytes.size() - done)
                                  : ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return abandon(written < 0 ? errno : EIO);
    done += static_cast<std::size_t>(written);
  }
  if (::fsync(fd) != 0) return abandon(errno);
  if (::close(fd) != 0) {
    const int reason = errno;
    ::unlink(temporary.c_str());
    return fail(Reason(reason));
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int reason = errno;
    ::unlink(temporary.c_str());
    return fail(Reason(reason));
  }
  return true;
}

}  // namespace pgw
