#include "saver/show/saved_copies.h"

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

// Opens `path` to read without following a link, and without waiting on a named pipe.
int OpenToRead(const std::string& path) {
  return ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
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

SavedCopies::SavedCopies(std::string folder, std::uint64_t limitBytes)
    : folder_(std::move(folder)), limitBytes_(limitBytes) {}

std::string SavedCopies::NewCopyFile(std::string_view address, std::string& error) {
  if (address.empty()) {
    error = texts::kNoAddressReason;
    return {};
  }
  if (!MakeFolders(folder_, error)) return {};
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

bool SavedCopies::Keep(const std::string& written, std::string_view address, std::string& error) {
  if (address.empty()) {
    error = texts::kNoAddressReason;
    return false;
  }
  // Only a file being written, right in this folder, is taken; anything else stays as it is.
  const fs::path writtenPath(written);
  struct stat info {};
  std::error_code ignored;
  if (!writtenPath.filename().string().ends_with(kWorkSuffix) ||
      ::lstat(written.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
      !fs::equivalent(writtenPath.parent_path(), folder_, ignored)) {
    error = written + ": " + std::string(texts::kNotCopyBeingWrittenReason) + folder_;
    return false;
  }
  const int fd = OpenToRead(written);
  if (fd < 0) {
    error = written + ": " + std::strerror(errno);
    return false;
  }
  const bool whole = HoldsWholeMhtml(fd);
  // The engine may have made the file anew, for more readers than its owner.
  const int accessCode = whole && ::fchmod(fd, 0600) != 0 ? errno : 0;
  ::close(fd);
  if (!whole || accessCode != 0) {
    ::unlink(written.c_str());
    error = written + ": " +
            (whole ? std::strerror(accessCode) : std::string(texts::kCopyNotWholeReason));
    return false;
  }
  const std::string copyName = CopyStem(address) + std::string(kCopySuffix);
  const std::string copy = folder_ + "/" + copyName;
  if (::rename(written.c_str(), copy.c_str()) != 0) {
    error = ReplaceFailure(copy, ReplaceStep::Rename, errno);
    ::unlink(written.c_str());
    return false;
  }
  MakeRoom(copyName);
  return true;
}

std::optional<std::string> SavedCopies::CopyOf(std::string_view address) const {
  if (address.empty()) return std::nullopt;
  std::string copy = folder_ + "/" + CopyStem(address) + std::string(kCopySuffix);
  const int fd = OpenToRead(copy);
  if (fd < 0) return std::nullopt;
  const bool whole = HoldsWholeMhtml(fd);
  ::close(fd);
  if (!whole) return std::nullopt;
  return copy;
}

void SavedCopies::MakeRoom(const std::string& keptName) const {
  struct Copy {
    fs::file_time_type time;
    std::string path;
    std::uint64_t size;
  };
  std::vector<Copy> others;
  std::uint64_t total = 0;
  const fs::file_time_type leftoverBefore = fs::file_time_type::clock::now() - kLeftoverAge;
  std::error_code code;
  for (fs::directory_iterator entry(folder_, code), end; !code && entry != end;
       entry.increment(code)) {
    // Links are neither followed, nor counted, nor removed.
    std::error_code entryCode;
    if (entry->symlink_status(entryCode).type() != fs::file_type::regular) continue;
    const std::string name = entry->path().filename().string();
    const fs::file_time_type time = entry->last_write_time(entryCode);
    if (entryCode) continue;
    if (name.ends_with(kWorkSuffix)) {
      if (time < leftoverBefore) ::unlink(entry->path().c_str());
      continue;
    }
    if (!name.ends_with(kCopySuffix)) continue;
    const std::uint64_t size = entry->file_size(entryCode);
    if (entryCode) continue;
    total += size;
    if (name != keptName) others.push_back({time, entry->path().string(), size});
  }
  std::sort(others.begin(), others.end(), [](const Copy& a, const Copy& b) {
    return a.time != b.time ? a.time < b.time : a.path < b.path;
  });
  for (const Copy& oldest : others) {
    if (total <= limitBytes_) break;
    if (::unlink(oldest.path.c_str()) == 0) total -= oldest.size;
  }
}

}  // namespace pgw
