/*
 * Each Show call passes the current properties to UserDialogs and returns before the user answers.
 * Its callback then writes the result back into the properties and only afterwards calls done. The
 * callbacks capture this, so the object must outlive any dialog it has opened.
 */
#include "saver/utilities/common_dialog.h"

#include <optional>
#include <utility>

#include "saver/utilities/file_filter.h"

namespace pgw {

void CommonDialog::ShowOpen(std::function<void(bool ok)> done) {
  const OpenFileRequest request{DialogTitle, FileDialogFilter(Filter), FileName, MultiSelect};
  dialogs_.OpenFile(owner_, request,
                    [this, done = std::move(done)](std::vector<std::string> chosen) {
                      // A cancel gives an empty list, so FileName keeps its old value while
                      // FileNames is cleared.
                      if (!chosen.empty()) FileName = chosen.front();
                      FileNames = std::move(chosen);
                      done(!FileNames.empty() || !CancelError);
                    });
}

void CommonDialog::ShowColor(std::function<void(bool ok)> done) {
  dialogs_.ChooseColor(owner_, DialogTitle, Color,
                       [this, done = std::move(done)](std::optional<std::uint32_t> chosen) {
                         if (chosen) Color = *chosen;
                         done(chosen.has_value() || !CancelError);
                       });
}

void CommonDialog::ShowFolder(std::function<void()> done) {
  dialogs_.ChooseFolder([this, done = std::move(done)](std::optional<std::string> chosen) {
    if (chosen) SelectedFolder = std::move(*chosen);
    done();
  });
}

}  // namespace pgw
