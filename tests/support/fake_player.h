// A media player for tests: records what it is asked, in order.
#pragma once

#include <string>
#include <vector>

#include "saver/utilities/media_player_control.h"

namespace pgw::test {

class FakePlayer : public MediaPlayerControl {
 public:
  void FileName(const std::string& path) override { calls.push_back("FileName " + path); }
  bool Volume(std::int32_t value) override {
    calls.push_back("Volume " + std::to_string(value));
    return true;
  }
  bool PlayCount(std::int32_t times) override {
    calls.push_back("PlayCount " + std::to_string(times));
    return true;
  }
  void Play() override { calls.push_back("Play"); }
  void Stop() override { calls.push_back("Stop"); }
  std::vector<std::string> calls;
};

}  // namespace pgw::test
