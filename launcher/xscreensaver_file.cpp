#include "launcher/xscreensaver_file.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstddef>

#include "launcher/texts.h"
#include "saver/settings/ignoring_case.h"

namespace pgw {
namespace {

namespace t = launcher_texts;

// One character of a setting after XScreenSaver's reading, and the bytes of the file it
// came from: an escape such as "\n" is two bytes for one character.
struct Char {
  char c;
  std::size_t begin;
  std::size_t end;
};

// One setting line as XScreenSaver reads it: physical lines joined where one ends with a
// backslash, escapes resolved.
struct Line {
  std::vector<Char> chars;
  std::size_t begin = 0;  // the bytes of the file it spans, line ends included
  bool open = false;      // the file ends while the line still continues
};

// Where a setting's parts are in its line's characters.
struct Setting {
  const Line* line = nullptr;
  std::size_t colon = 0;
  std::size_t valueBegin = 0;
  std::size_t valueEnd = 0;
};

bool IsStripBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Reads lines the way XScreenSaver does: a line whose text so far ends in backslash and
// line break (and is longer than those two) takes in the next line, without the two;
// then "\n", "\r" and "\t" stand for their characters and a backslash takes the next
// character as it is.
std::vector<Line> ReadLines(std::string_view file) {
  std::vector<Line> lines;
  std::size_t pos = 0;
  while (pos < file.size()) {
    Line line;
    line.begin = pos;
    std::vector<Char> joined;
    auto readPhysical = [&] {
      const std::size_t lineBreak = file.find('\n', pos);
      const std::size_t stop = lineBreak == std::string_view::npos ? file.size() : lineBreak + 1;
      for (; pos < stop; ++pos) joined.push_back({file[pos], pos, pos + 1});
    };
    readPhysical();
    for (;;) {
      const std::size_t n = joined.size();
      if (!(n > 2 && (joined[n - 1].c != '\n' || joined[n - 2].c == '\\'))) break;
      if (joined[n - 2].c == '\\') joined.resize(n - 2);
      if (pos >= file.size()) {
        line.open = true;
        break;
      }
      readPhysical();
    }
    for (std::size_t i = 0; i < joined.size(); ++i) {
      if (joined[i].c != '\\') {
        line.chars.push_back(joined[i]);
        continue;
      }
      if (i + 1 == joined.size()) break;
      char c = joined[i + 1].c;
      c = c == 'n' ? '\n' : c == 'r' ? '\r' : c == 't' ? '\t' : c;
      line.chars.push_back({c, joined[i].begin, joined[i + 1].end});
      ++i;
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

std::string Text(const std::vector<Char>& chars, std::size_t begin, std::size_t end) {
  std::string text;
  for (std::size_t i = begin; i < end; ++i) text += chars[i].c;
  return text;
}

// The last setting named `key` (XScreenSaver keeps the last one). Blank lines and
// comments ("#", "!", ";") hold none; the name is compared without case and runs up to
// the colon, blanks included, as XScreenSaver compares it.
std::optional<Setting> FindSetting(const std::vector<Line>& lines, std::string_view key) {
  std::optional<Setting> found;
  for (const Line& line : lines) {
    const std::vector<Char>& chars = line.chars;
    std::size_t begin = 0;
    std::size_t end = chars.size();
    while (begin < end && IsStripBlank(chars[begin].c)) ++begin;
    while (end > begin && IsStripBlank(chars[end - 1].c)) --end;
    if (begin == end || chars[begin].c == '#' || chars[begin].c == '!' || chars[begin].c == ';') {
      continue;
    }
    std::size_t colon = begin;
    while (colon < end && chars[colon].c != ':') ++colon;
    if (colon == end) continue;
    const std::string name = Text(chars, begin, colon);
    if (!SameIgnoringCase(name, key)) continue;
    std::size_t valueBegin = colon + 1;
    while (valueBegin < end && IsStripBlank(chars[valueBegin].c)) ++valueBegin;
    found = Setting{&line, colon, valueBegin, end};
  }
  return found;
}

// An entry of the programs list: where it is in the setting's characters, and its parts.
struct Entry {
  std::size_t begin = 0;
  std::size_t end = 0;
  XScreenSaverProgram program;
};

XScreenSaverProgram ParseEntry(std::string_view text) {
  XScreenSaverProgram program;
  std::size_t i = 0;
  auto skipSpace = [&] {
    while (i < text.size() && IsSpace(text[i])) ++i;
  };
  skipSpace();
  if (i < text.size() && text[i] == '-') {
    program.enabled = false;
    ++i;
    skipSpace();
  }
  const std::size_t visual = i;
  while (i < text.size() && text[i] != ':' && text[i] != '"' && !IsSpace(text[i])) ++i;
  if (i < text.size() && text[i] == ':') {
    program.visual = std::string(text.substr(visual, i - visual));
    ++i;
    skipSpace();
  } else {
    i = visual;
  }
  if (i < text.size() && text[i] == '"') {
    const std::size_t name = ++i;
    while (i < text.size() && text[i] != '"') ++i;
    program.name = std::string(text.substr(name, i - name));
    if (i < text.size()) ++i;
    skipSpace();
  }
  program.command = std::string(text.substr(i));
  return program;
}

// The entries as XScreenSaver splits the list: at each line break, blank entries left out,
// each entry without the blanks around it.
std::vector<Entry> Entries(const Setting& programs) {
  const std::vector<Char>& chars = programs.line->chars;
  std::vector<Entry> entries;
  std::size_t start = programs.valueBegin;
  while (start < programs.valueEnd) {
    while (start < programs.valueEnd &&
           (chars[start].c == ' ' || chars[start].c == '\t' || chars[start].c == '\n')) {
      ++start;
    }
    std::size_t stop = start;
    while (stop < programs.valueEnd && chars[stop].c != '\n') ++stop;
    // A part of blanks XScreenSaver does not skip (a carriage return) still counts.
    std::size_t end = stop;
    while (end > start && IsSpace(chars[end - 1].c)) --end;
    if (stop > start) entries.push_back({start, end, ParseEntry(Text(chars, start, end))});
    start = stop + 1;
  }
  return entries;
}

std::string FileName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The saver's entry: first one that runs this very saver, else the first named Pagewheel
// or running a Pagewheel.scr elsewhere.
std::optional<std::size_t> FindSaver(const std::vector<Entry>& entries,
                                     const std::string& saverPath) {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (CommandProgram(entries[i].program.command) == saverPath) return i;
  }
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const XScreenSaverProgram& program = entries[i].program;
    if (SameIgnoringCase(program.name, t::kSaverName) ||
        FileName(CommandProgram(program.command)) == t::kSaverFile) {
      return i;
    }
  }
  return std::nullopt;
}

// A change to the file: `length` bytes at `at` give way to `text`.
struct Edit {
  std::size_t at;
  std::size_t length;
  std::string text;
};

// Sets the value of a setting that is there; a value it already has stays as it is.
void SetValue(const Setting& setting, std::string_view value, bool ignoringCase,
              std::vector<Edit>& edits) {
  const std::vector<Char>& chars = setting.line->chars;
  const std::string old = Text(chars, setting.valueBegin, setting.valueEnd);
  const bool same = ignoringCase ? SameIgnoringCase(old, value) : old == value;
  if (same) return;
  if (setting.valueBegin == setting.valueEnd) {
    edits.push_back({chars[setting.colon].end, 0, std::string("\t").append(value)});
  } else {
    const std::size_t begin = chars[setting.valueBegin].begin;
    edits.push_back({begin, chars[setting.valueEnd - 1].end - begin, std::string(value)});
  }
}

// The saver's entry into a list that does not hold it yet, as its first entry. Where the
// first entry starts a line of its own, the saver's entry is a new line before it with the
// same indent, so no line of the list changes.
void AddFirst(std::string_view file, const Setting& programs, const std::vector<Entry>& entries,
              const std::string& entry, std::vector<Edit>& edits) {
  const std::vector<Char>& chars = programs.line->chars;
  if (entries.empty()) {
    edits.push_back({chars[programs.colon].end, 0, "\t" + entry});
    return;
  }
  const std::size_t first = chars[entries.front().begin].begin;
  const std::size_t lineBreak = file.rfind('\n', first);
  const std::size_t lineStart = lineBreak == std::string_view::npos ? 0 : lineBreak + 1;
  const std::string_view indent = file.substr(lineStart, first - lineStart);
  if (lineStart > programs.line->begin &&
      indent.find_first_not_of(" \t") == std::string_view::npos) {
    edits.push_back({lineStart, 0, std::string(indent) + entry + " \\n\\\n"});
  } else {
    edits.push_back({first, 0, entry + " \\n "});
  }
}

// The line end the file uses, for the lines added to it.
std::string_view LineEnd(std::string_view file) {
  const std::size_t lineBreak = file.find('\n');
  return lineBreak != std::string_view::npos && lineBreak > 0 && file[lineBreak - 1] == '\r'
             ? "\r\n"
             : "\n";
}

// Adds whole lines at the end of `text`, after a line end where the last line lacks one,
// and after as many more as close a last line that would go on into the new ones.
void AppendLines(std::string& text, const std::vector<std::string>& added,
                 std::string_view lineEnd) {
  if (added.empty()) return;
  if (!text.empty() && text.back() != '\n') text += lineEnd;
  for (;;) {
    const std::vector<Line> lines = ReadLines(text);
    if (lines.empty() || !lines.back().open) break;
    text += lineEnd;
  }
  for (const std::string& line : added) text += line + std::string(lineEnd);
}

// `file` with `edits` made and the lines `added` at its end.
std::string Edited(std::string_view file, std::vector<Edit> edits,
                   const std::vector<std::string>& added) {
  std::string text(file);
  std::stable_sort(edits.begin(), edits.end(),
                   [](const Edit& a, const Edit& b) { return a.at > b.at; });
  for (const Edit& edit : edits) text.replace(edit.at, edit.length, edit.text);
  AppendLines(text, added, LineEnd(file));
  return text;
}

}  // namespace

std::optional<std::vector<XScreenSaverProgram>> XScreenSaverPrograms(std::string_view file) {
  const std::vector<Line> lines = ReadLines(file);
  const std::optional<Setting> programs = FindSetting(lines, t::kProgramsKey);
  if (!programs) return std::nullopt;
  std::vector<XScreenSaverProgram> result;
  for (const Entry& entry : Entries(*programs)) result.push_back(entry.program);
  return result;
}

std::optional<std::string> XScreenSaverSetting(std::string_view file, std::string_view key) {
  const std::vector<Line> lines = ReadLines(file);
  const std::optional<Setting> setting = FindSetting(lines, key);
  if (!setting) return std::nullopt;
  return Text(setting->line->chars, setting->valueBegin, setting->valueEnd);
}

std::string CommandProgram(std::string_view command) {
  std::string word;
  std::size_t i = 0;
  while (i < command.size() && IsSpace(command[i])) ++i;
  for (; i < command.size() && !IsSpace(command[i]); ++i) {
    const char c = command[i];
    if (c == '\'') {
      const std::size_t close = command.find('\'', i + 1);
      const std::size_t end = close == std::string_view::npos ? command.size() : close;
      word += command.substr(i + 1, end - i - 1);
      i = end;
    } else if (c == '"') {
      for (++i; i < command.size() && command[i] != '"'; ++i) {
        if (command[i] == '\\' && i + 1 < command.size() &&
            std::string_view("\\\"$`").find(command[i + 1]) != std::string_view::npos) {
          ++i;
        }
        word += command[i];
      }
    } else if (c == '\\' && i + 1 < command.size()) {
      word += command[++i];
    } else {
      word += c;
    }
  }
  return word;
}

bool StandsUnquoted(std::string_view path) {
  return !path.empty() && std::all_of(path.begin(), path.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x80 || std::isalnum(byte) ||
           std::string_view("/._-+,:@%").find(c) != std::string_view::npos;
  });
}

std::string ShellWord(std::string_view path) {
  if (StandsUnquoted(path)) return std::string(path);
  std::string word = "'";
  for (const char c : path) {
    if (c == '\'') {
      word += "'\\''";
    } else {
      word += c;
    }
  }
  return word + "'";
}

std::string XScreenSaverEntry(const std::string& saverPath) {
  std::string command = ShellWord(saverPath);
  command += " ";
  command += t::kRootArgument;
  std::string entry = std::string("\"").append(t::kSaverName).append("\" ");
  for (const char c : command) {
    entry += c;
    if (c == '\\') entry += c;
  }
  return entry;
}

bool RegisterWithXScreenSaver(std::string_view file, const std::string& saverPath,
                              std::string& text, std::string& error) {
  if (saverPath.find_first_of(std::string_view("\n\0", 2)) != std::string::npos) {
    error = t::kLineBreakInPath;
    return false;
  }
  const std::string entry = XScreenSaverEntry(saverPath);
  const std::vector<Line> lines = ReadLines(file);
  std::vector<Edit> edits;
  std::vector<std::string> added;
  std::size_t selected = 0;

  const std::optional<Setting> mode = FindSetting(lines, t::kModeKey);
  if (mode) {
    SetValue(*mode, t::kOneMode, true, edits);
  } else {
    added.push_back(std::string(t::kModeKey) + ":\t\t" + std::string(t::kOneMode));
  }
  const std::optional<Setting> programs = FindSetting(lines, t::kProgramsKey);
  if (programs) {
    const std::vector<Entry> entries = Entries(*programs);
    if (const std::optional<std::size_t> saver = FindSaver(entries, saverPath)) {
      selected = *saver;
      const std::vector<Char>& chars = programs->line->chars;
      const std::size_t begin = chars[entries[*saver].begin].begin;
      const std::size_t length = chars[entries[*saver].end - 1].end - begin;
      if (file.substr(begin, length) != entry) edits.push_back({begin, length, entry});
    } else {
      AddFirst(file, *programs, entries, entry, edits);
    }
  }
  const std::string index = std::to_string(selected);
  const std::optional<Setting> selection = FindSetting(lines, t::kSelectedKey);
  if (selection) {
    SetValue(*selection, index, false, edits);
  } else {
    added.push_back(std::string(t::kSelectedKey) + ":\t" + index);
  }
  if (!programs) added.push_back(std::string(t::kProgramsKey) + ":\t" + entry);

  text = Edited(file, edits, added);
  return true;
}

std::string SetXScreenSaverLock(std::string_view file, bool on) {
  const std::string_view value = on ? t::kTrueValue : t::kFalseValue;
  const std::vector<Line> lines = ReadLines(file);
  std::vector<Edit> edits;
  std::vector<std::string> added;
  if (const std::optional<Setting> lock = FindSetting(lines, t::kLockKey)) {
    SetValue(*lock, value, true, edits);
  } else {
    added.push_back(std::string(t::kLockKey) + ":\t\t" + std::string(value));
  }
  return Edited(file, edits, added);
}

bool XScreenSaverShowsSaver(std::string_view file) {
  const std::optional<std::string> mode = XScreenSaverSetting(file, t::kModeKey);
  const std::optional<std::string> selected = XScreenSaverSetting(file, t::kSelectedKey);
  const std::optional<std::vector<XScreenSaverProgram>> programs = XScreenSaverPrograms(file);
  if (!mode || !SameIgnoringCase(*mode, t::kOneMode) || !selected || !programs) return false;
  std::size_t index = 0;
  const char* end = selected->data() + selected->size();
  if (std::from_chars(selected->data(), end, index).ptr != end || index >= programs->size()) {
    return false;
  }
  const XScreenSaverProgram& chosen = (*programs)[index];
  return chosen.enabled && FileName(CommandProgram(chosen.command)) == t::kSaverFile;
}

}  // namespace pgw
