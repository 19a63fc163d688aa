#include "saver/show/start_music.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "saver/settings/load_settings.h"
#include "tests/support/fake_player.h"

namespace pgw {
namespace {

using test::FakePlayer;

// The music settings of a file with these texts, as the settings reader takes them.
SaverSettings Music(const std::string& volume, const std::string& repeat) {
  SaverSettings s;
  LoadSettingsFrom(
      ProfileFile::Parse("[Muzika]\nEnable=1\nFile=/home/me/Music/song.mp3\nLoudness=" + volume +
                         "\nRepeat=" + repeat + "\n"),
      s);
  return s;
}

TEST(StartMusic, GivesFileVolumeAndCountThenPlays) {
  FakePlayer player;
  StartMusic(player, Music("3500", "3"));
  EXPECT_EQ(player.calls, (std::vector<std::string>{"FileName /home/me/Music/song.mp3", "Volume 0",
                                                    "PlayCount 3", "Play"}));
}

// Each value is converted on its own; one that is no number skips only its own step.
TEST(StartMusic, ValuesTable) {
  struct Row {
    const char* volume;
    const char* repeat;
    std::optional<const char*> volumeCall;
    std::optional<const char*> countCall;
  };
  const Row rows[] = {
      {"600", "1", "Volume -2900", "PlayCount 1"},
      {"2000.5", "100", "Volume -1500", "PlayCount 100"},  // -1499.5 to the even -1500
      {"100000", "0", "Volume 96500", "PlayCount 0"},      // the player refuses both
      {"abc", "-3", std::nullopt, "PlayCount -3"},
      {"", "abc", std::nullopt, std::nullopt},
      {"1e12", "3.5", std::nullopt, "PlayCount 4"},  // beyond 32 bits; 3.5 to the even 4
  };
  for (const Row& row : rows) {
    FakePlayer player;
    StartMusic(player, Music(row.volume, row.repeat));
    std::vector<std::string> expected{"FileName /home/me/Music/song.mp3"};
    if (row.volumeCall) expected.push_back(*row.volumeCall);
    if (row.countCall) expected.push_back(*row.countCall);
    expected.push_back("Play");
    EXPECT_EQ(player.calls, expected) << row.volume << " / " << row.repeat;
  }
}

}  // namespace
}  // namespace pgw
