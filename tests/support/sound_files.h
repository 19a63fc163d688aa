// Sound files that tests and benchmarks write themselves.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

namespace pgw::test {

// A mono 16-bit PCM WAV file of `milliseconds` of a quiet 440 Hz tone at 8000 Hz.
inline std::string Wav(int milliseconds) {
  const std::uint32_t samples = 8 * static_cast<std::uint32_t>(milliseconds);
  std::string bytes;
  auto put = [&](std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  bytes += "RIFF";
  put(36 + 2 * samples, 4);
  bytes += "WAVEfmt ";
  put(16, 4);
  put(1, 2);      // PCM
  put(1, 2);      // mono
  put(8000, 4);   // samples a second
  put(16000, 4);  // bytes a second
  put(2, 2);      // bytes a frame
  put(16, 2);     // bits a sample
  bytes += "data";
  put(2 * samples, 4);
  for (std::uint32_t i = 0; i < samples; ++i) {
    put(static_cast<std::uint16_t>(
            static_cast<std::int16_t>(2000 * std::sin(2 * 3.14159265 * 440 * i / 8000.0))),
        2);
  }
  return bytes;
}

}  // namespace pgw::test
