// The settings writer: what the settings window's controls hold goes into the settings
// file whole, is read back, and is then saved only or shown as a preview.
#include <QString>

#include "saver/dialog/form2.h"
#include "saver/settings/background_page.h"
#include "saver/settings/load_settings.h"
#include "saver/settings/password.h"
#include "saver/settings/profile_file.h"
#include "saver/settings/replace_file.h"
#include "saver/texts.h"
#include "saver/utilities/color_ref.h"
#include "saver/utilities/local_text.h"

namespace pgw {
namespace {

std::optional<int> ListIndex(const QComboBox& list) {
  return list.currentIndex() < 0 ? std::nullopt : std::optional<int>(list.currentIndex());
}

}  // namespace

std::array<QRadioButton*, 4> Form2::ClockFormats() const {
  return {Frame12->Option23, Frame12->Option24, Frame12->Option25, Frame12->Option26};
}

SettingsForm Form2::ReadSettingsForm() const {
  SettingsForm form;
  form.entries = Frame1->Entries();
  form.workOffline = Frame1->Check4->isChecked();
  form.musicEnabled = Frame4->Check1->isChecked();
  form.musicFile = LocalBytes(Frame4->Label2->text());
  form.musicRepeat = state.DialogRepeat;
  form.musicVolume = Frame4->slider33->value();
  form.withholdSeconds = settings_.WithholdSeconds;
  if (Frame2->Option1->isChecked() || Frame2->Option2->isChecked()) {
    form.randomOrder = Frame2->Option2->isChecked();
  }
  if (Frame2->Option3->isChecked()) {
    form.displaySize = std::string(texts::kFullDisplay);
  } else if (Frame2->Option4->isChecked()) {
    form.displaySize = LocalBytes(Frame2->Combo1->currentText());
  }
  form.backColor = settings_.BackColor;
  form.hideMouse = Frame2->Check2->isChecked();
  if (Frame2->Option5->isChecked()) form.exitMode = std::string(texts::kExitOnMove);
  if (Frame2->Option6->isChecked()) form.exitMode = std::string(texts::kExitByBar);
  form.hideScrollBars = Frame2->Check3->isChecked();
  form.clockEnabled = Frame12->Check5->isChecked();
  form.clockSizeIndex = ListIndex(*Frame12->Combo3);
  form.clockPositionIndex = ListIndex(*Frame12->Combo2);
  form.clockBackColor = ToColorRef(Frame12->Label27->palette().color(QPalette::Window));
  form.clockForeColor = ToColorRef(Frame12->Label27->palette().color(QPalette::WindowText));
  const std::array<QRadioButton*, 4> formats = ClockFormats();
  for (std::size_t i = 0; i < formats.size(); ++i) {
    if (formats[i]->isChecked()) form.clockType = static_cast<std::int16_t>(i + 1);
  }
  form.passwordProtection = Frame14->Check6->isChecked();
  form.password = LocalBytes(Frame14->Text4->text());
  form.effectCode = Frame8->SelectedCode();
  return form;
}

void Form2::StayOpen() {
  state.SaveOnly = false;
  show();
}

bool Form2::StayOpenTelling(std::string_view message, const std::string& reason) {
  StayOpen();
  std::string text(message);
  text.append("\n\n").append(reason);
  platform_.dialogs.Message(this, {text, std::string(texts::kErrorTitle), MessageButtons::Ok},
                            [](MessageAnswer) {});
  return false;
}

bool Form2::WriteSettingsFile() {
  SettingsForm form = ReadSettingsForm();
  // Nothing is written that would lock the user out with a password they never typed.
  if (form.passwordProtection && !PasswordKeptByTheFile(form.password)) {
    StayOpen();
    ShowPage(Frame14);
    Frame14->PasswordKept();
    return false;
  }
  // An enabled clock gets the first position, size and format where none is chosen, and
  // the window shows what is saved.
  NormaliseClock(form);
  if (form.clockEnabled) {
    Frame12->Combo2->setCurrentIndex(*form.clockPositionIndex);
    Frame12->Combo3->setCurrentIndex(*form.clockSizeIndex);
    ClockFormats()[static_cast<std::size_t>(*form.clockType - 1)]->setChecked(true);
    settings_.ClockType = *form.clockType;
  }
  // The repeat count the file gets when the scroll bar never moved stays in the variable.
  // (Appended, because GCC 12 warns falsely on assigning a short literal here.)
  if (form.musicEnabled && state.DialogRepeat.empty()) state.DialogRepeat.append(texts::kOne);
  // The user's own lines of the old file stay in the new one; a file that is there but
  // cannot be read whole (a device, a named pipe, a huge file) is not written over.
  const ProfileBytes old = ReadProfileBytes(settings_.SettingsPath);
  if (!old.problem.empty()) return StayOpenTelling(texts::kNotSavedMessage, old.problem);
  std::string error;
  // The new file takes the old one's place whole, readable by its owner alone since it
  // holds the password; a failure leaves the old file as it was.
  if (!ReplaceFile(settings_.SettingsPath, SettingsFileText(form, old.bytes), FileAccess::OwnerOnly,
                   error)) {
    return StayOpenTelling(texts::kNotSavedMessage, error);
  }
  std::string pageError;
  RenewBackgroundPage(appFolder_, settings_.BackColor, pageError);
  const bool wasProtected = settings_.PasswordProtection;
  LoadSettings(settings_);
  std::string lockError;
  if (settings_.PasswordProtection != wasProtected &&
      !platform_.keepScreenLockInStep(settings_.PasswordProtection, lockError)) {
    return StayOpenTelling(texts::kScreenLockNotInStepMessage, lockError);
  }
  if (state.SaveOnly) return true;

  settings_.Pages.Assign(Frame1->Entries());
  platform_.startShow();
  close();
  return true;
}

}  // namespace pgw
