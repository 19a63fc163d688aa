/*
 * The XScreenSaver settings file is read first, synchronously. Then each session saver's theme
 * command runs asynchronously, one after another. The first one that lists Pagewheel answers true
 * and ends the chain, and false comes only after every saver has said no.
 */
#include "saver/utilities/desktop_saver_check.h"

#include <array>
#include <cstddef>
#include <string>

#include "launcher/session_saver.h"
#include "launcher/texts.h"
#include "launcher/xscreensaver_file.h"
#include "launcher/xscreensaver_file_edit.h"
#include "saver/settings/profile_file.h"
#include "saver/utilities/local_text.h"
#include "saver/utilities/run_and_read.h"

namespace pgw {
namespace {

// Asks the session savers from the `next`-th on, one after another, whether they run
// `theme`.
void AskSessionSavers(std::size_t next, const std::string& theme, QObject* owner,
                      std::function<void(bool)> answer) {
  const std::array<const SessionSaver*, 2> savers = {&MateSaver(), &XfceSaver()};
  // Passing the last saver ends the chain with false. The list is rebuilt on each call from the
  // same two savers.
  if (next == savers.size()) {
    answer(false);
    return;
  }
  QStringList command;
  for (const std::string& word : savers[next]->themesSetting) command << LocalText(word);
  RunAndRead(command, owner,
             [next, theme, owner, answer](std::optional<int> code, const QByteArray& printed) {
               // A command that fails to start (empty code) or exits non-zero counts as no, and
               // the next saver is asked.
               if (code == 0 && ListsTheme(printed.toStdString(), theme)) {
                 answer(true);
               } else {
                 AskSessionSavers(next + 1, theme, owner, answer);
               }
             });
}

}  // namespace

void AskWhetherADesktopSaverRunsPagewheel(QObject* owner, std::function<void(bool)> answer) {
  if (XScreenSaverShowsSaver(ReadProfileBytes(HomeXScreenSaverFile()).bytes)) {
    answer(true);
    return;
  }
  AskSessionSavers(0, SaverTheme(launcher_texts::kSaverEntryName), owner, std::move(answer));
}

}  // namespace pgw
