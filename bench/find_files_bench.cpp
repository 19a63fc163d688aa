// The import tool's search through 100,000 files in 5,000 folders against `find` doing
// the same search, in one run, both on a warm cache.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "saver/import/find_files.h"

extern char** environ;

namespace {

constexpr int kGroups = 50;           // folders below the top
constexpr int kFoldersPerGroup = 99;  // folders below each of those: 50 + 4,950 = 5,000
constexpr int kFilesPerFolder = 20;   // in each of the 5,000: 100,000 files
const char* const kExtensions[] = {".htm", ".htm", ".HTM", ".html", ".jpg"};
const char* const kPattern = "*.htm";

std::string& TreePath() {
  static std::string path;
  return path;
}

void MakeFolder(const std::string& path) {
  if (::mkdir(path.c_str(), 0755) != 0) std::perror(path.c_str());
}

void FillFolder(const std::string& folder) {
  for (int i = 0; i < kFilesPerFolder; ++i) {
    const std::string file = folder + "/page " + std::to_string(i) + " of the archive" +
                             kExtensions[i % std::size(kExtensions)];
    const int fd = ::creat(file.c_str(), 0644);
    if (fd < 0) std::perror(file.c_str());
    ::close(fd);
  }
}

void MakeTree() {
  std::string pattern = (std::filesystem::temp_directory_path() / "pgw-bench-XXXXXX").string();
  TreePath() = ::mkdtemp(pattern.data());
  for (int g = 0; g < kGroups; ++g) {
    const std::string group = TreePath() + "/group " + std::to_string(g);
    MakeFolder(group);
    FillFolder(group);
    for (int f = 0; f < kFoldersPerGroup; ++f) {
      const std::string folder = group + "/folder " + std::to_string(f);
      MakeFolder(folder);
      FillFolder(folder);
    }
  }
}

// Runs `find DIR -type f -iname PATTERN` and returns what it wrote, one path to a line.
std::string RunFind() {
  int out[2];
  if (::pipe(out) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  std::string tree = TreePath();
  char* argv[] = {const_cast<char*>("find"),
                  tree.data(),
                  const_cast<char*>("-type"),
                  const_cast<char*>("f"),
                  const_cast<char*>("-iname"),
                  const_cast<char*>(kPattern),
                  nullptr};
  pid_t child = 0;
  const int spawned = ::posix_spawnp(&child, "find", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  std::string text;
  char buffer[1 << 16];
  for (ssize_t got; spawned == 0 && (got = ::read(out[0], buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(out[0]);
  if (spawned == 0) ::waitpid(child, nullptr, 0);
  return text;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Makes the tree, reads it once with each search so that both find the cache warm, and
// checks that both find the same files.
bool Prepare() {
  MakeTree();
  std::vector<std::string> byFind = Lines(RunFind());
  pgw::UniqueList results;
  pgw::FindFilesRecursive(TreePath(), kPattern, results);
  std::vector<std::string> ours = results.items();
  std::sort(byFind.begin(), byFind.end());
  std::sort(ours.begin(), ours.end());
  if (ours.empty() || ours != byFind) {
    std::fprintf(stderr, "the searches disagree: find %zu files, FindFilesRecursive %zu\n",
                 byFind.size(), ours.size());
    return false;
  }
  std::cout << ours.size() << " of " << kGroups * (kFoldersPerGroup + 1) * kFilesPerFolder
            << " files match " << kPattern << std::endl;
  return true;
}

void FindCommand(benchmark::State& state) {
  std::size_t lines = 0;
  for (auto _ : state) {
    const std::string text = RunFind();
    lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    benchmark::DoNotOptimize(lines);
  }
  state.counters["files"] = static_cast<double>(lines);
}
BENCHMARK(FindCommand)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole search into a new list, which is freed within the time as find's output is.
void FindFilesRecursive(benchmark::State& state) {
  std::size_t found = 0;
  for (auto _ : state) {
    pgw::UniqueList results;
    pgw::FindFilesRecursive(TreePath(), kPattern, results);
    found = results.items().size();
    benchmark::DoNotOptimize(found);
  }
  state.counters["files"] = static_cast<double>(found);
}
BENCHMARK(FindFilesRecursive)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const bool ready = Prepare();
  if (ready) {
    pgw::bench::RatioReporter reporter({{"FindFilesRecursive", "FindCommand"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
  }
  benchmark::Shutdown();
  std::filesystem::remove_all(TreePath());
  return ready ? 0 : 1;
}
