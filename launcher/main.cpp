// Pagewheel.exe: the launcher panel.
#include <QApplication>

#include "launcher/desktop_saver_installer.h"
#include "launcher/session_saver_installer.h"
#include "launcher/settings.h"
#include "launcher/texts.h"
#include "launcher/xscreensaver_installer.h"
#include "saver/settings/app_files.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const std::string_view title = pgw::launcher_texts::kApplicationTitle;
  // The title text is read as UTF-8.
  QApplication::setApplicationName(
      QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
  // The starter, the shell and the three installers live on the stack until `exec` returns. The
  // installers and the form hold references to them.
  pgw::DetachedProgramStarter starter;
  pgw::DesktopShellOpen shell;
  pgw::XScreenSaverInstaller xscreensaver(starter);
  pgw::SessionSaverInstaller mate(pgw::MateSaver(), starter);
  pgw::SessionSaverInstaller xfce(pgw::XfceSaver(), starter);
  pgw::DesktopSaverInstaller installer(pgw::DesktopSaverInstaller::DesktopProbe(),
                                       {xscreensaver, mate, xfce});
  // The form deletes itself once closed. With the last window gone, Qt ends the event loop by
  // default, and `main` returns.
  auto* form = new pgw::TForm1({starter, shell, installer}, pgw::ApplicationFolder());
  form->setAttribute(Qt::WA_DeleteOnClose);
  form->show();
  return app.exec();
}
