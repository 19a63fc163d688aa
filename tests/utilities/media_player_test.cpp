// The media player on Qt Multimedia, with sound files the tests write themselves. The
// machine need not have a sound card: a player without one still plays to no output.
#include "saver/utilities/media_player.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "tests/support/qt_app.h"
#include "tests/support/sound_files.h"
#include "tests/support/temp_folder.h"

namespace pgw {
namespace {

using test::Wav;

// A MIDI file of one half-second note.
std::string Midi() {
  const char track[] = {0x00, char(0x90), 0x45, 0x40,   // note on
                        0x60, char(0x80), 0x45, 0x00,   // a beat later, note off
                        0x00, char(0xFF), 0x2F, 0x00};  // end of track
  std::string bytes("MThd\0\0\0\6\0\0\0\1\0\x60", 14);  // format 0, one track, 96 a beat
  bytes += std::string("MTrk\0\0\0", 7) + static_cast<char>(sizeof track);
  bytes.append(track, sizeof track);
  return bytes;
}

// Runs the event loop until `done` says so or `seconds` have passed.
bool RunUntil(const std::function<bool()>& done, int seconds) {
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (done()) loop.quit();
  });
  poll.start(10);
  QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
  loop.exec();
  return done();
}

class Player : public testing::Test {
 protected:
  void SetUp() override { test::App(); }
  test::TempFolder folder;
};

TEST_F(Player, VolumeInHundredthsOfADecibelAndPlayCount) {
  MediaPlayer player;
  QAudioOutput* output = player.Player().audioOutput();
  ASSERT_NE(output, nullptr);
  EXPECT_TRUE(player.Volume(0));
  EXPECT_FLOAT_EQ(output->volume(), 1.0f);
  EXPECT_TRUE(player.Volume(-2900));  // 29 dB quieter
  EXPECT_NEAR(output->volume(), std::pow(10.0, -1.45), 1e-6);
  // Outside the player's scale a value is refused and the volume stays.
  for (std::int32_t refused : {1, 96500, -10001}) {
    EXPECT_FALSE(player.Volume(refused)) << refused;
    EXPECT_NEAR(output->volume(), std::pow(10.0, -1.45), 1e-6) << refused;
  }
  EXPECT_TRUE(player.PlayCount(3));
  EXPECT_EQ(player.Player().loops(), 3);
  for (std::int32_t refused : {0, -3}) {
    EXPECT_FALSE(player.PlayCount(refused)) << refused;
    EXPECT_EQ(player.Player().loops(), 3) << refused;
  }
}

// A short tone played three times: the position goes back to the start twice, then the
// player stops at the end of the file.
TEST_F(Player, PlaysTheFileTheGivenNumberOfTimes) {
  MediaPlayer player;
  player.FileName(folder.Write("tone.wav", Wav(300)));
  player.Volume(-2900);
  player.PlayCount(3);
  int restarts = 0;
  qint64 last = 0;
  bool played = false;
  QObject::connect(&player.Player(), &QMediaPlayer::positionChanged, [&](qint64 position) {
    if (position + 100 < last) ++restarts;
    last = position;
  });
  QObject::connect(&player.Player(), &QMediaPlayer::playbackStateChanged,
                   [&](QMediaPlayer::PlaybackState state) {
                     if (state == QMediaPlayer::PlayingState) played = true;
                   });
  player.Play();
  ASSERT_TRUE(RunUntil([&] { return played; }, 10))
      << "never played; error: " << player.Player().errorString().toStdString();
  ASSERT_TRUE(
      RunUntil([&] { return player.Player().mediaStatus() == QMediaPlayer::EndOfMedia; }, 20));
  EXPECT_EQ(restarts, 2);
  EXPECT_EQ(player.Player().playbackState(), QMediaPlayer::StoppedState);
}

// Half a second of silence in MPEG-1 Layer III: frames of 128 kbit/s at 44.1 kHz whose
// side information and main data are all zero.
std::string Mp3() {
  std::string frame(417, '\0');
  frame[0] = static_cast<char>(0xFF);
  frame[1] = static_cast<char>(0xFB);
  frame[2] = static_cast<char>(0x90);
  std::string bytes;
  for (int i = 0; i < 20; ++i) bytes += frame;
  return bytes;
}

TEST_F(Player, PlaysWavMp3AndMidiFiles) {
  const std::pair<const char*, std::string> files[] = {
      {"tone.wav", Wav(300)}, {"silence.mp3", Mp3()}, {"tune.mid", Midi()}};
  for (const auto& [name, bytes] : files) {
    MediaPlayer player;
    // A short file may reach its end before its length is known, on a loaded machine: the
    // sound stream found in it tells that it was decoded.
    bool sawAudio = false;
    QObject::connect(&player.Player(), &QMediaPlayer::hasAudioChanged,
                     [&](bool hasAudio) { sawAudio = sawAudio || hasAudio; });
    player.FileName(folder.Write(name, bytes));
    player.Play();
    EXPECT_TRUE(
        RunUntil([&] { return player.Player().mediaStatus() == QMediaPlayer::EndOfMedia; }, 20))
        << name;
    EXPECT_EQ(player.Player().error(), QMediaPlayer::NoError)
        << name << ": " << player.Player().errorString().toStdString();
    EXPECT_TRUE(sawAudio) << name;
  }
}

// Playing again starts from the beginning, as a second activation of the show does.
TEST_F(Player, PlayAgainStartsFromTheBeginning) {
  MediaPlayer player;
  player.FileName(folder.Write("tone.wav", Wav(3000)));
  player.Play();
  ASSERT_TRUE(RunUntil([&] { return player.Player().position() > 500; }, 10));
  player.Play();
  ASSERT_TRUE(
      RunUntil([&] { return player.Player().playbackState() == QMediaPlayer::PlayingState; }, 10));
  EXPECT_LT(player.Player().position(), 500);
  player.Stop();
  EXPECT_EQ(player.Player().playbackState(), QMediaPlayer::StoppedState);
}

// Files that cannot play end in silence: an error the player keeps to itself, no
// dialog, and the event loop goes on.
TEST_F(Player, FilesThatCannotPlayStaySilent) {
  const std::string files[] = {
      folder.File("missing.mp3"),
      folder.path(),
      folder.Write("notes.mp3", "These are not the notes of a song.\n"),
      "",
  };
  for (const std::string& file : files) {
    MediaPlayer player;
    player.FileName(file);
    player.PlayCount(2);
    player.Play();
    EXPECT_TRUE(RunUntil(
        [&] {
          return player.Player().error() != QMediaPlayer::NoError ||
                 player.Player().mediaStatus() == QMediaPlayer::InvalidMedia ||
                 player.Player().mediaStatus() == QMediaPlayer::NoMedia;
        },
        10))
        << file;
    EXPECT_NE(player.Player().playbackState(), QMediaPlayer::PlayingState) << file;
  }
}

}  // namespace
}  // namespace pgw
