#include "saver/show/saved_copies.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

#include "saver/settings/replace_file.h"
#include "saver/texts.h"

namespace pgw {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kCopySuffix = ".mhtml";
constexpr std::string_view kWorkSuffix = ".part";
// A copy still being written at this age was left by a save that never ended.
constexpr auto kLeftoverAge = std::chrono::hours(24);

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

bool StartsIgnoringCase(std::string_view text, std::string_view start) {
  return text.size() >= start.size() && SameIgnoringCase(text.substr(0, start.size()), start);
}

std::string_view TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The header of a MIME document: its Content-Type field's value, with the field's folded
// lines joined, and where the body starts, after the empty line that ends the header.
struct MimeHeader {
  std::string contentType;
  std::size_t bodyStart = 0;
};

// Nothing where no empty line ends the header.
std::optional<MimeHeader> ReadHeader(std::string_view bytes) {
  MimeHeader header;
  bool inContentType = false;
  for (std::size_t start = 0;;) {
    const std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view line = bytes.substr(start, end - start);
    if (line.ends_with('\r')) line.remove_suffix(1);
    start = end + 1;
    if (line.empty()) {
      header.bodyStart = start;
      return header;
    }
    if (line[0] == ' ' || line[0] == '\t') {
      if (inContentType) header.contentType.append(line);
      continue;
    }
    constexpr std::string_view kField = "content-type:";
    inContentType = StartsIgnoringCase(line, kField);
    if (inContentType) header.contentType.assign(line.substr(kField.size()));
  }
}

// The boundary parameter of a multipart Content-Type value; empty where the type is not
// multipart or names no boundary.
std::string_view Boundary(std::string_view contentType) {
  if (!StartsIgnoringCase(TrimBlanks(contentType), "multipart/")) return {};
  for (std::size_t at = contentType.find(';'); at != std::string_view::npos;) {
    const std::size_t equals = contentType.find('=', at + 1);
    if (equals == std::string_view::npos) return {};
    const std::string_view name = TrimBlanks(contentType.substr(at + 1, equals - at - 1));
    const std::size_t valueStart = contentType.find_first_not_of(" \t", equals + 1);
    std::string_view value;
    if (valueStart != std::string_view::npos && contentType[valueStart] == '"') {
      const std::size_t close = contentType.find('"', valueStart + 1);
      if (close == std::string_view::npos) return {};
      value = contentType.substr(valueStart + 1, close - valueStart - 1);
      at = contentType.find(';', close);
    } else {
      value =
          TrimBlanks(contentType.substr(equals + 1, contentType.find(';', equals) - equals - 1));
      at = contentType.find(';', equals);
    }
    if (SameIgnoringCase(name, "boundary")) return value;
  }
  return {};
}

// The name of the copy of `address` without its suffix: the address's FNV-1a 64-bit hash
// in 16 hex digits, which unlike std::hash is the same in every build.
std::string CopyStem(std::string_view address) {
  std::uint64_t hash = 0xcbf29ce484222325;
  for (const char c : address) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3;
  }
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string stem(16, '0');
  for (auto digit = stem.rbegin(); digit != stem.rend(); ++digit, hash >>= 4) {
    *digit = kDigits[hash & 0xf];
  }
  return stem;
}

// Whether the file open as `fd` is a regular file that holds a whole MHTML document.
bool HoldsWholeMhtml(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return false;
  std::string bytes;
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return IsCompleteMhtml(bytes);
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
}

// A file descriptor, closed with its holder.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  Descriptor& operator=(Descriptor&&) = delete;

  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  // Hands the descriptor over to the caller, who closes it.
  int Release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

// Opens `name` in `folder` to read without following a link, and without waiting on a
// named pipe.
Descriptor OpenToRead(int folder, const std::string& name) {
  return Descriptor(::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
}

// Whether `info` is of a regular file that belongs to the user running the program.
bool OwnRegularFile(const struct stat& info) {
  return S_ISREG(info.st_mode) && info.st_uid == ::geteuid();
}

// What `name` in `folder` is, a link itself rather than what it leads to; nothing where
// there is no such name.
std::optional<struct stat> Look(int folder, const std::string& name) {
  struct stat info {};
  if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
  return info;
}

// Makes `folder` and those of its parents that are missing, each for its owner alone.
bool MakeFolders(const std::string& folder, std::string& error) {
  std::error_code ignored;
  if (fs::is_directory(folder, ignored)) return true;
  const std::string parent = fs::path(folder).parent_path().string();
  if (!parent.empty() && parent != folder && !MakeFolders(parent, error)) return false;
  if (::mkdir(folder.c_str(), 0700) == 0 || fs::is_directory(folder, ignored)) return true;
  // Something other than a folder stands in the folder's place.
  const int code = errno == EEXIST ? ENOTDIR : errno;
  error = folder + ": " + std::strerror(code);
  return false;
}

}  // namespace

