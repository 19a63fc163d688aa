// The import tool: finds the files of one type in a folder tree and adds the ones the user
// ticks to the settings window's entry list.
#pragma once

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <optional>
#include <string>

#include "saver/import/find_files.h"
#include "saver/import/import_target.h"
#include "saver/import/unique_list.h"
#include "saver/utilities/common_dialog.h"
#include "saver/utilities/user_dialogs.h"

namespace pgw {

class Form3 : public QWidget {
 public:
  // `entries` is the settings window's entry list, which gets the files added;
  // `cdlg1`, the settings window's shared dialog object, browses for the folder and keeps
  // the last one chosen. The tool is a window of its own in front of `owner`.
  Form3(ImportTarget& entries, CommonDialog& cdlg1, UserDialogs& dialogs, QWidget* owner);

  // Whether a search is still walking the folder tree.
  bool Searching() const { return search_.has_value(); }

  QLabel* Label1;
  QLabel* Label4;
  QPushButton* Command1;  // "Select folder"
  QLineEdit* Text1;       // the folder
  QLabel* lblFilter;
  QLineEdit* Text2;  // the pattern
  QLabel* Label5;
  QPushButton* cmdFind;   // "Search for files"
  QLabel* Label2;         // the count of files found
  QListWidget* List1;     // the files found, each with its tick
  QLabel* Label3;         // the count of ticked files
  QPushButton* Command5;  // "Delete list"
  QPushButton* Command3;  // "Select all"
  QPushButton* Command4;  // "Select none"
  QPushButton* Command2;  // "Add selected to list"
  QPushButton* Command6;  // "Exit"

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void SelectFolder();
  void FindFiles();
  // Walks the tree for a moment, shows what was found and comes back from a timer until
  // the walk ends or is stopped.
  void SearchStep();
  void StopSearch();
  void ShowSearching(bool searching);
  void ShowNewResults();
  void CountSelected();
  void TickAll(Qt::CheckState state);
  void DeleteList();
  void AddSelectedToList();
  void Tell(
      std::string_view text, std::string_view title, MessageButtons buttons,
      std::function<void(MessageAnswer)> answered = [](MessageAnswer) {});

  ImportTarget& entries_;
  CommonDialog& cdlg1_;
  UserDialogs& dialogs_;
  UniqueList results_;  // what List1 holds, as bytes
  std::optional<FileSearch> search_;
  QTimer searchTimer_;
};

}  // namespace pgw
