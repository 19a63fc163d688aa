// The settings window on a full list (1,501 entries): opening it on the settings file and
// saving it back (and the same with no entries, the window's own cost), against reading the same
// file's bytes and writing them back whole in the same run. Also the time the window takes to lay
// out and paint its entry list. Runs on Qt's offscreen platform: QT_QPA_PLATFORM=offscreen
// settings_window_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "bench/ratio_reporter.h"
#include "saver/dialog/form2.h"
#include "saver/settings/load_settings.h"
#include "saver/settings/replace_file.h"

namespace {

using namespace pgw;

const std::string& Folder() {
  static const std::string folder = [] {
    std::string path = (std::filesystem::temp_directory_path() / "pgw-bench-window").string();
    std::filesystem::create_directories(path);
    return path;
  }();
  return folder;
}

std::string SettingsPath() {
  return Folder() + "/pgwh.ini";
}

// A settings file as the settings window writes it, with `entries` entries.
void WriteFile(std::int64_t entries) {
  std::string text = "[Pages]\r\n";
  for (std::int64_t i = 0; i < entries; ++i) {
    text += "Page" + std::to_string(i) + "=/home/ana/Pictures/Holidays 2026/album " +
            std::to_string(i) + "/photo.jpg\r\n";
  }
  text +=
      "WorkOffline=ne\r\n[Muzika]\r\nEnable=1\r\nFile=/home/ana/Music/calm.mp3\r\nRepeat=3\r\n"
      "Loudness=2600\r\n[Display]\r\nWithold=10\r\nRandom=Da\r\nDisplaysize=Full\r\n"
      "Backcolor=16777215\r\nHidemouse=True\r\nIzlaz=1\r\nSakrijScrollBar=da\r\nSat=1\r\n"
      "Velicina sata=2\r\nPozicija sata=3\r\nPozadina sata=0\r\nBrojevi sata=16777215\r\n"
      "Vrsta sata=2\r\nEfekat=7\r\n";
  std::ofstream(SettingsPath(), std::ios::binary) << text;
}

class NoDialogs : public UserDialogs {
 public:
  void Message(QWidget*, const MessageRequest&, std::function<void(MessageAnswer)>) override {}
  void OpenFile(QWidget*, const OpenFileRequest&,
                std::function<void(std::vector<std::string>)>) override {}
  void ChooseColor(QWidget*, const std::string&, std::uint32_t,
                   std::function<void(std::optional<std::uint32_t>)>) override {}
  void ChooseFolder(std::function<void(std::optional<std::string>)>) override {}
};

class NoShell : public ShellOpen {
 public:
  void Open(const std::string&) override {}
};

class NoPlayer : public MediaPlayerControl {
 public:
  void FileName(const std::string&) override {}
  bool Volume(std::int32_t) override { return true; }
  bool PlayCount(std::int32_t) override { return true; }
  void Play() override {}
  void Stop() override {}
};

// The baseline: the file's bytes read and written back whole, as the window does.
void ReadAndWriteTheFile(benchmark::State& state) {
  WriteFile(kPageSlots);
  for (auto _ : state) {
    std::ifstream in(SettingsPath(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    std::string error;
    if (!ReplaceFile(SettingsPath(), bytes, FileAccess::OwnerOnly, error)) {
      state.SkipWithError(error.c_str());
    }
  }
}
BENCHMARK(ReadAndWriteTheFile)->Unit(benchmark::kMillisecond);

// Start-up's load of the full file, and the settings window opened on it.
SaverSettings LoadedSettings() {
  SaverSettings settings;
  settings.SettingsPath = SettingsPath();
  LoadSettings(settings);
  return settings;
}

struct OpenedWindow {
  NoDialogs dialogs;
  NoShell shell;
  NoPlayer player;
  SaverSettings settings = LoadedSettings();
  Form2 window{settings, RunMode::Configure, Folder(),
               SettingsWindowPlatform{dialogs, shell, player, [] {}, [] {},
                                      [](bool, std::string&) { return true; },
                                      [](std::function<void(bool)> answer) { answer(false); }}};
};

// Opening the window, and "Save changes" writing the file back.
void OpenTheWindowAndSave(benchmark::State& state) {
  WriteFile(state.range(0));
  for (auto _ : state) {
    OpenedWindow opened;
    opened.window.state.SaveOnly = true;
    if (!opened.window.WriteSettingsFile()) state.SkipWithError("the file was not written");
  }
}
// With no entries it measures the window's own controls; with a full list, also what the
// entries cost.
BENCHMARK(OpenTheWindowAndSave)->Arg(0)->Arg(kPageSlots)->Unit(benchmark::kMillisecond);

// The part of it before saving.
void OpenTheWindow(benchmark::State& state) {
  WriteFile(state.range(0));
  for (auto _ : state) {
    OpenedWindow opened;
    benchmark::DoNotOptimize(opened.window.Frame1->HasEntries());
  }
}
BENCHMARK(OpenTheWindow)->Arg(0)->Arg(kPageSlots)->Unit(benchmark::kMillisecond);

// The entry list page shown with every entry and painted, as the user first sees it.
void ShowAndPaintTheFullList(benchmark::State& state) {
  WriteFile(kPageSlots);
  OpenedWindow opened;
  opened.window.show();
  for (auto _ : state) {
    opened.window.MenuItemClick(1, 1);
    QPixmap picture = opened.window.grab();
    benchmark::DoNotOptimize(picture);
    opened.window.MenuItemClick(1, 3);
  }
}
BENCHMARK(ShowAndPaintTheFullList)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  pgw::bench::RatioReporter reporter(
      {{"OpenTheWindowAndSave", "ReadAndWriteTheFile"}, {"OpenTheWindow", "ReadAndWriteTheFile"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::filesystem::remove_all(Folder());
  return 0;
}
