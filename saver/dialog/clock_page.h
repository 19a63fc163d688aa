// The settings window's Clock page: whether the show draws a clock, its place, size,
// format and colours.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <array>

#include "saver/settings/saver_settings.h"
#include "saver/settings/settings_form.h"
#include "saver/utilities/common_dialog.h"

namespace pgw {

// The controls are laid out in twips relative to the page, as the settings window's
// layout gives them. No list item and no format is selected until the load or the user
// chooses one.
class ClockPage : public QGroupBox {
 public:
  ClockPage(CommonDialog& cdlg1, QWidget* parent);

  // The clock as the settings have it, only when it is on. A position or size that is no
  // item of its list leaves the list as it is; an unknown format shows as hh:mm.
  void Load(const SaverSettings& settings);
  // The clock as the settings file takes it.
  void Read(SettingsForm& form) const;
  // Shows the position, size and format that an enabled clock is saved with in `form`.
  void ShowSaved(const SettingsForm& form);

 private:
  // The format buttons, for the formats 1 to 4.
  std::array<QRadioButton*, 4> Formats() const;

  QCheckBox* Check5;  // "Enable"
  QGroupBox* Frame17;
  QLabel* Label13;
  QComboBox* Combo2;  // position, list index 0 to 4
  QLabel* Label38;
  QComboBox* Combo3;  // size, list index 0 to 4 shown as "1" to "5"
  // Format: ClockType 1 to 4.
  QGroupBox* Frame18;
  QRadioButton* Option23;
  QRadioButton* Option24;
  QRadioButton* Option25;
  QRadioButton* Option26;
  // Colours: the two buttons and the sample whose background and text colours they set.
  QGroupBox* Frame16;
  QPushButton* Command22;
  QPushButton* Command23;
  QLabel* Label27;

  CommonDialog& cdlg1_;
};

}  // namespace pgw