bool IsCompleteMhtml(std::string_view bytes) {
  const std::optional<MimeHeader> header = ReadHeader(bytes);
  if (!header) return false;
  const std::string_view boundary = Boundary(header->contentType);
  if (boundary.empty()) return false;
  const std::string closing = "--" + std::string(boundary) + "--";
  for (std::size_t at = bytes.find(closing, header->bodyStart); at != std::string_view::npos;
       at = bytes.find(closing, at + 1)) {
    // The body starts after a line's end, so a line's start has a line feed before it.
    if (bytes[at - 1] != '\n') continue;
    const std::size_t after = bytes.find_first_not_of(" \t", at + closing.size());
    if (after == std::string_view::npos || bytes[after] == '\r' || bytes[after] == '\n') {
      return true;
    }
  }
  return false;
}

SavedCopies::SavedCopies(std::string folder, std::uint64_t limitBytes, std::ostream& notices)
    : folder_(std::move(folder)), limitBytes_(limitBytes), notices_(notices) {}

int SavedCopies::OpenFolder(bool make, std::string& error) {
  if (refusal_.empty()) {
    struct stat named {};
    if (::lstat(folder_.c_str(), &named) != 0) {
      // Where a parent is missing or no folder, making the folders tells which.
      if ((errno != ENOENT && errno != ENOTDIR) || !make) {
        error = folder_ + ": " + std::strerror(errno);
        return -1;
      }
      if (!MakeFolders(folder_, error)) return -1;
    }
    // A link is not followed: where it stands, the folder is refused (below).
    Descriptor folder(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat info {};
    const int code = errno;
    if (!folder) {
      if (::lstat(folder_.c_str(), &named) != 0 || !S_ISLNK(named.st_mode)) {
        error = folder_ + ": " + std::strerror(code);
        return -1;
      }
      refusal_ = texts::kFolderIsLinkReason;
    } else if (::fstat(folder.get(), &info) != 0) {
      error = folder_ + ": " + std::strerror(errno);
      return -1;
    } else if (info.st_uid != ::geteuid()) {
      refusal_ = texts::kFolderOfAnotherUserReason;
    } else if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
      refusal_ = texts::kFolderWritableByOthersReason;
    } else {
      return folder.Release();
    }
    refusal_ = folder_ + " " + refusal_;
    notices_ << texts::kCopiesFolderRefused << refusal_ << std::endl;
  }
  error = std::string(texts::kCopiesFolderRefused) + refusal_;
  return -1;
}

std::string SavedCopies::NewCopyFile(std::string_view address, std::string& error) {
  if (address.empty()) {
    error = texts::kNoAddressReason;
    return {};
  }
  if (givenUp_.contains(address)) {
    error = std::string(texts::kCopyGivenUpReason) + std::string(address);
    return {};
  }
  if (!Descriptor(OpenFolder(true, error))) return {};
  const std::string stem = folder_ + "/" + CopyStem(address);
  // mkstemps makes the file for its owner alone, under a name no other write has.
  std::string file = stem + ".XXXXXX" + std::string(kWorkSuffix);
  const int fd = ::mkstemps(file.data(), static_cast<int>(kWorkSuffix.size()));
  if (fd < 0) {
    error = ReplaceFailure(stem + std::string(kCopySuffix), ReplaceStep::Create, errno);
    return {};
  }
  ::close(fd);
  return file;
}

std::string SavedCopies::CopyBeingWritten(int folder, const std::string& written,
                                          std::string& error) const {
  const fs::path writtenPath(written);
  const std::string name = writtenPath.filename().string();
  struct stat folderInfo {};
  struct stat parentInfo {};
  const std::optional<struct stat> info = Look(folder, name);
  if (!name.ends_with(kWorkSuffix) || !info || !OwnRegularFile(*info) ||
      ::fstat(folder, &folderInfo) != 0 ||
      ::stat(writtenPath.parent_path().c_str(), &parentInfo) != 0 ||
      parentInfo.st_dev != folderInfo.st_dev || parentInfo.st_ino != folderInfo.st_ino) {
    error = written + ": " + std::string(texts::kNotCopyBeingWrittenReason) + folder_;
    return {};
  }
  return name;
}

void SavedCopies::Abandon(int folder, const std::string& name, std::string_view address) {
  ::unlinkat(folder, name.c_str(), 0);
  givenUp_.emplace(address);
}

std::string SavedCopies::TooLarge(const std::string& written) const {
  return written + ": " + std::string(texts::kCopyTooLargeReason) + std::to_string(limitBytes_) +
         " bytes";
}

bool SavedCopies::MakeRoomFor(const std::string& written, std::string_view address,
                              std::string& error) {
  const Descriptor folder(OpenFolder(false, error));
  if (!folder) return false;
  const std::string name = CopyBeingWritten(folder.get(), written, error);
  if (name.empty()) return false;
  const std::optional<struct stat> info = Look(folder.get(), name);
  if (info && static_cast<std::uint64_t>(info->st_size) > limitBytes_) {
    Abandon(folder.get(), name, address);
    error = TooLarge(written);
    return false;
  }
  MakeRoom(folder.get(), {});
  return true;
}

