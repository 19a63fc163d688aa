// The clock tick and the start of the music, each against a baseline in the same run:
//   - a clock tick (format, size the panel to its text, place it) on a panel like the
//     show's, against setting the same text on a bare label; both painted. Paint events
//     outside the clock panel during the ticks are counted (there must be none: the
//     panel is a window of its own above the show);
//   - StartMusic on the real player with a second-long WAV file, against giving a bare
//     QMediaPlayer the same file and playing it.
// Runs on Qt's offscreen platform: QT_QPA_PLATFORM=offscreen clock_music_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QAudioOutput>
#include <QDir>
#include <QFile>
#include <QMediaPlayer>
#include <QTemporaryDir>
#include <QUrl>
#include <cmath>
#include <optional>

#include "bench/ratio_reporter.h"
#include "saver/show/clock_panel.h"
#include "saver/show/start_music.h"
#include "saver/utilities/media_player.h"
#include "tests/support/sound_files.h"

namespace {

using namespace pgw;

// Counts paint events, and those that go to anything but the clock panel and its text.
class PaintCounter : public QObject {
 public:
  PaintCounter(QWidget* frame2, QWidget* label1) : frame2_(frame2), label1_(label1) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++paints;
      if (watched != frame2_ && watched != label1_) ++outside;
    }
    return false;
  }
  long long paints = 0;
  long long outside = 0;

 private:
  QWidget* frame2_;
  QWidget* label1_;
};

// The show window's stand-in: a page area covering the screen, the clock panel a window
// of its own above it, as the show builds them.
struct ClockScene {
  ClockScene() {
    page.resize(1920, 1080);
    page.show();
    frame2 = new QFrame(&page);
    frame2->setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool);
    frame2->setAutoFillBackground(true);
    label1 = new QLabel(frame2);
    settings.ClockEnabled = true;
    settings.ClockPosition = 3;
    settings.ClockFontPoints = 50;
    settings.ClockType = 3;
    settings.ClockForeColor = 255;
    settings.ClockBackColor = 0;
    SetUpClockPanel(*frame2, *label1, page, QPoint(), settings);
    frame2->show();
    QApplication::processEvents();
  }
  QWidget page;
  QFrame* frame2 = nullptr;
  QLabel* label1 = nullptr;
  SaverSettings settings;
};

ClockTime Second(int n) {
  return {n / 3600 % 24, n / 60 % 60, n % 60};
}

void BM_ClockTick(benchmark::State& state) {
  ClockScene scene;
  int n = 0;
  // One tick first, so the page's own first paint is not counted.
  ShowTimeOnClock(*scene.frame2, *scene.label1, scene.page, QPoint(), scene.settings, Second(n++),
                  ":");
  QApplication::processEvents();
  PaintCounter counter(scene.frame2, scene.label1);
  qApp->installEventFilter(&counter);
  const int first = n;
  for (auto _ : state) {
    ShowTimeOnClock(*scene.frame2, *scene.label1, scene.page, QPoint(), scene.settings, Second(n++),
                    ":");
    QApplication::processEvents();
  }
  qApp->removeEventFilter(&counter);
  state.counters["paints_per_tick"] = static_cast<double>(counter.paints) / (n - first);
  state.counters["paints_outside_panel"] = static_cast<double>(counter.outside);
}
BENCHMARK(BM_ClockTick);

void BM_BareLabelText(benchmark::State& state) {
  ClockScene scene;
  int n = 0;
  for (auto _ : state) {
    const std::string text = ClockText(3, Second(n++), ":");
    scene.label1->setText(QString::fromStdString(text));
    QApplication::processEvents();
  }
}
BENCHMARK(BM_BareLabelText);

QString WriteWav(const QTemporaryDir& folder) {
  const std::string bytes = test::Wav(1000);
  const QString path = folder.filePath(QStringLiteral("tone.wav"));
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  return path;
}

void BM_StartMusic(benchmark::State& state) {
  QTemporaryDir folder;
  SaverSettings settings;
  settings.MusicEnabled = true;
  settings.MusicFile = WriteWav(folder).toStdString();
  settings.MusicVolume = 2000;
  settings.MusicRepeat = 3;
  MediaPlayer player;
  for (auto _ : state) {
    StartMusic(player, settings);
    QApplication::processEvents();
  }
}
BENCHMARK(BM_StartMusic);

void BM_BarePlayerStart(benchmark::State& state) {
  QTemporaryDir folder;
  const QUrl file = QUrl::fromLocalFile(WriteWav(folder));
  QAudioOutput output;
  QMediaPlayer player;
  player.setAudioOutput(&output);
  for (auto _ : state) {
    player.setSource(file);
    player.stop();
    player.play();
    QApplication::processEvents();
  }
}
BENCHMARK(BM_BarePlayerStart);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  pgw::bench::RatioReporter reporter(
      {{"BM_ClockTick", "BM_BareLabelText"}, {"BM_StartMusic", "BM_BarePlayerStart"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
