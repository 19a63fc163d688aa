// A media player as the show and the settings window drive it: a file, a volume in
// hundredths of a decibel (0 the loudest, lower values quieter), a play count.
#pragma once

#include <cstdint>
#include <string>

namespace pgw {

class MediaPlayerControl {
 public:
  virtual ~MediaPlayerControl() = default;

  // The full path of the sound file.
  virtual void FileName(const std::string& path) = 0;
  // False, leaving the volume as it was, for a value outside -10000..0.
  virtual bool Volume(std::int32_t hundredthsOfDecibel) = 0;
  // How many times in a row the file plays; false, leaving it as it was, below 1.
  virtual bool PlayCount(std::int32_t times) = 0;
  // Plays the file from its beginning, also when it was playing.
  virtual void Play() = 0;
  virtual void Stop() = 0;
};

}  // namespace pgw