bool SavedCopies::Keep(const std::string& written, std::string_view address, std::string& error) {
  if (address.empty()) {
    error = texts::kNoAddressReason;
    return false;
  }
  const Descriptor folder(OpenFolder(false, error));
  if (!folder) return false;
  // Only a file being written, right in this folder, is taken; anything else stays as it is.
  const std::string name = CopyBeingWritten(folder.get(), written, error);
  if (name.empty()) return false;
  const Descriptor file = OpenToRead(folder.get(), name);
  struct stat info {};
  if (!file || ::fstat(file.get(), &info) != 0) {
    error = written + ": " + std::strerror(errno);
    return false;
  }
  // The engine may have made the file anew, for more readers than its owner.
  const bool tooLarge = static_cast<std::uint64_t>(info.st_size) > limitBytes_;
  const bool whole = !tooLarge && HoldsWholeMhtml(file.get());
  const int accessCode = whole && ::fchmod(file.get(), 0600) != 0 ? errno : 0;
  // Only the user's own copy is replaced: another user's file, a link or a folder in its
  // place stays, and no copy of the address can be kept while it does.
  const std::string copyName = CopyStem(address) + std::string(kCopySuffix);
  const std::string copy = folder_ + "/" + copyName;
  const std::optional<struct stat> old = Look(folder.get(), copyName);
  const bool ownPlace = !old || OwnRegularFile(*old);
  if (tooLarge || !whole || accessCode != 0 || !ownPlace) {
    Abandon(folder.get(), name, address);
    error = tooLarge    ? TooLarge(written)
            : !whole    ? written + ": " + std::string(texts::kCopyNotWholeReason)
            : !ownPlace ? copy + ": " + std::string(texts::kNotOwnCopyReason)
                        : written + ": " + std::strerror(accessCode);
    return false;
  }
  if (::renameat(folder.get(), name.c_str(), folder.get(), copyName.c_str()) != 0) {
    error = ReplaceFailure(copy, ReplaceStep::Rename, errno);
    ::unlinkat(folder.get(), name.c_str(), 0);
    return false;
  }
  MakeRoom(folder.get(), copyName);
  return true;
}

void SavedCopies::Discard(const std::string& written) {
  std::string ignored;
  const Descriptor folder(OpenFolder(false, ignored));
  if (!folder) return;
  const std::string name = CopyBeingWritten(folder.get(), written, ignored);
  if (!name.empty()) ::unlinkat(folder.get(), name.c_str(), 0);
}

void SavedCopies::GiveUp(std::string_view address) {
  givenUp_.emplace(address);
}

std::optional<std::string> SavedCopies::CopyOf(std::string_view address) {
  std::string ignored;
  if (address.empty()) return std::nullopt;
  const Descriptor folder(OpenFolder(false, ignored));
  if (!folder) return std::nullopt;
  const std::string name = CopyStem(address) + std::string(kCopySuffix);
  const Descriptor file = OpenToRead(folder.get(), name);
  struct stat info {};
  if (!file || ::fstat(file.get(), &info) != 0 || !OwnRegularFile(info) ||
      !HoldsWholeMhtml(file.get())) {
    return std::nullopt;
  }
  return folder_ + "/" + name;
}

void SavedCopies::MakeRoom(int folder, const std::string& keptName) const {
  struct Copy {
    std::int64_t time;  // modification time, in nanoseconds
    std::string name;
    std::uint64_t size;
  };
  std::vector<Copy> others;
  std::uint64_t total = 0;
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const std::int64_t leftoverBefore =
      std::chrono::duration_cast<std::chrono::nanoseconds>(now - kLeftoverAge).count();
  DIR* listing = ::fdopendir(::dup(folder));
  if (listing == nullptr) return;
  ::rewinddir(listing);
  while (const dirent* entry = ::readdir(listing)) {
    const std::string name = entry->d_name;
    // Only the user's own regular files are counted or removed: never a link, nor what it
    // leads to, nor another user's file.
    const std::optional<struct stat> info = Look(folder, name);
    if (!info || !OwnRegularFile(*info)) continue;
    const std::int64_t time =
        std::int64_t{info->st_mtim.tv_sec} * 1'000'000'000 + info->st_mtim.tv_nsec;
    const auto size = static_cast<std::uint64_t>(info->st_size);
    if (name.ends_with(kWorkSuffix)) {
      // A copy being written counts, and stays, unless a save that never ended left it.
      if (time < leftoverBefore) {
        ::unlinkat(folder, name.c_str(), 0);
      } else {
        total += size;
      }
      continue;
    }
    if (!name.ends_with(kCopySuffix)) continue;
    total += size;
    if (name != keptName) others.push_back({time, name, size});
  }
  ::closedir(listing);
  std::sort(others.begin(), others.end(), [](const Copy& a, const Copy& b) {
    return a.time != b.time ? a.time < b.time : a.name < b.name;
  });
  for (const Copy& oldest : others) {
    if (total <= limitBytes_) break;
    if (::unlinkat(folder, oldest.name.c_str(), 0) == 0) total -= oldest.size;
  }
}

}  // namespace pgw
