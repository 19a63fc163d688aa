// Filling the settings window's controls from the settings record when it opens: each
// page loads its own, in the order of the pages. Each step that finds a value it cannot
// use leaves its control as laid out and the next one runs.
#include "saver/dialog/form2.h"
#include "saver/settings/app_files.h"
#include "saver/settings/background_page.h"

namespace pgw {

void Form2::LoadControls() {
  // The entries, unless the list is to start empty.
  if (mode_ != RunMode::First) Frame1->LoadEntries(settings_);
  Frame1->Load(settings_);
  Frame4->Load(settings_);
  Frame2->Load(settings_);
  Frame12->Load(settings_);
  Frame14->Load(settings_);
  Frame8->Load(settings_);
  // The background page in the background colour, beside the settings file where its
  // folder is there already (a user's own folder is made by the first save).
  std::string error;
  RenewBackgroundPage(FolderOf(settings_.SettingsPath), Frame2->BackColor(), error);
}

}  // namespace pgw
