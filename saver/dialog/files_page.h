// The settings window's entry list page: local pages and pictures chosen with the file
// dialog and web addresses typed in, in the order the show takes them.
#pragma once

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <functional>
#include <string>
#include <vector>

#include "saver/import/import_target.h"
#include "saver/settings/saver_settings.h"
#include "saver/settings/settings_form.h"
#include "saver/utilities/common_dialog.h"
#include "saver/utilities/user_dialogs.h"

namespace pgw {

class FilesPage : public QGroupBox, public ImportTarget {
 public:
  FilesPage(SaverSettings& settings, CommonDialog& cdlg1, UserDialogs& dialogs, QWidget* parent);

  // Lists the settings' entries, and tells the user how many entries of the file the list
  // cannot keep before a save can leave them out.
  void LoadEntries(const SaverSettings& settings);
  // Working offline, as the settings have it.
  void Load(const SaverSettings& settings);
  // The entries and working offline, as the settings file takes them.
  void Read(SettingsForm& form) const;

  // A list that already holds as many entries as the settings file keeps takes no more,
  // and no entry holding a line break is taken.
  bool AddEntry(const std::string& entry) override;
  std::vector<std::string> Entries() const override;
  // Whether the list holds an entry.
  bool HasEntries() const { return List1->count() > 0; }

  // Runs when the user asks for the import tool.
  std::function<void()> ImportToolClick;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void AddFile();
  // Adds the files chosen together, leaving out (and telling) those the list cannot take.
  void AddFiles(const std::vector<std::string>& files);
  void OpenAddressPanel();
  void AddAddress();
  void RemoveSelected();
  void RemoveAll();

  QPushButton* Command1;   // "Add file..."
  QPushButton* Command18;  // "Add Url..."
  QPushButton* Command9;   // "Import tool"
  QPushButton* Command2;   // "Remove..."
  QPushButton* Command3;   // "Remove all..."
  QCheckBox* Check4;       // work offline
  QListWidget* List1;      // the entries
  QFrame* Frame11;         // the address entry panel
  QLabel* Label21;
  QLineEdit* Text3;        // the address being typed
  QPushButton* Command19;  // "Add"
  QPushButton* Command20;  // "Cancel"
  QGroupBox* Frame19;      // example addresses

  SaverSettings& settings_;
  CommonDialog& cdlg1_;
  UserDialogs& dialogs_;
};

}  // namespace pgw
