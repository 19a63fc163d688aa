// The settings window's Transition effects page: one option button per effect code,
// 7 to 22.
#pragma once

#include <QGroupBox>
#include <QRadioButton>
#include <array>

#include "saver/settings/saver_settings.h"
#include "saver/settings/settings_form.h"

namespace pgw {

// The buttons are laid out in twips, as the settings window's layout gives them, and
// are exclusive. None is selected until the load or the user chooses one.
class EffectsPage : public QGroupBox {
 public:
  explicit EffectsPage(QWidget* parent);

  // Selects the settings' effect; a code outside 7 to 22 selects none.
  void Load(const SaverSettings& settings);
  // The selected effect as the settings file takes it.
  void Read(SettingsForm& form) const;

 private:
  static constexpr int kFirstCode = 7;
  static constexpr int kLastCode = 22;

  // The button of effect `code`; nullptr for a code outside 7 to 22.
  QRadioButton* Option(int code) const;

  // The buttons Option7 to Option22, by code from kFirstCode.
  std::array<QRadioButton*, kLastCode - kFirstCode + 1> byCode_{};
};

}  // namespace pgw
