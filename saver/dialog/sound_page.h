#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QWidget>

#include "saver/dialog/settings_window_state.h"
#include "saver/settings/saver_settings.h"
#include "saver/settings/settings_form.h"
#include "saver/utilities/common_dialog.h"
#include "saver/utilities/media_player_control.h"
#include "saver/utilities/user_dialogs.h"

namespace pgw {

// The "Sound settings" page of the settings window (Frame4): the background music's file,
// whether it plays, how often it repeats and how loud it is, and the test player's buttons.
// The page lays its controls out in its own coordinates; the window places the page.
class SoundPage : public QGroupBox {
 public:
  SoundPage(SettingsWindowState& state, MediaPlayerControl& testPlayer, CommonDialog& cdlg1,
            UserDialogs& dialogs, QWidget* parent);

  // The music as the settings have it; a repeat count or a loudness the scroll bars cannot
  // show leaves them as they are.
  void Load(const SaverSettings& settings);
  // The music as the settings file takes it.
  void Read(SettingsForm& form) const;

 private:
  void BuildControls();
  void RepeatChanged(int value);
  void FindFile();
  void Test();
  void ClearDisable();

  QCheckBox* Check1 = nullptr;       // "Enable background music"
  QPushButton* Command4 = nullptr;   // "Find file"
  QPushButton* Command21 = nullptr;  // "Clear/Disable"
  QLabel* Label2 = nullptr;          // the sound file's full path
  QPushButton* Command5 = nullptr;   // "Test"
  QPushButton* Command6 = nullptr;   // "Stop"
  QLabel* Label3 = nullptr;          // "Repeat:" and the repeat count
  QScrollBar* slider22 = nullptr;    // repeat count, 1 to 100
  QLabel* Label37 = nullptr;         // "1 - 100 repeats"
  QLabel* Label20 = nullptr;         // "Volume"
  QScrollBar* slider33 = nullptr;    // loudness, 600 to 3500

  SettingsWindowState& state_;
  MediaPlayerControl& testPlayer_;
  CommonDialog& cdlg1_;
  UserDialogs& dialogs_;
};

}  // namespace pgw
