#include "saver/show/start_music.h"

#include "saver/settings/number_text.h"

namespace pgw {

void StartMusic(MediaPlayerControl& player, const SaverSettings& settings) {
  constexpr double kLoudest = 3500;
  player.FileName(settings.MusicFile);
  if (std::optional<double> volume = TextToNumber(settings.MusicVolume)) {
    const double hundredths = RoundHalfEven(*volume - kLoudest);
    if (hundredths >= -2147483648.0 && hundredths <= 2147483647.0) {
      player.Volume(static_cast<std::int32_t>(hundredths));
    }
  }
  if (std::optional<std::int32_t> times = TextToInt32(settings.MusicRepeat)) {
    player.PlayCount(*times);
  }
  player.Play();
}

}  // namespace pgw
