// The settings writer: what the settings window's controls hold goes into the settings
// file whole, is read back, and is then saved only or shown as a preview.
#include "saver/dialog/form2.h"
#include "saver/settings/app_files.h"
#include "saver/settings/background_page.h"
#include "saver/settings/load_settings.h"
#include "saver/settings/password.h"
#include "saver/settings/profile_file.h"
#include "saver/settings/replace_file.h"
#include "saver/settings/settings_folder.h"
#include "saver/texts.h"

namespace pgw {

SettingsForm Form2::ReadSettingsForm() const {
  SettingsForm form;
  Frame1->Read(form);
  Frame4->Read(form);
  Frame2->Read(form);
  Frame12->Read(form);
  Frame14->Read(form);
  Frame8->Read(form);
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
    Frame12->ShowSaved(form);
    settings_.ClockType = *form.clockType;
  }
  // The repeat count the file gets when the scroll bar never moved stays in the variable.
  // (Appended, because GCC 12 warns falsely on assigning a short literal here.)
  if (form.musicEnabled && state.DialogRepeat.empty()) state.DialogRepeat.append(texts::kOne);
  // The user's own lines of the old file stay in the new one; a file that is there but
  // cannot be read whole (a device, a named pipe, a huge file) is not written over.
  const ProfileBytes old = ReadProfileBytes(settings_.SettingsPath);
  if (!old.problem.empty()) return StayOpenTelling(texts::kNotSavedMessage, old.problem);
  // A value holding a line break would put lines of its own into the file; nothing is
  // written, and the window keeps it to be put right.
  std::string error;
  const std::optional<std::string> text = SettingsFileText(form, old.bytes, error);
  if (!text) return StayOpenTelling(texts::kNotSavedMessage, error);
  // A user's own settings folder is made by their first save.
  const std::string folder = FolderOf(settings_.SettingsPath);
  if (!MakeSettingsFolder(folder, error)) return StayOpenTelling(texts::kNotSavedMessage, error);
  // The new file takes the old one's place whole, readable by its owner alone since it
  // holds the password; a failure leaves the old file as it was.
  if (!ReplaceFile(settings_.SettingsPath, *text, FileAccess::OwnerOnly, error)) {
    return StayOpenTelling(texts::kNotSavedMessage, error);
  }
  std::string pageError;
  RenewBackgroundPage(folder, form.backColor, pageError);
  const bool wasProtected = settings_.PasswordProtection;
  const std::string oldPassword = settings_.Password;
  LoadSettings(settings_);
  state.NewPassword =
      settings_.PasswordProtection && (!wasProtected || settings_.Password != oldPassword);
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
