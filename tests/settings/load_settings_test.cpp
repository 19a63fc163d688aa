/*
 * Tests for the settings loader. Each test builds the text of an ini-style settings file, parses
 * it with ProfileFile::Parse and loads it with LoadSettingsFrom into a SaverSettings record, then
 * checks the fields. LoadText is the shared path, and the LoaderRules table pairs each file with
 * an optional setup of the record before the load, so the tests show which earlier values a load
 * overwrites and which it keeps. LoadSettings is tested on its own against real files in a
 * temporary folder, one of them missing. DecodePassword is the helper the file texts use to put a
 * password in the form the loader decodes.
 */
#include "saver/settings/load_settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "saver/settings/password.h"
#include "tests/support/temp_folder.h"

namespace pgw {
namespace {

// Loads over the given record rather than a fresh one, so a caller can pass in the result of an
// earlier load and test what a second load keeps. The default argument gives a default-constructed
// record.
SaverSettings LoadText(const std::string& text, SaverSettings settings = {}) {
  LoadSettingsFrom(ProfileFile::Parse(text), settings);
  return settings;
}

// The state expected after loading nothing usable. The missing-file test and the garbage-file test
// both use it, so they are held to one list of defaults.
void ExpectMissingFileDefaults(const SaverSettings& s) {
  // Whatever the range over Pages yields must be empty, and the count below must be zero.
  for (const std::string& page : s.Pages) EXPECT_EQ(page, "");
  EXPECT_EQ(s.Pages.Count(), 0);
  EXPECT_FALSE(s.WorkOffline);
  EXPECT_FALSE(s.MusicEnabled);
  EXPECT_FALSE(s.RandomOrder);
  EXPECT_FALSE(s.HideScrollBars);
  EXPECT_FALSE(s.ClockEnabled);
  EXPECT_FALSE(s.PasswordProtection);
  EXPECT_TRUE(s.HideMouse);
  EXPECT_EQ(s.Exit, ExitMode::OnMove);
  EXPECT_EQ(s.Monitors, MonitorMode::Each);
  EXPECT_EQ(s.ClockType, 1);
  EXPECT_EQ(s.EffectCode, 0);
  EXPECT_EQ(s.BackColor, "16777215") << "white";
  for (const std::string* text : {&s.MusicFile, &s.WithholdSeconds, &s.DisplaySize, &s.Password}) {
    EXPECT_EQ(*text, "");
  }
  // Each of these must test false, so none of them may be set by a load that finds no usable
  // entries.
  EXPECT_FALSE(s.MusicVolume || s.MusicRepeat || s.ClockSizeIndex || s.ClockPosition ||
               s.ClockBackColor || s.ClockForeColor);
  EXPECT_EQ(s.ClockFontPoints, 0);
}

// The path names a file in a fresh temporary folder that is never written, so LoadSettings finds
// no file there.
TEST(LoadSettings, MissingFileGivesTheDefaults) {
  test::TempFolder folder;
  SaverSettings s;
  s.SettingsPath = folder.File("pgwh.ini");
  LoadSettings(s);
  ExpectMissingFileDefaults(s);
}

TEST(LoadSettings, EmptyAndGarbageFilesGiveTheDefaults) {
  // The fixed seed 7 gives the same 64 KiB of bytes on every run, so a failure can be repeated.
  std::mt19937 random(7);
  std::string garbage(64 * 1024, '\0');
  for (char& c : garbage) c = static_cast<char>(random());
  // The three texts are empty, three NUL bytes and the random bytes. SCOPED_TRACE tags each
  // failure with the size, which tells the three apart.
  for (const std::string& text : {std::string(), std::string("\0\0\0", 3), garbage}) {
    SCOPED_TRACE(text.size());
    ExpectMissingFileDefaults(LoadText(text));
  }
}

// Every field of a file as the settings window writes it.
TEST(LoadSettings, ReadsAWrittenFile) {
  // The lines end in CRLF, and the true values are spelled differently for each key ("da", "1",
  // "Da", "true"). The stored password is DecodePassword("secret"), because the loader must turn
  // it back into "secret".
  const std::string text =
      "[Pages]\r\nPage0=/home/ana/a.htm\r\nPage1=http://example.org/\r\nWorkOffline=da\r\n"
      "[Muzika]\r\nEnable=1\r\nFile=/home/ana/m.mp3\r\nRepeat=3\r\nLoudness=2000\r\n"
      "[Display]\r\nWithold=15\r\nRandom=Da\r\nDisplaysize=800x600\r\nBackcolor=255\r\n"
      "Hidemouse=False\r\nIzlaz=2\r\nSakrijScrollBar=da\r\nMonitors=same\r\nSat=1\r\n"
      "Velicina sata=2\r\n"
      "Pozicija sata=3\r\nPozadina sata=0\r\nBrojevi sata=16777215\r\nVrsta sata=4\r\n"
      "Protection=true\r\nPassword=" +
      DecodePassword("secret") + "\r\nEfekat=9\r\n";
  SaverSettings s = LoadText(text);
  EXPECT_EQ(s.Pages[0], "/home/ana/a.htm");
  EXPECT_EQ(s.Pages[1], "http://example.org/");
  // An index past the last key reads empty. The count is two because two entries are non-empty.
  EXPECT_EQ(s.Pages[2], "");
  EXPECT_EQ(s.Pages.Count(), 2);
  EXPECT_TRUE(s.WorkOffline);
  EXPECT_TRUE(s.MusicEnabled);
  EXPECT_EQ(s.MusicFile, "/home/ana/m.mp3");
  EXPECT_EQ(s.MusicRepeat, 3);
  EXPECT_EQ(s.MusicVolume, 2000);
  EXPECT_EQ(s.WithholdSeconds, "15");
  EXPECT_TRUE(s.RandomOrder);
  EXPECT_EQ(s.DisplaySize, "800x600");
  EXPECT_EQ(s.BackColor, "255");
  EXPECT_FALSE(s.HideMouse);
  // Izlaz=2 maps to ByBar.
  EXPECT_EQ(s.Exit, ExitMode::ByBar);
  EXPECT_TRUE(s.HideScrollBars);
  EXPECT_EQ(s.Monitors, MonitorMode::Same);
  EXPECT_TRUE(s.ClockEnabled);
  EXPECT_EQ(s.ClockSizeIndex, 2);
  // Velicina sata=2 gives 35 points, the entry at index 2 of the font table {12, 20, 35, 40, 50}
  // further down.
  EXPECT_EQ(s.ClockFontPoints, 35);
  EXPECT_EQ(s.ClockPosition, 3);
  EXPECT_EQ(s.ClockBackColor, 0u);
  EXPECT_EQ(s.ClockForeColor, 16777215u);
  EXPECT_EQ(s.ClockType, 4);
  EXPECT_TRUE(s.PasswordProtection);
  EXPECT_EQ(s.Password, "secret");
  EXPECT_EQ(s.EffectCode, 9);
}

// One rule of the loader: the settings before the load, the file, and what must hold after.
struct RuleCase {
  std::string name;
  std::string file;
  // May be null; Hold calls it only when set.
  std::function<void(SaverSettings&)> before;
  std::function<void(const SaverSettings&)> check;
};

// Makes gtest print the case by its name instead of dumping the struct's bytes.
void PrintTo(const RuleCase& c, std::ostream* os) {
  *os << c.name;
}

class LoaderRules : public testing::TestWithParam<RuleCase> {};

// The record starts default-constructed, and before stands in for an earlier load. The check
// therefore shows whether the loader overwrote a value or kept it.
TEST_P(LoaderRules, Hold) {
  const RuleCase& c = GetParam();
  SaverSettings s;
  if (c.before) c.before(s);
  LoadSettingsFrom(ProfileFile::Parse(c.file), s);
  c.check(s);
}

// Puts a [Display] header before the lines and ends the last one with CRLF. Lines inside must
// carry their own CRLF.
auto Display(const std::string& lines) {
  return "[Display]\r\n" + lines + "\r\n";
}

std::vector<RuleCase> RuleCases() {
  // Several values are matched case-sensitively: WorkOffline and SakrijScrollBar need "da", Random
  // needs "Da", Hidemouse needs "True" after quotes are stripped, and Protection needs "true".
  // Random is cleared only by "Ne"; any other word, or a missing key, keeps the earlier value.
  std::vector<RuleCase> cases = {
      {"OfflineOnlyForLowerDa", "[Pages]\r\nWorkOffline=Da\r\n", nullptr,
       [](auto& s) { EXPECT_FALSE(s.WorkOffline); }},
      {"MusicEnableOnlyForOne", "[Muzika]\r\nEnable=yes\r\n", nullptr,
       [](auto& s) { EXPECT_FALSE(s.MusicEnabled); }},
      {"RandomLowerDaLeavesFalse", Display("Random=da"), nullptr,
       [](auto& s) { EXPECT_FALSE(s.RandomOrder); }},
      {"RandomNeClears", Display("Random=Ne"), [](auto& s) { s.RandomOrder = true; },
       [](auto& s) { EXPECT_FALSE(s.RandomOrder); }},
      {"RandomOtherWordKeeps", Display("Random=yes"), [](auto& s) { s.RandomOrder = true; },
       [](auto& s) { EXPECT_TRUE(s.RandomOrder); }},
      {"RandomMissingKeeps", Display("Sat=1"), [](auto& s) { s.RandomOrder = true; },
       [](auto& s) { EXPECT_TRUE(s.RandomOrder); }},
      {"HidemouseLowerTrueIsFalse", Display("Hidemouse=true"), nullptr,
       [](auto& s) { EXPECT_FALSE(s.HideMouse); }},
      {"HidemouseEmptyIsTrue", Display("Hidemouse="), nullptr,
       [](auto& s) { EXPECT_TRUE(s.HideMouse); }},
      {"HidemouseQuotedTrue", Display("Hidemouse=\"True\""), nullptr,
       [](auto& s) { EXPECT_TRUE(s.HideMouse); }},
      {"ExitThreeIsOne", Display("Izlaz=3"), [](auto& s) { s.Exit = ExitMode::ByBar; },
       [](auto& s) { EXPECT_EQ(s.Exit, ExitMode::OnMove); }},
      {"ExitWithBlanksIsTrimmed", Display("Izlaz= 2 "), nullptr,
       [](auto& s) { EXPECT_EQ(s.Exit, ExitMode::ByBar); }},
      {"EmptyBackColorIsWhite", Display("Backcolor="), nullptr,
       [](auto& s) { EXPECT_EQ(s.BackColor, "16777215"); }},
      {"BackColorTextKeptAsWritten", Display("Backcolor=255abc"), nullptr,
       [](auto& s) { EXPECT_EQ(s.BackColor, "255abc"); }},
      {"NumbersWithBlanksAndHalves", "[Muzika]\r\nRepeat= 2.5 \r\nLoudness=1e3\r\n", nullptr,
       [](auto& s) {
         // " 2.5 " is trimmed and kept as a fraction here, while the 16-bit options below round
         // it.
         EXPECT_EQ(s.MusicRepeat, 2.5);
         // The exponent form 1e3 reads as 1000.
         EXPECT_EQ(s.MusicVolume, 1000);
       }},
      {"NumbersThatAreNoNumbersAreNone", "[Muzika]\r\nRepeat=3x\r\nLoudness=loud\r\n",
       [](auto& s) { s.MusicRepeat = s.MusicVolume = 7; },
       [](auto& s) { EXPECT_FALSE(s.MusicRepeat || s.MusicVolume); }},
      {"ScrollBarsOnlyForLowerDa", Display("SakrijScrollBar=DA"), nullptr,
       [](auto& s) { EXPECT_FALSE(s.HideScrollBars); }},
      {"ClockOnlyForOne", Display("Sat=True"), nullptr,
       [](auto& s) { EXPECT_FALSE(s.ClockEnabled); }},
      {"ClockSizeSevenLeavesFontEmpty", Display("Velicina sata=7"), nullptr,
       [](auto& s) {
         // Index 7 is past the five fonts, so the index is kept and no font size is set.
         EXPECT_EQ(s.ClockSizeIndex, 7);
         EXPECT_EQ(s.ClockFontPoints, 0);
       }},
      {"ClockSizeUnknownKeepsFont", Display("Velicina sata=04"),
       [](auto& s) { s.ClockFontPoints = 20; },
       [](auto& s) {
         // "04" is read as the number 4 for the index, but the font is chosen only for one of the
         // exact texts "0" to "4", so the earlier 20 stays.
         EXPECT_EQ(s.ClockSizeIndex, 4) << "the list takes the number";
         EXPECT_EQ(s.ClockFontPoints, 20) << "the font only one of the five digits";
       }},
      {"ProtectionCapitalTrueStaysOff",
       Display("Protection=True\r\nPassword=" + DecodePassword("pw")), nullptr,
       [](auto& s) { EXPECT_FALSE(s.PasswordProtection); }},
      {"ProtectionWithoutPasswordIsOff", Display("Protection=true"), nullptr,
       [](auto& s) { EXPECT_FALSE(s.PasswordProtection); }},
      {"ProtectionWithEmptyPasswordIsOff", Display("Protection=true\r\nPassword="), nullptr,
       [](auto& s) { EXPECT_FALSE(s.PasswordProtection); }},
      {"EmptyPasswordClearsEarlierProtection", Display("Sat=1"),
       [](auto& s) { s.PasswordProtection = true; },
       [](auto& s) { EXPECT_FALSE(s.PasswordProtection); }},
      {"NoMusicSection", "[Pages]\r\nPage0=a\r\n[Display]\r\nSat=1\r\n", nullptr,
       [](auto& s) {
         // Without a [Muzika] section, all music fields stay at their defaults.
         EXPECT_FALSE(s.MusicEnabled);
         EXPECT_EQ(s.MusicFile, "");
         EXPECT_FALSE(s.MusicVolume);
         EXPECT_FALSE(s.MusicRepeat);
       }},
      {"PageGapCounted", "[Pages]\r\nPage0=a\r\nPage1=b\r\nPage3=d\r\n", nullptr,
       [](auto& s) {
         // The count is the number of non-empty entries, not the highest index plus one. Indices
         // 0, 1 and 3 give 3, and the gap at 2 reads empty.
         EXPECT_EQ(s.Pages.Count(), 3);
         EXPECT_EQ(s.Pages[2], "");
         EXPECT_EQ(s.Pages[3], "d");
       }},
      {"EmptyPageKeepsEarlierEntry", "[Pages]\r\nPage0=\r\nPage1=b\r\n",
       [](auto& s) { s.Pages[0] = "kept"; },
       [](auto& s) {
         // An empty value leaves the earlier entry in place, and that entry is counted along with
         // b.
         EXPECT_EQ(s.Pages[0], "kept");
         EXPECT_EQ(s.Pages.Count(), 2);
       }},
      {"PageKeysNameTheirIndexExactly",
       "[Pages]\r\nPage01=x\r\nPage 2=x\r\nPage3x=x\r\npage4=d\r\nPAGE5=e\r\nPage+6=x\r\n", nullptr,
       [](auto& s) {
         // Only "Page" in any case, followed by a plain decimal index, names an entry. The leading
         // zero, the blank, the trailing letter and the sign all fail, so entries 1, 2, 3 and 6
         // stay empty.
         EXPECT_EQ(s.Pages[1], "");
         EXPECT_EQ(s.Pages[2], "");
         EXPECT_EQ(s.Pages[3], "");
         EXPECT_EQ(s.Pages[4], "d");
         EXPECT_EQ(s.Pages[5], "e");
         EXPECT_EQ(s.Pages[6], "");
         EXPECT_EQ(s.Pages.Count(), 2);
       }},
      {"FirstPageKeyCountsEvenWhenEmpty", "[Pages]\r\nPage0=a\r\nPage1=\r\npage1=b\r\n", nullptr,
       [](auto& s) {
         // Keys match in any case, and the first Page1 wins even though its value is empty.
         EXPECT_EQ(s.Pages[1], "");
         EXPECT_EQ(s.Pages.Count(), 1);
         EXPECT_EQ(s.EntriesNotKept, 1) << "b, under a key that came before";
       }},
      {"EntriesNotKeptSetAnew", "[Pages]\r\nPage0=a\r\nPage1501=\r\n[Display]\r\nPage1502=x\r\n",
       [](auto& s) { s.EntriesNotKept = 7; }, [](auto& s) { EXPECT_EQ(s.EntriesNotKept, 0); }},
      {"PagesOnlyInTheFirstPagesSection",
       "[Pages]\r\nPage0=a\r\n[Display]\r\nPage1=x\r\n[Pages]\r\nPage2=y\r\n", nullptr,
       [](auto& s) { EXPECT_EQ(s.Pages.Count(), 1); }},
      {"EntriesOfTheRecordBeforeCount", "[Pages]\r\nPage0=a\r\n", [](auto& s) { s.Pages[4] = "e"; },
       [](auto& s) { EXPECT_EQ(s.Pages.Count(), 2); }},
      {"KeysInOtherCase", "[PAGES]\r\nPAGE0=a\r\n[display]\r\nRANDOM=Da\r\nsat=1\r\n", nullptr,
       [](auto& s) {
         // Section and key names match in any case, but a value such as "Da" must still match
         // exactly.
         EXPECT_EQ(s.Pages[0], "a");
         EXPECT_TRUE(s.RandomOrder);
         EXPECT_TRUE(s.ClockEnabled);
       }},
      {"ValuesWithBlanksAndQuotes",
       "[Pages]\r\nPage0=  \"/home/ana/my page.htm\"  \r\n[Display]\r\nDisplaysize= '640x480'\r\n",
       nullptr,
       [](auto& s) {
         // Blanks round a value are trimmed and one pair of double or single quotes is removed,
         // while the blank inside the quotes stays.
         EXPECT_EQ(s.Pages[0], "/home/ana/my page.htm");
         EXPECT_EQ(s.DisplaySize, "640x480");
       }},
      {"NonUtf8PathKeptAsBytes", "[Pages]\r\nPage0=/home/\xe9t\xe9/\xff.htm\r\n", nullptr,
       [](auto& s) { EXPECT_EQ(s.Pages[0], "/home/\xe9t\xe9/\xff.htm"); }},
  };
  // The 16-bit options: a text that is not a 16-bit number keeps the default.
  struct Int16Case {
    const char* name;
    const char* value;
    // Expected after loading: a value that is not a valid 16-bit number leaves 1 here and the 12
    // set before in effectCode.
    std::int16_t clockType;   // from the default
    std::int16_t effectCode;  // from an earlier 12
  };
  // Halves round to even: 2.5 gives 2 and 3.5 gives 4. 32767.5 rounds to 32768, which is out of
  // range, so the earlier values stay.
  for (const Int16Case& n : std::initializer_list<Int16Case>{
           {"Empty", "", 1, 12},
           {"Number", "3", 3, 3},
           {"Blanks", " 4 ", 4, 4},
           {"HalfToEvenDown", "2.5", 2, 2},
           {"HalfToEvenUp", "3.5", 4, 4},
           {"Lowest", "-32768", -32768, -32768},
           {"Highest", "32767", 32767, 32767},
           {"Exponent", "2e1", 20, 20},
           {"TooHigh", "32768", 1, 12},
           {"RoundsTooHigh", "32767.5", 1, 12},
           {"TooLow", "-32769", 1, 12},
           {"Huge", "1e400", 1, 12},
           {"Word", "abc", 1, 12},
           {"TrailingWord", "7x", 1, 12},
           {"SignOnly", "-", 1, 12},
       }) {
    // Both keys get the same value in one file, so one case checks both options.
    cases.push_back({std::string("Int16") + n.name,
                     Display(std::string("Vrsta sata=") + n.value + "\r\nEfekat=" + n.value),
                     [](auto& s) { s.EffectCode = 12; },
                     [n](auto& s) {
                       EXPECT_EQ(s.ClockType, n.clockType);
                       EXPECT_EQ(s.EffectCode, n.effectCode);
                     }});
  }
  // Maps the clock size index to points, so index 2 gives 35.
  const int fonts[] = {12, 20, 35, 40, 50};
  for (int index = 0; index < 5; ++index) {
    const int font = fonts[index];
    cases.push_back({"ClockSizeIndex" + std::to_string(index),
                     Display("Velicina sata=" + std::to_string(index)), nullptr,
                     [font](auto& s) { EXPECT_EQ(s.ClockFontPoints, font); }});
  }
  // The clock's colours: a whole number from 0 to 16777215, or none.
  struct ColorCase {
    const char* name;
    const char* value;
    // std::nullopt means the load leaves no colour.
    std::optional<std::uint32_t> color;
  };
  // " 254.5 " is trimmed and rounds half to even to 254. 16777216 is one past 0xFFFFFF, so it
  // gives no colour.
  for (const ColorCase& c : std::initializer_list<ColorCase>{
           {"Black", "0", 0},
           {"White", "16777215", 0xFFFFFF},
           {"RoundedHalfToEven", " 254.5 ", 254},
           {"Negative", "-1", std::nullopt},
           {"BeyondWhite", "16777216", std::nullopt},
           {"Word", "red", std::nullopt},
           {"Empty", "", std::nullopt},
       }) {
    cases.push_back(
        {std::string("ClockColor") + c.name,
         Display(std::string("Pozadina sata=") + c.value + "\r\nBrojevi sata=" + c.value), nullptr,
         [c](auto& s) {
           EXPECT_EQ(s.ClockBackColor, c.color);
           EXPECT_EQ(s.ClockForeColor, c.color);
         }});
  }
  // What the monitors show: the three words in any letter case; anything else, and a file
  // without the key, is an entry of its own on each monitor, whatever the record held. The
  // reader trims blanks round a value, not inside quotes.
  struct MonitorsCase {
    const char* name;
    std::string file;
    MonitorMode monitors;
  };
  for (const MonitorsCase& c : std::initializer_list<MonitorsCase>{
           {"Each", Display("Monitors=each"), MonitorMode::Each},
           {"CapitalEach", Display("Monitors=EACH"), MonitorMode::Each},
           {"Same", Display("Monitors=Same"), MonitorMode::Same},
           {"One", Display("Monitors=one"), MonitorMode::One},
           {"KeyInOtherCase", Display("MONITORS=oNe"), MonitorMode::One},
           {"BlanksAroundAreTrimmed", Display("Monitors= same \t"), MonitorMode::Same},
           {"TrailingBlankOfEach", Display("Monitors=each "), MonitorMode::Each},
           {"QuotedBlankStays", Display("Monitors=\"same \""), MonitorMode::Each},
           {"Two", Display("Monitors=two"), MonitorMode::Each},
           {"Empty", Display("Monitors="), MonitorMode::Each},
           {"Garbage", Display("Monitors=s\xe4me\x01"), MonitorMode::Each},
           {"WordInsideText", Display("Monitors=ones"), MonitorMode::Each},
           {"Missing", Display("Sat=1"), MonitorMode::Each},
           {"InAnotherSection", "[Pages]\r\nMonitors=one\r\n", MonitorMode::Each},
       }) {
    // The record holds another mode before, so that only the reader can give the one.
    const MonitorMode other = c.monitors == MonitorMode::One ? MonitorMode::Same : MonitorMode::One;
    // The "Monitors" prefix keeps these names apart from the names of the other groups, since test
    // names in one suite must differ.
    cases.push_back({std::string("Monitors") + c.name, c.file,
                     [other](auto& s) { s.Monitors = other; },
                     [c](auto& s) { EXPECT_EQ(s.Monitors, c.monitors); }});
  }
  return cases;
}

// The generator names each test after its case, so every name must be unique and made only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Settings, LoaderRules, testing::ValuesIn(RuleCases()),
                         [](const testing::TestParamInfo<RuleCase>& info) {
                           return info.param.name;
                         });

// A second load over the same record, as after the settings window writes the file.
TEST(LoadSettings, SecondLoadKeepsWhatTheNewFileDoesNotGive) {
  // The first load sets three pages, random order, effect 15, clock size 4, and protection with
  // the password "pw".
  SaverSettings s = LoadText(
      "[Pages]\r\nPage0=a\r\nPage1=b\r\nPage2=c\r\n[Display]\r\nRandom=Da\r\nEfekat=15\r\n"
      "Velicina sata=4\r\nProtection=true\r\nPassword=" +
      DecodePassword("pw") + "\r\n");
  // The second file gives only Page0 and a new password, and it loads over the moved first result.
  s = LoadText("[Pages]\r\nPage0=x\r\n[Display]\r\nPassword=" + DecodePassword("pw2") + "\r\n",
               std::move(s));
  EXPECT_EQ(s.Pages[0], "x");
  EXPECT_EQ(s.Pages[2], "c");
  // Page0 is replaced, Pages[1] and Pages[2] are kept, so three entries stay non-empty.
  EXPECT_EQ(s.Pages.Count(), 3);
  EXPECT_TRUE(s.RandomOrder);
  EXPECT_EQ(s.EffectCode, 15);
  // Protection stays on because the new password is not empty. An empty password would clear it,
  // as EmptyPasswordClearsEarlierProtection shows.
  EXPECT_TRUE(s.PasswordProtection);
  EXPECT_EQ(s.Password, "pw2");
  // The font from index 4 stays at 50 points, while the size index holds nothing because the new
  // file lacks the key.
  EXPECT_EQ(s.ClockFontPoints, 50);
  EXPECT_FALSE(s.ClockSizeIndex);
}

TEST(LoadSettings, LongAddressIsReadWhole) {
  // A value of over 100000 characters checks that a line is not cut short.
  std::string address = "https://dash.example.org/view?" + std::string(100000, 'k');
  SaverSettings s = LoadText("[Pages]\r\nPage0=" + address + "\r\n");
  EXPECT_EQ(s.Pages[0], address);
}

TEST(LoadSettings, AllEntriesAndNothingBeyondTheRecord) {
  std::string text = "[Pages]\r\n";
  for (int i = 0; i < 1510; ++i)
    text += "Page" + std::to_string(i) + "=p" + std::to_string(i) + "\r\n";
  // Page-1 is not counted below, because a sign does not make a page key.
  text += "Page99999=far\r\nPage-1=neg\r\n";
  SaverSettings s = LoadText(text);
  // The record holds indices 0 to 1500, which makes 1501 entries.
  EXPECT_EQ(s.Pages.Count(), 1501);
  EXPECT_EQ(s.EntriesNotKept, 10) << "Page1501 to Page1509 and Page99999";
  EXPECT_EQ(s.Pages[0], "p0");
  EXPECT_EQ(s.Pages[1500], "p1500");
  EXPECT_EQ(s.Pages.At(1500), "p1500");
  // At takes a long long and returns empty for any index outside 0 to 1500, including one below
  // the 32-bit range.
  for (long long outside : {-1LL, 1501LL, 99999LL, -2147483649LL}) {
    EXPECT_EQ(s.Pages.At(outside), "");
  }
}

TEST(LoadSettings, ReadsTheFileAtTheSettingsPath) {
  test::TempFolder folder;
  SaverSettings s;
  // This file ends its lines in LF alone, unlike the CRLF used elsewhere, so a read from disk must
  // accept both.
  s.SettingsPath = folder.Write("pgwh.ini", "[Pages]\nPage0=a\n[Display]\nIzlaz=2\n");
  LoadSettings(s);
  EXPECT_EQ(s.Pages[0], "a");
  EXPECT_EQ(s.Exit, ExitMode::ByBar);
}

// Each byte is XORed with 0xB3. Applying the XOR twice restores the byte, so one function both
// scrambles and unscrambles.
TEST(DecodePassword, ScramblesEachByteAndUndoesItself) {
  EXPECT_EQ(DecodePassword(""), "");
  EXPECT_EQ(DecodePassword("a"), "\xd2");  // 0x61 ^ 0xB3
  // 0xB3 ^ 0xB3 is 0, so the result keeps a NUL byte instead of ending the text.
  EXPECT_EQ(DecodePassword("\xb3"), std::string(1, '\0'));
  std::string every;
  // Builds all 256 byte values, so every byte goes through the round trip.
  for (int c = 0; c < 256; ++c) every += static_cast<char>(c);
  std::string scrambled = DecodePassword(every);
  ASSERT_EQ(scrambled.size(), every.size());
  EXPECT_NE(scrambled, every);
  EXPECT_EQ(DecodePassword(scrambled), every);
}

}  // namespace
}  // namespace pgw
