// The import tool's window on 50,000 files in 500 folders: the search through the shown
// window (walked in steps, each result listed with its tick) against the bare search, and "Add
// selected to list" with every file ticked against an entry list 11 short of its limit,
// against reading the ticks and paths alone. Runs on Qt's offscreen platform:
// QT_QPA_PLATFORM=offscreen import_tool_bench
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <filesystem>
#include <memory>

#include "bench/ratio_reporter.h"
#include "saver/dialog/files_page.h"
#include "saver/import/form3.h"
#include "saver/settings/saver_settings.h"

namespace {

using namespace pgw;

constexpr int kFolders = 500;
constexpr int kFilesPerFolder = 100;
constexpr int kEntriesBefore = kPageSlots - 11;

std::string& TreePath() {
  static std::string path;
  return path;
}

void MakeTree() {
  std::string pattern = (std::filesystem::temp_directory_path() / "pgw-bench-XXXXXX").string();
  TreePath() = ::mkdtemp(pattern.data());
  for (int f = 0; f < kFolders; ++f) {
    const std::string folder = TreePath() + "/site " + std::to_string(f);
    ::mkdir(folder.c_str(), 0755);
    for (int i = 0; i < kFilesPerFolder; ++i) {
      const std::string file = folder + "/page " + std::to_string(i) + ".htm";
      const int fd = ::creat(file.c_str(), 0644);
      if (fd >= 0) ::close(fd);
    }
  }
}

// Counts the messages and answers none.
class CountedDialogs : public UserDialogs {
 public:
  void Message(QWidget*, const MessageRequest&, std::function<void(MessageAnswer)>) override {
    ++messages;
  }
  void OpenFile(QWidget*, const OpenFileRequest&,
                std::function<void(std::vector<std::string>)>) override {}
  void ChooseColor(QWidget*, const std::string&, std::uint32_t,
                   std::function<void(std::optional<std::uint32_t>)>) override {}
  void ChooseFolder(std::function<void(std::optional<std::string>)>) override {}
  int messages = 0;
};

// The settings window's entry list and the import tool in front of it.
struct Windows {
  CountedDialogs dialogs;
  SaverSettings settings;
  QWidget owner;
  CommonDialog cdlg1{dialogs, &owner};
  std::unique_ptr<FilesPage> entries =
      std::make_unique<FilesPage>(settings, cdlg1, dialogs, &owner);
  std::unique_ptr<Form3> tool = std::make_unique<Form3>(*entries, cdlg1, dialogs, &owner);

  // Searches the tree with the tool on screen, so its list lays out and paints as results
  // come.
  void Search() {
    tool->show();
    tool->Text1->setText(QString::fromLocal8Bit(TreePath()));
    tool->cmdFind->click();
    while (tool->Searching()) QApplication::processEvents();
  }
};

void SearchAlone(benchmark::State& state) {
  for (auto _ : state) {
    UniqueList results;
    FindFilesRecursive(TreePath(), "*.htm", results);
    benchmark::DoNotOptimize(results.items().size());
  }
}
BENCHMARK(SearchAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

// The windows are made and taken down outside the measure.
void SearchInTheWindow(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto windows = std::make_unique<Windows>();
    state.ResumeTiming();
    windows->Search();
    state.PauseTiming();
    if (windows->tool->List1->count() != kFolders * kFilesPerFolder) {
      state.SkipWithError("the window did not list every file");
    }
    windows.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(SearchInTheWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

void ReadTheTicksAlone(benchmark::State& state) {
  Windows windows;
  windows.Search();
  windows.tool->Command3->click();
  for (auto _ : state) {
    std::size_t bytes = 0;
    for (int i = 0; i < windows.tool->List1->count(); ++i) {
      const QListWidgetItem* item = windows.tool->List1->item(i);
      if (item->checkState() == Qt::Checked) bytes += item->data(Qt::UserRole).toByteArray().size();
    }
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(ReadTheTicksAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

void AddSelectedToANearlyFullList(benchmark::State& state) {
  Windows windows;
  windows.Search();
  windows.tool->Command3->click();
  for (auto _ : state) {
    state.PauseTiming();
    windows.entries->findChild<QListWidget*>(QStringLiteral("List1"))->clear();
    for (int i = 0; i < kEntriesBefore; ++i)
      windows.entries->AddEntry("/pages/" + std::to_string(i));
    windows.dialogs.messages = 0;
    state.ResumeTiming();
    windows.tool->Command2->click();
    state.PauseTiming();
    if (windows.entries->Entries().size() != static_cast<std::size_t>(kPageSlots) ||
        windows.dialogs.messages != 1) {
      state.SkipWithError("the list did not stop at its limit with one message");
    }
    state.ResumeTiming();
  }
}
BENCHMARK(AddSelectedToANearlyFullList)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  MakeTree();
  pgw::bench::RatioReporter reporter({{"SearchInTheWindow", "SearchAlone"},
                                      {"AddSelectedToANearlyFullList", "ReadTheTicksAlone"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::filesystem::remove_all(TreePath());
  return 0;
}
