// The program's file, colour and folder dialogs behind object properties. The settings
// window shares one object (cdlg1) for its file and colour dialogs and the import tool's
// folder browser. The properties keep their values from one use to the next.
#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "saver/utilities/user_dialogs.h"

namespace pgw {

class CommonDialog {
 public:
  CommonDialog(UserDialogs& dialogs, QWidget* owner) : dialogs_(dialogs), owner_(owner) {}

  // Before an open dialog, the name in its name box; after it, the full path chosen (the
  // first of several), or the name held before when the user cancelled.
  std::string FileName;
  // When set, the open dialog lets the user choose several files; FileNames gets them
  // all, and nothing after a cancel.
  bool MultiSelect = false;
  std::vector<std::string> FileNames;
  std::string DialogTitle;
  // File-type choices as description and pattern pairs joined by vertical bars:
  // "Jpg (*.jpg)|*.jpg|Gif (*.gif)|*.gif".
  std::string Filter;
  // After a colour dialog, the colour chosen (red in the low byte); after a cancel, the
  // colour held before: black until one was chosen.
  std::uint32_t Color = 0;
  // When set, a cancel is reported to the caller as a failure. Nothing here clears it, so
  // once a caller set it, it holds for every later dialog.
  bool CancelError = false;
  // The last folder chosen in the folder browser; empty until one was chosen, and never
  // cleared.
  std::string SelectedFolder;

  // Shows the modal dialog to open one file and returns at once. `done` gets false when
  // the user cancelled and CancelError is set, true otherwise.
  void ShowOpen(std::function<void(bool ok)> done);
  // Shows the modal colour dialog, starting at Color, and returns at once; `done` as for
  // ShowOpen.
  void ShowColor(std::function<void(bool ok)> done);

  // Shows the folder browser, owned by no window, and returns at once. A folder chosen
  // goes to SelectedFolder; a cancel leaves SelectedFolder as it was. `done` runs once the
  // browser has been answered.
  void ShowFolder(std::function<void()> done);

 private:
  UserDialogs& dialogs_;
  QWidget* owner_;
};

}  // namespace pgw
