#include "saver/settings/settings_table.h"

#include "saver/settings/ignoring_case.h"
#include "saver/settings/number_text.h"
#include "saver/settings/password.h"
#include "saver/texts.h"

namespace pgw {
namespace {

using namespace texts;
using Text = std::optional<std::string>;

Text Word(bool yes, std::string_view word, std::string_view otherWord) {
  return std::string(yes ? word : otherWord);
}

Text Number(long long number) {
  return std::to_string(number);
}

// The line of a key that is written only while its group (the music, the clock, the
// password) is on.
Text When(bool on, Text text) {
  return on ? std::move(text) : std::nullopt;
}

// The word of a monitor mode in the file.
std::string_view MonitorWord(MonitorMode mode) {
  constexpr std::string_view kWords[] = {kMonitorsEach, kMonitorsSame, kMonitorsOne};
  return kWords[static_cast<std::size_t>(mode)];
}

// The rows, each a key of the file with its reader's rule and its writer's rule.
constexpr SettingKey kKeys[] = {
    {SettingsSection::Pages, kWorkOfflineKey,
     [](std::string_view text, SaverSettings& s) { s.WorkOffline = text == kLowerYes; },
     [](const SettingsForm& f) { return Word(f.workOffline, kLowerYes, kLowerNo); }},

    {SettingsSection::Music, kMusicEnableKey,
     [](std::string_view text, SaverSettings& s) { s.MusicEnabled = text == kOne; },
     [](const SettingsForm& f) { return When(f.musicEnabled, std::string(kOne)); }},
    {SettingsSection::Music, kMusicFileKey,
     [](std::string_view text, SaverSettings& s) { s.MusicFile = text; },
     [](const SettingsForm& f) { return When(f.musicEnabled, f.musicFile); }},
    {SettingsSection::Music, kMusicRepeatKey,
     [](std::string_view text, SaverSettings& s) { s.MusicRepeat = TextToNumber(text); },
     [](const SettingsForm& f) {
       return When(f.musicEnabled, f.musicRepeat.empty() ? std::string(kOne) : f.musicRepeat);
     }},
    {SettingsSection::Music, kMusicLoudnessKey,
     [](std::string_view text, SaverSettings& s) { s.MusicVolume = TextToNumber(text); },
     [](const SettingsForm& f) { return When(f.musicEnabled, Number(f.musicVolume)); }},

    {SettingsSection::Display, kWithholdKey,
     [](std::string_view text, SaverSettings& s) { s.WithholdSeconds = text; },
     [](const SettingsForm& f) { return Text(f.withholdSeconds); }},
    // Only the two words change the order; any other text leaves it as it was.
    {SettingsSection::Display, kRandomKey,
     [](std::string_view text, SaverSettings& s) {
       if (text == kCapitalYes) s.RandomOrder = true;
       if (text == kCapitalNo) s.RandomOrder = false;
     },
     [](const SettingsForm& f) {
       return f.randomOrder ? Word(*f.randomOrder, kCapitalYes, kCapitalNo) : std::nullopt;
     }},
    {SettingsSection::Display, kDisplaySizeKey,
     [](std::string_view text, SaverSettings& s) { s.DisplaySize = text; },
     [](const SettingsForm& f) { return f.displaySize; }},
    {SettingsSection::Display, kBackColorKey,
     [](std::string_view text, SaverSettings& s) {
       s.BackColor = text.empty() ? std::string(kWhiteColor) : std::string(text);
     },
     [](const SettingsForm& f) { return Text(f.backColor); }},
    {SettingsSection::Display, kHideMouseKey,
     [](std::string_view text, SaverSettings& s) {
       s.HideMouse = text == kTrueWord || text.empty();
     },
     [](const SettingsForm& f) { return Word(f.hideMouse, kTrueWord, kFalseWord); }},
    // Any exit mode but the exit bar's is the pointer's.
    {SettingsSection::Display, kExitKey,
     [](std::string_view text, SaverSettings& s) {
       s.Exit = text == kExitByBar ? ExitMode::ByBar : ExitMode::OnMove;
     },
     [](const SettingsForm& f) { return f.exitMode; }},
    {SettingsSection::Display, kHideScrollBarsKey,
     [](std::string_view text, SaverSettings& s) { s.HideScrollBars = text == kLowerYes; },
     [](const SettingsForm& f) { return Word(f.hideScrollBars, kLowerYes, kLowerNo); }},
    // A missing key, and any text but the three words in whatever letter case, is each
    // monitor its own entry: files written before the choice existed show that.
    {SettingsSection::Display, kMonitorsKey,
     [](std::string_view text, SaverSettings& s) {
       s.Monitors = MonitorMode::Each;
       for (MonitorMode mode : {MonitorMode::Same, MonitorMode::One}) {
         if (SameIgnoringCase(text, MonitorWord(mode))) s.Monitors = mode;
       }
     },
     [](const SettingsForm& f) { return Text(std::string(MonitorWord(f.monitors))); }},
    {SettingsSection::Display, kClockKey,
     [](std::string_view text, SaverSettings& s) { s.ClockEnabled = text == kOne; },
     [](const SettingsForm& f) { return When(f.clockEnabled, std::string(kOne)); }},
    // The size's font comes only from one of the five digits; another text keeps it.
    {SettingsSection::Display, kClockSizeKey,
     [](std::string_view text, SaverSettings& s) {
       s.ClockSizeIndex = TextToInt32(text);
       if (text.size() == 1 && text[0] >= '0' && text[0] <= '4') {
         s.ClockFontPoints = kClockFontPoints[static_cast<std::size_t>(text[0] - '0')];
       }
     },
     [](const SettingsForm& f) {
       return When(f.clockEnabled, Number(f.clockSizeIndex.value_or(0)));
     }},
    {SettingsSection::Display, kClockPositionKey,
     [](std::string_view text, SaverSettings& s) { s.ClockPosition = TextToInt32(text); },
     [](const SettingsForm& f) {
       return When(f.clockEnabled, Number(f.clockPositionIndex.value_or(0)));
     }},
    {SettingsSection::Display, kClockBackColorKey,
     [](std::string_view text, SaverSettings& s) { s.ClockBackColor = TextToColor(text); },
     [](const SettingsForm& f) { return When(f.clockEnabled, Number(f.clockBackColor)); }},
    {SettingsSection::Display, kClockForeColorKey,
     [](std::string_view text, SaverSettings& s) { s.ClockForeColor = TextToColor(text); },
     [](const SettingsForm& f) { return When(f.clockEnabled, Number(f.clockForeColor)); }},
    // A clock type that is not a 16-bit number is the first.
    {SettingsSection::Display, kClockTypeKey,
     [](std::string_view text, SaverSettings& s) {
       s.ClockType = text.empty() ? 1 : TextToInt16(text).value_or(1);
     },
     [](const SettingsForm& f) { return When(f.clockEnabled, Number(f.clockType.value_or(1))); }},
    // Protection is only turned on here; the password's row turns it off without one.
    {SettingsSection::Display, kProtectionKey,
     [](std::string_view text, SaverSettings& s) {
       if (text == kLowerTrueWord) s.PasswordProtection = true;
     },
     [](const SettingsForm& f) { return When(f.passwordProtection, std::string(kLowerTrueWord)); }},
    {SettingsSection::Display, kPasswordKey,
     [](std::string_view text, SaverSettings& s) {
       s.Password = DecodePassword(text);
       if (s.Password.empty()) s.PasswordProtection = false;
     },
     [](const SettingsForm& f) { return When(f.passwordProtection, DecodePassword(f.password)); }},
    // An effect that is not a 16-bit number keeps the one before.
    {SettingsSection::Display, kEffectKey,
     [](std::string_view text, SaverSettings& s) {
       if (!text.empty()) s.EffectCode = TextToInt16(text).value_or(s.EffectCode);
     },
     [](const SettingsForm& f) { return f.effectCode ? Number(*f.effectCode) : std::nullopt; }},
};

}  // namespace

std::string_view SectionName(SettingsSection section) {
  constexpr std::string_view kNames[kSettingsSections] = {
      texts::kPagesSection, texts::kMusicSection, texts::kDisplaySection};
  return kNames[static_cast<std::size_t>(section)];
}

std::span<const SettingKey> SettingKeys() {
  return kKeys;
}

}  // namespace pgw
