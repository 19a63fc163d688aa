#include "saver/settings/settings_form.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "saver/settings/ignoring_case.h"
#include "saver/settings/line_break.h"
#include "saver/settings/load_settings.h"
#include "saver/settings/profile_file.h"
#include "saver/settings/settings_table.h"
#include "saver/texts.h"

namespace pgw {
namespace {

using namespace texts;

// The program's own lines of one section, CR LF after each.
class Lines {
 public:
  void Add(std::string_view key, std::string_view value) {
    text_ += key;
    text_ += '=';
    text_ += value;
    text_ += "\r\n";
  }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

constexpr std::size_t kOwnSections = kSettingsSections;

std::size_t Index(SettingsSection section) {
  return static_cast<std::size_t>(section);
}

// The program's section named `name`, or kOwnSections for another.
std::size_t OwnSectionNamed(std::string_view name) {
  for (std::size_t i = 0; i < kOwnSections; ++i) {
    if (SameIgnoringCase(name, SectionName(SettingsSection{i}))) return i;
  }
  return kOwnSections;
}

// Whether `key` is one the program reads and writes in its section; lines with any other
// key, and other sections, are the user's.
bool IsOwnKey(std::size_t section, std::string_view key) {
  if (section == Index(SettingsSection::Pages) && PageKeyIndex(key) >= 0) return true;
  return std::ranges::any_of(SettingKeys(), [&](const SettingKey& own) {
    return Index(own.section) == section && SameIgnoringCase(key, own.key);
  });
}

// The settings file being put together: the old file's lines that stay, and the
// program's own. A kept last line without an end gets one when more follows.
class Output {
 public:
  void Add(std::string_view text) {
    if (text.empty()) return;
    if (open_) text_ += "\r\n";
    text_ += text;
    open_ = text.back() != '\n' && text.back() != '\r';
  }
  std::string Text() && { return std::move(text_); }

 private:
  std::string text_;
  bool open_ = false;
};

}  // namespace

void NormaliseClock(SettingsForm& form) {
  if (!form.clockEnabled) return;
  if (!form.clockPositionIndex) form.clockPositionIndex = 0;
  if (!form.clockSizeIndex) form.clockSizeIndex = 0;
  if (!form.clockType) form.clockType = 1;
}

namespace {

// The lines the form gives each of the program's sections: the entries, then each key
// of the table that the form gives a line. A section without lines is not written. The
// first value holding a line break gives no lines, and `refusal` names it: an entry by
// its place in the list and its text, any other value by its key alone (the password's
// is scrambled, and no message shows it).
std::optional<std::array<Lines, kOwnSections>> OwnLines(const SettingsForm& form,
                                                        std::string& refusal) {
  std::array<Lines, kOwnSections> own;
  Lines& pages = own[Index(SettingsSection::Pages)];
  for (std::size_t i = 0; i < form.entries.size(); ++i) {
    const std::string& entry = form.entries[i];
    if (HoldsLineBreak(entry)) {
      refusal.assign(kEntryLineBreakStart)
          .append(std::to_string(i + 1))
          .append(kEntryLineBreakEnd)
          .append(kLineBreaksShown)
          .append(LineBreaksShown(entry));
      return std::nullopt;
    }
    pages.Add(std::string(kPageKeyPrefix) + std::to_string(i), entry);
  }
  for (const SettingKey& key : SettingKeys()) {
    const std::optional<std::string> text = key.write(form);
    if (!text) continue;
    if (HoldsLineBreak(*text)) {
      refusal.assign(kValueLineBreakStart)
          .append(key.key)
          .append(" in [")
          .append(SectionName(key.section))
          .append("]")
          .append(kValueLineBreakEnd);
      return std::nullopt;
    }
    own[Index(key.section)].Add(key.key, *text);
  }
  return own;
}

// What the old file holds of one of the program's sections, where the reader takes it
// from: the section's first appearance.
struct OldSection {
  std::optional<std::size_t> header;  // the line of its first header, where there is one
  bool ownKeys = false;               // its first appearance holds keys of the program
  bool userLines = false;             // ... or lines of the user's other than blank ones
  bool repeated = false;              // the section appears again later
};

}  // namespace

std::optional<std::string> SettingsFileText(const SettingsForm& form, std::string_view oldFile,
                                            std::string& refusal) {
  const std::optional<std::array<Lines, kOwnSections>> ownLines = OwnLines(form, refusal);
  if (!ownLines) return std::nullopt;
  const std::array<Lines, kOwnSections>& own = *ownLines;
  std::vector<ProfileLine> lines;
  for (std::string_view rest = oldFile; !rest.empty();) lines.push_back(NextProfileLine(rest));

  // Where the old file has each section, and what it holds there.
  std::array<OldSection, kOwnSections> old;
  std::size_t current = kOwnSections;  // the section whose first appearance the line is in
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const ProfileLine& line = lines[i];
    if (line.kind == ProfileLine::Kind::Section) {
      current = OwnSectionNamed(line.name);
      if (current == kOwnSections) continue;
      if (old[current].header) {
        old[current].repeated = true;
        current = kOwnSections;
      } else {
        old[current].header = i;
      }
    } else if (current != kOwnSections) {
      if (line.kind == ProfileLine::Kind::Entry && IsOwnKey(current, line.name)) {
        old[current].ownKeys = true;
      } else if (line.whole.find_first_not_of(" \t\r\n") != std::string_view::npos) {
        old[current].userLines = true;
      }
    }
  }

  // The old lines in their order, the program's keys in their sections replaced by the
  // form's: where the first of them stood, or under the header when there was none. A
  // section the old file lacks goes before the first of the program's sections that
  // follows it in the file's order, or at the end. A header with nothing left under it
  // goes, unless the section appears again: a later appearance would then count.
  Output file;
  std::array<bool, kOwnSections> written{};
  auto writeMissingBefore = [&](std::size_t section) {
    for (std::size_t s = 0; s < section; ++s) {
      if (written[s] || old[s].header || own[s].Text().empty()) continue;
      // The header piece by piece: GCC 12 at -O3 misreads a constant put before a string
      // as overlapping copies.
      std::string header(1, '[');
      header += SectionName(SettingsSection{s});
      header += "]\r\n";
      file.Add(header);
      file.Add(own[s].Text());
      written[s] = true;
    }
  };
  current = kOwnSections;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const ProfileLine& line = lines[i];
    if (line.kind == ProfileLine::Kind::Section) {
      const std::size_t section = OwnSectionNamed(line.name);
      current = section != kOwnSections && old[section].header == i ? section : kOwnSections;
      if (current == kOwnSections) {
        file.Add(line.whole);
        continue;
      }
      writeMissingBefore(current);
      const OldSection& was = old[current];
      if (!own[current].Text().empty() || was.userLines || was.repeated) file.Add(line.whole);
      if (!was.ownKeys) {
        file.Add(own[current].Text());
        written[current] = true;
      }
    } else if (current != kOwnSections && line.kind == ProfileLine::Kind::Entry &&
               IsOwnKey(current, line.name)) {
      if (!written[current]) file.Add(own[current].Text());
      written[current] = true;
    } else {
      file.Add(line.whole);
    }
  }
  writeMissingBefore(kOwnSections);
  return std::move(file).Text();
}

}  // namespace pgw
