// Complete single-file (MHTML) copies of web pages, kept in one folder for the show to read
// when it works offline.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>

namespace pgw {

// Whether `bytes` hold a whole MHTML document: a MIME header whose Content-Type is
// multipart with a boundary (boundary="...", quoted or not, the parameter's name in any
// letter case), and after the header the closing delimiter line "--boundary--". A copy cut
// short anywhere before that line's end is not whole.
bool IsCompleteMhtml(std::string_view bytes);

// The folder of copies, one file for each address: "<hash>.mhtml", the hash being the
// address's FNV-1a 64-bit hash in 16 hex digits, the same in every build. The copies and
// the copies being written together stay within a size limit, the oldest copies removed
// first.
//
// The folder must be the user's own alone: a folder that is a symbolic link, belongs to
// another user or may be written by others is refused at its first use, said once on
// `notices`, and no copy is read, begun or kept in it while the show runs. Within the
// folder only the user's own regular files are read, replaced, counted or removed: another
// user's file, a link or anything else stays as it is, and links are never followed.
// An address whose copy could not be saved (larger than the limit, cut short, or a save
// that ended midway) is not saved again while the object lives, the run of the show.
class SavedCopies {
 public:
  SavedCopies(std::string folder, std::uint64_t limitBytes, std::ostream& notices);

  // Where a new copy of `address` is to be written before it is kept: an empty file of its
  // own in the folder, for its owner alone, that no copy and no other write uses
  // ("<hash>.XXXXXX.part"). The folder and its missing parents are made, for their owner
  // alone. Empty, with `error` set, for an empty address, an address given up, or when the
  // folder is refused or cannot be made or written.
  std::string NewCopyFile(std::string_view address, std::string& error);

  // Makes room for the copy being written at `written` (a file from NewCopyFile) as it
  // grows: the oldest copies are removed until the copies and the copies being written are
  // within the limit. A copy being written that alone is larger than the limit is removed
  // and its address given up: false, with `error` set.
  bool MakeRoomFor(const std::string& written, std::string_view address, std::string& error);

  // Takes the file written at `written` (a file from NewCopyFile) as the copy of `address`
  // when it is a whole MHTML document within the limit: it is renamed into place, so that
  // a reader finds the old copy or the new one, never a part. Then the oldest copies by
  // modification time are removed until the copies and the copies being written are within
  // the limit, the new one kept in any case; files from NewCopyFile a day old, left by
  // saves that never ended, are removed too. A file that is not whole (the disk was full,
  // the save broke off) or larger than the limit is removed, the old copy stays, and the
  // address is given up; so it is where another user's file, a link or anything but a
  // regular file stands in the copy's place. False with `error` set when nothing was kept;
  // a `written` that is no file from NewCopyFile in this folder is then left as it is.
  bool Keep(const std::string& written, std::string_view address, std::string& error);

  // Removes `written`, a file from NewCopyFile that holds no copy (the engine never took it
  // up, or wrote elsewhere); anything else stays as it is.
  void Discard(const std::string& written);

  // No copy of `address` is begun again: its save ended midway.
  void GiveUp(std::string_view address);

  // The file of the copy of `address`; nothing when there is none, it is not whole, or it
  // is not the user's own regular file.
  std::optional<std::string> CopyOf(std::string_view address);

 private:
  // The folder opened, where it is there (made first, where `make`) and a folder of the
  // user's own alone, for the caller to close; -1, with `error` set, otherwise. A folder
  // refused once is refused from then on, and said so on `notices` that once.
  int OpenFolder(bool make, std::string& error);
  // The name within `folder` of `written` where it is a file from NewCopyFile there, the
  // user's own regular file; empty, with `error` set, otherwise.
  std::string CopyBeingWritten(int folder, const std::string& written, std::string& error) const;
  // Removes the copy being written `name` and gives up `address`.
  void Abandon(int folder, const std::string& name, std::string_view address);
  // Why the copy being written at `written` is not kept: it is larger than the limit.
  std::string TooLarge(const std::string& written) const;
  // Removes the oldest copies but the one named `keptName` until the copies and the copies
  // being written are within the limit, and the files being written left a day ago.
  void MakeRoom(int folder, const std::string& keptName) const;

  std::string folder_;
  std::uint64_t limitBytes_;
  std::ostream& notices_;
  std::string refusal_;  // why the folder is not used; empty while it may be
  std::set<std::string, std::less<>> givenUp_;
};

}  // namespace pgw
