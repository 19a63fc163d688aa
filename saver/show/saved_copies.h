// Complete single-file (MHTML) copies of web pages, kept in one folder for the show to read
// when it works offline.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pgw {

// Whether `bytes` hold a whole MHTML document: a MIME header whose Content-Type is
// multipart with a boundary (boundary="...", quoted or not, the parameter's name in any
// letter case), and after the header the closing delimiter line "--boundary--". A copy cut
// short anywhere before that line's end is not whole.
bool IsCompleteMhtml(std::string_view bytes);

// The folder of copies, one file for each address: "<hash>.mhtml", the hash being the
// address's FNV-1a 64-bit hash in 16 hex digits, the same in every build. The copies
// together stay within a size limit, the oldest removed first; a copy larger than the limit
// alone is still kept, alone. Only the copies count towards the limit; links in the folder
// are never followed, and nothing outside it is touched.
class SavedCopies {
 public:
  SavedCopies(std::string folder, std::uint64_t limitBytes);

  // Where a new copy of `address` is to be written before it is kept: an empty file of its
  // own in the folder, for its owner alone, that no copy and no other write uses
  // ("<hash>.XXXXXX.part"). The folder and its missing parents are made, for their owner
  // alone. Empty, with `error` set, for an empty address or when the folder cannot be made
  // or written.
  std::string NewCopyFile(std::string_view address, std::string& error);

  // Takes the file written at `written` (a file from NewCopyFile) as the copy of `address`
  // when it is a whole MHTML document: it is renamed into place, so that a reader finds
  // the old copy or the new one, never a part. Then the oldest copies by modification
  // time are removed until the copies are within the limit, the new one kept in any case;
  // files from NewCopyFile a day old, left by saves that never ended, are removed too. A
  // file that is not whole (the disk was full, the save broke off) is removed and the old
  // copy stays. False with `error` set when nothing was kept; a `written` that is no file
  // from NewCopyFile in this folder is then left as it is.
  bool Keep(const std::string& written, std::string_view address, std::string& error);

  // The file of the copy of `address`; nothing when there is none or it is not whole.
  std::optional<std::string> CopyOf(std::string_view address) const;

 private:
  // Removes the oldest copies but the one named `keptName` until the copies are within the
  // limit, and the files being written that were left a day ago.
  void MakeRoom(const std::string& keptName) const;

  std::string folder_;
  std::uint64_t limitBytes_;
};

}  // namespace pgw
