// The launcher panel: a picture and eight links that start the saver's settings window
// and preview, make it the desktop's screen saver, and open help and the maker's pages.
#pragma once

#include <QWidget>
#include <string>

#include "launcher/link_label.h"
#include "launcher/picture_label.h"
#include "launcher/saver_installer.h"
#include "saver/utilities/program_starter.h"
#include "saver/utilities/shell_open.h"

namespace pgw {

// What the launcher does on the desktop.
struct LauncherDesktop {
  ProgramStarter& starter;
  ShellOpen& shell;
  SaverInstaller& installer;
};

class TForm1 : public QWidget {
 public:
  // `launcherFolder` is the folder of the running launcher, where the saver and the help
  // file sit beside it.
  TForm1(LauncherDesktop desktop, const std::string& launcherFolder);

  PictureLabel* Image1;
  LinkLabel* Label1;  // "Change screen saver settings"
  LinkLabel* Label7;  // "Set as default screen saver"
  LinkLabel* Label2;  // "Preview screen saver"
  LinkLabel* Label8;  // "Check for update"
  LinkLabel* Label4;  // "Visit program home page"
  LinkLabel* Label6;  // "E-mail"
  LinkLabel* Label3;  // "Help"
  LinkLabel* Label5;  // "Exit"

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void FormCreate(const std::string& launcherFolder);
  void FormMouseMove();
  void Image1MouseMove();
  void Label1MouseMove();
  void Label2MouseMove();
  void Label3MouseMove();
  void Label4MouseMove();
  void Label5MouseMove();
  void Label6MouseMove();
  void Label7MouseMove();
  void Label8MouseMove();
  void Label1Click();
  void Label4Click();
  void Label2Click();
  void Label8Click();
  void sajt();
  void Label6Click();
  void Label3Click();
  void Label5Click();

  // Every label navy again, at its own size.
  void ResetLabels();
  // Starts the saver beside the launcher with `argument` alone, then closes the launcher.
  void StartSaver(std::string_view argument);
  std::string SaverPath() const;

  LauncherDesktop desktop_;
  std::string launcherFolder_;
};

}  // namespace pgw
