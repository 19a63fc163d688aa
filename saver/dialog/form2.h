// The settings window: the entry list and every option of the show on seven pages
// chosen from a vertical menu; it saves them to the settings file, or previews them.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <string>

#include "saver/dialog/about_page.h"
#include "saver/dialog/clock_page.h"
#include "saver/dialog/display_page.h"
#include "saver/dialog/effects_page.h"
#include "saver/dialog/files_page.h"
#include "saver/dialog/privacy_page.h"
#include "saver/dialog/settings_window_state.h"
#include "saver/dialog/sound_page.h"
#include "saver/dialog/vertical_menu.h"
#include "saver/import/form3.h"
#include "saver/settings/saver_settings.h"
#include "saver/settings/settings_form.h"
#include "saver/startup/run_mode.h"
#include "saver/utilities/common_dialog.h"
#include "saver/utilities/media_player_control.h"
#include "saver/utilities/shell_open.h"
#include "saver/utilities/user_dialogs.h"

namespace pgw {

// What the settings window needs of the desktop and of the program around it.
struct SettingsWindowPlatform {
  UserDialogs& dialogs;
  ShellOpen& shell;
  MediaPlayerControl& testPlayer;    // the Sound page's Test player
  std::function<void()> startShow;   // opens the show window, for a preview
  std::function<void()> endProgram;  // ends the program once the window has closed
  // After a save that changed the password protection: the desktop's screen saver's own
  // lock follows it (false, with the reason, when it could not be changed).
  std::function<bool(bool protection, std::string& error)> keepScreenLockInStep;
  // `answer` gets whether a desktop's screen saver is set to run Pagewheel, whose lock then
  // unlocks with the login password instead of Pagewheel's.
  std::function<void(std::function<void(bool)> answer)> askWhetherADesktopSaverRunsPagewheel;
};

class Form2 : public QWidget {
 public:
  Form2(SaverSettings& settings, RunMode mode, std::string appFolder,
        SettingsWindowPlatform platform);

  // The menu's item event: the group (1 to 3) and the item in it (from 1).
  void MenuItemClick(int group, int item);
  // "Preview": writes the settings file and, unless only saving, starts the show.
  // False, with the user told why, when the file could not be written.
  bool WriteSettingsFile();
  // What the controls hold, as the settings file takes it.
  SettingsForm ReadSettingsForm() const;

  VerticalMenu* VerticalMenu1;
  QFrame* Frame13;         // header bar
  QLabel* Image2;          // its banner
  QToolButton* Command17;  // "Preview"
  FilesPage* Frame1;
  SoundPage* Frame4;
  DisplayPage* Frame2;
  ClockPage* Frame12;
  PrivacyPage* Frame14;
  EffectsPage* Frame8;
  AboutPage* Frame9;
  CommonDialog cdlg1;
  SettingsWindowState state;
  QPointer<Form3> ImportTool;  // while the import tool is open

 protected:
  // The import tool goes with the settings window.
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildControls();
  void LoadControls();
  void OpenImportTool();
  void HideAllPages();
  void ShowPage(QWidget* page);
  void FinishSettings(int item);
  // After a write that did not happen: the window shows again, as it was.
  void StayOpen();
  // The same, telling the user `message`, then `reason`; false.
  bool StayOpenTelling(std::string_view message, const std::string& reason);
  void Finish(int item);
  // Closes the window and ends the program.
  void End();

  SaverSettings& settings_;
  const RunMode mode_;
  const std::string appFolder_;
  SettingsWindowPlatform platform_;
};

}  // namespace pgw
