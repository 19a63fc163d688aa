#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <array>

#include "saver/settings/saver_settings.h"
#include "saver/settings/settings_form.h"
#include "saver/utilities/user_dialogs.h"

namespace pgw {

// The "Privacy protection" page of the settings window (Frame14): the password that the
// show asks for before the desktop returns, typed twice, and the panel that asks for the
// old password before a locked one may change. The page lays its controls out in its own
// coordinates; the window places the page.
class PrivacyPage : public QGroupBox {
 public:
  PrivacyPage(UserDialogs& dialogs, QWidget* parent);

  // The password protection as the settings have it: a stored password is locked until
  // the user unlocks it with the old one.
  void Load(const SaverSettings& settings);
  // The password protection as the settings file takes it.
  void Read(SettingsForm& form) const;
  // Tells the user, and gives false, when the password in Text4 would not read back from
  // the settings file as typed.
  bool PasswordKept();
  // Whether the protection is on with two different passwords typed.
  bool ProtectedWithDifferentPasswords() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  // Enter in Text4 or Text5: equal texts lock the password; different ones are answered
  // with `mismatch`.
  void Confirm(std::string_view mismatch);
  void OpenOldPasswordPanel();
  void Unlock();

  QCheckBox* Check6 = nullptr;  // "Enable"
  QLabel* Label39 = nullptr;
  std::array<QLabel*, 3> Label41{};  // the three notes on how the desktop is protected
  QLabel* Label29 = nullptr;         // "Enter password"
  QLineEdit* Text4 = nullptr;        // the password
  QLabel* Label30 = nullptr;         // "Retype"
  QLineEdit* Text5 = nullptr;        // the password again
  QLabel* Label33 = nullptr;         // "And press Enter..."
  QPushButton* Command24 = nullptr;  // "Change/remove password"
  QGroupBox* Frame15 = nullptr;      // "Change password": asks for the old password
  QLabel* Label31 = nullptr;         // "Type old password and press ENTER"
  QLineEdit* Text6 = nullptr;        // the old password
  QLabel* Label32 = nullptr;         // "Press Esc to cancel"

  UserDialogs& dialogs_;
};

}  // namespace pgw
