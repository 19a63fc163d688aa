// The settings window's Display options page: order of the entries, time per entry, how
// the show ends, pointer and scroll bars, window size, what the monitors show and
// background colour.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <string>

#include "saver/settings/saver_settings.h"
#include "saver/settings/settings_form.h"
#include "saver/utilities/common_dialog.h"

namespace pgw {

// The controls are laid out in twips relative to the page, as the settings window's
// layout gives them. A change of the withhold scroll bar's value becomes the withhold time
// that Label1 tells and the page gives. Option3, Option4 and Combo1 act on one another
// when the user picks them (a click, the keyboard, or QAbstractButton::click());
// setChecked alone runs none of that.
class DisplayPage : public QGroupBox {
 public:
  DisplayPage(CommonDialog& cdlg1, QWidget* parent);

  // The withhold time, order, background colour, window size, monitors, pointer,
  // termination and scroll bars as the settings have them. A withhold time the scroll bar
  // cannot show is still told and given back, and the background colour text is given back
  // as it is.
  void Load(const SaverSettings& settings);
  // The display options as the settings file takes them.
  void Read(SettingsForm& form) const;
  // The background colour as the settings file holds it: as loaded, or the one chosen.
  const std::string& BackColor() const { return backColor_; }
  // Whether the window size option is chosen with no size in its box.
  bool WindowSizeMissing() const;
  // Puts the keyboard focus into the window size box.
  void FocusWindowSize();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The shared colour dialog; whatever its outcome, the swatch and the background
  // colour take its colour.
  void ChooseBackColour();

  // Order: "As listed" or "Random".
  QGroupBox* Frame3;
  QRadioButton* Option1;
  QRadioButton* Option2;
  // Termination: on the first pointer move, or by the exit bar.
  QGroupBox* Frame7;
  QRadioButton* Option5;
  QRadioButton* Option6;
  QCheckBox* Check2;  // hide mouse pointer
  QCheckBox* Check3;  // hide scroll bars
  // Withhold time, 1 to 60 seconds, with its caption and the range under it.
  QLabel* Label1;
  QScrollBar* slider11;
  QLabel* Label25;
  // Window size: full screen, or the size in the editable box.
  QGroupBox* Frame5;
  QRadioButton* Option3;
  QRadioButton* Option4;
  QComboBox* Combo1;
  // What the monitors show: an entry of its own on each, the same entry on each, or the
  // show on the primary monitor alone; the list's items in the order of MonitorMode.
  QGroupBox* Frame10;
  QComboBox* Combo2;
  // Background colour: the button, the picture round the swatch and the swatch.
  QPushButton* Command7;
  QLabel* Image1;
  QFrame* Frame6;

  CommonDialog& cdlg1_;
  std::string withholdSeconds_;  // the withhold time Label1 tells, as text
  std::string backColor_;
};

}  // namespace pgw
