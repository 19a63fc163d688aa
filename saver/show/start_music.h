#pragma once

#include "saver/settings/saver_settings.h"
#include "saver/utilities/media_player_control.h"

namespace pgw {

// Starts the show's background music from the beginning: the file, the volume
// (`MusicVolume` - 3500), the play count (`MusicRepeat`), then play. A value that is not
// a number leaves the player's own for that step; the other steps still run.
void StartMusic(MediaPlayerControl& player, const SaverSettings& settings);

}  // namespace pgw
