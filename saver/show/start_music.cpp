/*
 * Hands the music settings to the player in a fixed order, file, volume, play count, then Play,
 * and skips a step whose value is absent or gives no int32.
 */
#include "saver/show/start_music.h"

#include "saver/settings/number_text.h"

namespace pgw {

void StartMusic(MediaPlayerControl& player, const SaverSettings& settings) {
  constexpr double kLoudest = 3500;
  player.FileName(settings.MusicFile);
  if (settings.MusicVolume) {
    // A stored 3500 becomes volume 0, and 2500 becomes -1000.
    if (std::optional<std::int32_t> hundredths = RoundedToInt32(*settings.MusicVolume - kLoudest)) {
      player.Volume(*hundredths);
    }
  }
  if (settings.MusicRepeat) {
    if (std::optional<std::int32_t> times = RoundedToInt32(*settings.MusicRepeat)) {
      player.PlayCount(*times);
    }
  }
  player.Play();
}

}  // namespace pgw
