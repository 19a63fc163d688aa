/*
 * Wraps one QMediaPlayer tied to its own audio output and converts the settings' units into Qt's:
 * hundredths of a decibel and a play count.
 */
#include "saver/utilities/media_player.h"

#include <QUrl>
#include <cmath>

#include "saver/utilities/local_text.h"

namespace pgw {

MediaPlayer::MediaPlayer() {
  player_.setAudioOutput(&output_);
  // A file that will not play leaves the player stopped, in silence.
  QObject::connect(&player_, &QMediaPlayer::errorOccurred, &player_, &QMediaPlayer::stop);
}

void MediaPlayer::FileName(const std::string& path) {
  player_.setSource(path.empty() ? QUrl() : QUrl::fromLocalFile(LocalText(path)));
}

bool MediaPlayer::Volume(std::int32_t hundredthsOfDecibel) {
  if (hundredthsOfDecibel > 0 || hundredthsOfDecibel < -10000) return false;
  // Converts to linear gain: -2000 (-20 dB) gives 0.1, and -10000 gives 0.00001.
  output_.setVolume(static_cast<float>(std::pow(10.0, hundredthsOfDecibel / 2000.0)));
  return true;
}

bool MediaPlayer::PlayCount(std::int32_t times) {
  if (times < 1) return false;
  player_.setLoops(times);
  return true;
}

void MediaPlayer::Play() {
  // Stopping first resets the position, so Play starts from the beginning.
  player_.stop();
  player_.play();
}

void MediaPlayer::Stop() {
  player_.stop();
}

}  // namespace pgw
