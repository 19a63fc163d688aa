/*
 * Loads the settings file from the settings folder. Where the first entry comes back empty, it
 * fills in the bundled sample pages and the first-run display values.
 */
#include "saver/startup/first_run.h"

#include "saver/settings/app_files.h"
#include "saver/settings/load_settings.h"
#include "saver/texts.h"

namespace pgw {

void FirstRunDefaults(SaverSettings& settings, const std::string& appFolder) {
  settings.Pages[0] = AppFile(appFolder, texts::kSamplePage1);
  settings.Pages[1] = AppFile(appFolder, texts::kSamplePage2);
  settings.HideScrollBars = true;
  settings.DisplaySize = texts::kFullDisplay;
  settings.WithholdSeconds = texts::kFirstRunWithhold;
  settings.RandomOrder = false;
}

void LoadStartupSettings(SaverSettings& settings, const std::string& appFolder,
                         const std::string& settingsFolder) {
  settings.SettingsPath = AppFile(settingsFolder, texts::kSettingsFile);
  LoadSettings(settings);
  // An empty first entry counts as a first run even when later entries hold pages, and those
  // entries keep their loaded values apart from entry 1.
  if (settings.Pages[0].empty()) FirstRunDefaults(settings, appFolder);
}

}  // namespace pgw
