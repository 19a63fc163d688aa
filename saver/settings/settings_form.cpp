#include "saver/settings/settings_form.h"

#include "saver/settings/password.h"
#include "saver/texts.h"

namespace pgw {
namespace {

using namespace texts;

class Lines {
 public:
  void Add(std::string_view text) {
    text_ += text;
    text_ += "\r\n";
  }
  void Add(std::string_view key, std::string_view value) {
    text_ += key;
    text_ += '=';
    Add(value);
  }
  void Section(std::string_view name) {
    text_ += '[';
    text_ += name;
    Add("]");
  }
  std::string Text() && { return std::move(text_); }

 private:
  std::string text_;
};

std::string_view YesNo(bool yes, std::string_view word, std::string_view otherWord) {
  return yes ? word : otherWord;
}

}  // namespace

void NormaliseClock(SettingsForm& form) {
  if (!form.clockEnabled) return;
  if (!form.clockPositionIndex) form.clockPositionIndex = 0;
  if (!form.clockSizeIndex) form.clockSizeIndex = 0;
  if (!form.clockType) form.clockType = 1;
}

std::string SettingsFileText(const SettingsForm& form) {
  Lines file;
  file.Section(kPagesSection);
  for (std::size_t i = 0; i < form.entries.size(); ++i) {
    file.Add(std::string(kPageKeyPrefix) + std::to_string(i), form.entries[i]);
  }
  file.Add(kWorkOfflineKey, YesNo(form.workOffline, kLowerYes, kLowerNo));
  if (form.musicEnabled) {
    file.Section(kMusicSection);
    file.Add(kMusicEnableKey, kOne);
    file.Add(kMusicFileKey, form.musicFile);
    file.Add(kMusicRepeatKey, form.musicRepeat.empty() ? kOne : form.musicRepeat);
    file.Add(kMusicLoudnessKey, std::to_string(form.musicVolume));
  }
  file.Section(kDisplaySection);
  file.Add(kWithholdKey, form.withholdSeconds);
  if (form.randomOrder) file.Add(kRandomKey, YesNo(*form.randomOrder, kCapitalYes, kCapitalNo));
  if (form.displaySize) file.Add(kDisplaySizeKey, *form.displaySize);
  file.Add(kBackColorKey, form.backColor);
  file.Add(kHideMouseKey, YesNo(form.hideMouse, kTrueWord, kFalseWord));
  if (form.exitMode) file.Add(kExitKey, *form.exitMode);
  file.Add(kHideScrollBarsKey, YesNo(form.hideScrollBars, kLowerYes, kLowerNo));
  if (form.clockEnabled) {
    file.Add(kClockKey, kOne);
    file.Add(kClockSizeKey, std::to_string(form.clockSizeIndex.value_or(0)));
    file.Add(kClockPositionKey, std::to_string(form.clockPositionIndex.value_or(0)));
    file.Add(kClockBackColorKey, std::to_string(form.clockBackColor));
    file.Add(kClockForeColorKey, std::to_string(form.clockForeColor));
    file.Add(kClockTypeKey, std::to_string(form.clockType.value_or(1)));
  }
  if (form.passwordProtection) {
    file.Add(kProtectionKey, kLowerTrueWord);
    file.Add(kPasswordKey, DecodePassword(form.password));
  }
  if (form.effectCode) file.Add(kEffectKey, std::to_string(*form.effectCode));
  return std::move(file).Text();
}

}  // namespace pgw
