/*
 * Reads a settings file into memory up to a size limit and parses it into sections of key and
 * value entries. ReadProfileBytes gives the bytes or a reason; the constructor walks them line by
 * line with NextProfileLine, keeps the entries of all sections in one vector in file order, and
 * maps each section name, case ignored, to its first entry and count. Entries and Value answer
 * from those runs.
 */
#include "saver/settings/profile_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "saver/settings/blanks.h"
#include "saver/texts.h"

namespace pgw {
namespace {

std::string_view Unquote(std::string_view value) {
  // Only a matching pair comes off: "\"a\"" gives a, while "\"a'" and a lone quote stay as they
  // are.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// The next line of `rest` (with its end), which is taken off `rest`, and the length of
// its text without the end. A line ends at CR LF, LF or CR.
std::string_view NextLine(std::string_view& rest, std::size_t& textSize) {
  const char* begin = rest.data();
  std::size_t size = rest.size();
  const void* lf = std::memchr(begin, '\n', size);
  std::size_t end = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - begin) : size;
  // A CR before the first LF ends the line earlier, so "a\rb\n" gives "a\r" first and then "b\n".
  if (const void* cr = std::memchr(begin, '\r', end)) {
    end = static_cast<std::size_t>(static_cast<const char*>(cr) - begin);
  }
  std::size_t next = end;
  if (next < size) {
    // A CR directly followed by an LF is taken as one line end; a last line without an end takes
    // nothing more.
    next += (begin[next] == '\r' && next + 1 < size && begin[next + 1] == '\n') ? 2 : 1;
  }
  rest.remove_prefix(next);
  textSize = end;
  return std::string_view(begin, next);
}

}  // namespace

std::size_t ProfileFile::CaseInsensitiveHash::operator()(std::string_view text) const noexcept {
  // Each byte is case-folded before it is mixed in, so names that differ only in letter case hash
  // alike, as the case-blind lookup needs.
  std::size_t hash = 14695981039346656037ull;
  for (char c : text) {
    hash ^= FoldCase(static_cast<unsigned char>(c));
    hash *= 1099511628211ull;
  }
  return hash;
}

ProfileBytes ReadProfileBytes(const std::string& path) {
  ProfileBytes result;
  auto refuse = [&](std::string_view reason) {
    result.problem = path + ": " + std::string(reason);
  };
  // Without waiting: a named pipe would otherwise hold the open until someone writes.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // A missing file, or a path part that is no folder, gives empty bytes and no problem, so every
    // key then reads as empty.
    if (errno != ENOENT && errno != ENOTDIR) refuse(std::strerror(errno));
    return result;
  }
  const std::string tooLarge =
      std::string(texts::kLargerThanReason) + std::to_string(kProfileSizeLimit >> 20) + " MB";
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    refuse(std::strerror(errno));
  } else if (!S_ISREG(info.st_mode)) {
    refuse(texts::kNotRegularFileReason);
  } else if (static_cast<std::uint64_t>(info.st_size) > kProfileSizeLimit) {
    refuse(tooLarge);
  } else {
    // The size the file says it has in one go, then whatever it has grown by, up to one
    // byte past the limit, which tells a file that grew too large.
    std::string& bytes = result.bytes;
    // The byte past the stated size lets the read that sees the end happen without a resize.
    bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t filled = 0;
    for (;;) {
      if (filled > kProfileSizeLimit) {
        refuse(tooLarge);
        break;
      }
      // Growth is capped at the limit plus one, so a file that grew trips the check above instead
      // of being read on.
      if (filled == bytes.size()) bytes.resize(std::min(bytes.size() * 2, kProfileSizeLimit + 1));
      const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
      if (got > 0) {
        filled += static_cast<std::size_t>(got);
      } else if (got == 0) {
        break;
      } else if (errno != EINTR) {
        refuse(std::strerror(errno));
        break;
      }
    }
    // On any refusal the bytes are dropped entirely, so a caller never parses part of a file.
    bytes.resize(result.problem.empty() ? filled : 0);
  }
  ::close(fd);
  return result;
}

ProfileLine NextProfileLine(std::string_view& rest) {
  ProfileLine line;
  std::size_t textSize = 0;
  line.whole = NextLine(rest, textSize);
  const std::string_view text = TrimBlanks(line.whole.substr(0, textSize));
  if (text.empty()) return line;
  if (text.front() == '[') {
    const std::string_view name = text.substr(1);
    line.kind = ProfileLine::Kind::Section;
    // A missing "]" takes the rest of the line: "[Pages" names Pages.
    line.name = TrimBlanks(name.substr(0, name.find(']')));
    return line;
  }
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) return line;
  line.kind = ProfileLine::Kind::Entry;
  line.name = TrimBlanks(text.substr(0, equals));
  // Only the first "=" splits, so "a=b=c" gives the key a and the value b=c.
  line.value = Unquote(TrimBlanks(text.substr(equals + 1)));
  return line;
}

ProfileFile ProfileFile::Read(const std::string& path) {
  return ProfileFile(ReadProfileBytes(path).bytes);
}

ProfileFile ProfileFile::Parse(std::string bytes) {
  return ProfileFile(std::move(bytes));
}

ProfileFile::ProfileFile(std::string bytes)
    : bytes_(std::make_unique<const std::string>(std::move(bytes))) {
  std::string_view rest = *bytes_;
  // Keys before any section, and in a repeated section, belong to no section that counts.
  Section* current = nullptr;
  while (!rest.empty()) {
    const ProfileLine line = NextProfileLine(rest);
    if (line.kind == ProfileLine::Kind::Section) {
      auto [where, added] = sections_.try_emplace(line.name, Section{entries_.size(), 0});
      // A repeated section name sets current to nothing, so only the first block under that name
      // counts.
      current = added ? &where->second : nullptr;
    } else if (line.kind == ProfileLine::Kind::Entry && current != nullptr) {
      entries_.push_back({line.name, line.value});
      ++current->count;
    }
  }
}

std::span<const ProfileFile::Entry> ProfileFile::Entries(std::string_view section) const {
  auto where = sections_.find(section);
  if (where == sections_.end()) return {};
  // A section's entries lie side by side: it starts at the vector's end, and entries are added to
  // it only until the next section line.
  return std::span<const Entry>(entries_).subspan(where->second.first, where->second.count);
}

std::string_view ProfileFile::Value(std::string_view section, std::string_view key) const {
  for (const Entry& entry : Entries(section)) {
    // The first key that matches, case ignored, wins; a missing section or key gives an empty
    // view.
    if (SameIgnoringCase(entry.key, key)) return entry.value;
  }
  return {};
}

}  // namespace pgw
