#pragma once

#include <QAudioOutput>
#include <QMediaPlayer>

#include "saver/utilities/media_player_control.h"

namespace pgw {

// The media player on Qt Multimedia: decibels become a linear volume (10^(dB/20)), the
// play count becomes the number of loops. A file that is missing or will not play stays
// silent; nothing is reported.
class MediaPlayer : public MediaPlayerControl {
 public:
  MediaPlayer();

  void FileName(const std::string& path) override;
  bool Volume(std::int32_t hundredthsOfDecibel) override;
  bool PlayCount(std::int32_t times) override;
  void Play() override;
  void Stop() override;

  QMediaPlayer& Player() { return player_; }

 private:
  QAudioOutput output_;
  QMediaPlayer player_;
};

}  // namespace pgw
