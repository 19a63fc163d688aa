// Whether a desktop's screen saver is set to run Pagewheel. Its own lock then guards the
// screen, which unlocks with the login password, not with Pagewheel's.
#pragma once

#include <QObject>
#include <functional>

namespace pgw {

// XScreenSaver by its settings file (~/.xscreensaver), MATE's and Xfce's savers by the
// themes they run; `answer` gets whether any runs Pagewheel, unless `owner` has gone.
void AskWhetherADesktopSaverRunsPagewheel(QObject* owner, std::function<void(bool)> answer);

}  // namespace pgw
