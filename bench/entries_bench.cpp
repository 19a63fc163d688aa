// The show's web entries, from a web server of the bench's own, twenty rounds of each,
// median and worst, each against its baseline measured in the same run:
//   a. how soon an entry that fails to load is passed over: from the server's error
//      answer to the next entry showing at the centre of the screen, against a change to
//      an entry that loads (from the server's answer to the entry showing);
//   b. whether saving the copies for working offline delays the show: from the server's
//      answer for an entry to the next entry showing (Withold=2), with the copies saved
//      against the same without (a cache folder that cannot be made).
//
// Usage: entries_bench   (needs $DISPLAY; runs the built Pagewheel.scr from a copy)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/http_server.h"
#include "tests/support/saver_copy.h"
#include "tests/support/screen_pixels.h"

namespace {

using namespace pgw;
using Clock = std::chrono::steady_clock;

constexpr int kRounds = 20;

// Milliseconds from each answer of `path` to green showing next at the centre, for
// `rounds` rounds of a show of `entries` (red first) that goes red, ..., green, with its
// cache in `cache`.
std::vector<double> TimesToShow(const std::vector<std::string>& entries, test::HttpServer& server,
                                const std::string& path, int rounds,
                                const std::string& cache = "/dev/null/no cache") {
  test::TempFolder folder;
  const std::string saver = test::CopySaverInto(folder.path());
  std::ofstream(folder.File("pgwh.ini"), std::ios::binary)
      << test::SettingsText(entries, "Withold=2\r\nEfekat=0\r\nHidemouse=False\r\n");
  test::ScreenPixels pixels;
  test::ChildProcess show({"env", "XDG_CACHE_HOME=" + cache, saver, "/S"});
  std::vector<double> times;
  for (int round = 0; round < rounds; ++round) {
    // The path's answer of this round comes after the green of the last round, before or
    // after the red of this one.
    const std::size_t before = server.AnswerTimes(path).size();
    if (!test::WaitFor([&] { return pixels.Centre() == test::kRed; }, std::chrono::seconds(30)))
      break;
    if (!test::WaitFor([&] { return pixels.Centre() == test::kGreen; }, std::chrono::seconds(30)))
      break;
    const Clock::time_point shown = Clock::now();
    const auto answers = server.AnswerTimes(path);
    if (answers.size() <= before) continue;
    times.push_back(std::chrono::duration<double, std::milli>(shown - answers.back()).count());
  }
  show.Terminate();
  return times;
}

double Median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times.empty() ? 0 : times[times.size() / 2];
}

void Report(const char* what, std::vector<double> times, double baseline) {
  std::sort(times.begin(), times.end());
  if (times.empty()) {
    std::printf("%-34s no round completed\n", what);
    return;
  }
  const double median = times[times.size() / 2];
  std::printf("%-34s %5zu %10.0f %10.0f %8.2f\n", what, times.size(), median, times.back(),
              baseline > 0 ? median / baseline : 1.0);
}

}  // namespace

int main() {
  test::HttpServer server;
  server.Set("/green", {"200 OK", "", test::ColourPage(test::kGreen)});
  server.Set("/broken", {"404 Not Found", "", test::ColourPage(test::kBlue)});
  test::TempFolder pages;
  const std::string red = pages.Write("red.htm", test::ColourPage(test::kRed));
  // The change to an entry that loads: its answer to the entry on the screen.
  const std::vector<double> normal =
      TimesToShow({red, server.Address("/green")}, server, "/green", kRounds);
  // The failed entry: the error's answer to the next entry on the screen.
  const std::vector<double> passed = TimesToShow(
      {red, server.Address("/broken"), server.Address("/green")}, server, "/broken", kRounds);
  std::printf("a. Passing over a failed entry\n%-34s %5s %10s %10s %8s\n",
              "ms from the server's answer", "n", "median", "worst", "/ loads");
  Report("to the entry that loads", normal, Median(normal));
  Report("past the failed one to the next", passed, Median(normal));

  // Both entries from the server: the red one's answer to the green one showing.
  server.Set("/red", {"200 OK", "", test::ColourPage(test::kRed)});
  const std::vector<std::string> web = {server.Address("/red"), server.Address("/green")};
  const std::vector<double> unsaved = TimesToShow(web, server, "/red", kRounds);
  test::TempFolder cache;
  const std::vector<double> saved = TimesToShow(web, server, "/red", kRounds, cache.path());
  std::printf("\nb. Saving the copies (Withold=2)\n%-34s %5s %10s %10s %8s\n",
              "ms from an entry's answer", "n", "median", "worst", "/ none");
  Report("to the next, no copies saved", unsaved, Median(unsaved));
  Report("to the next, copies saved", saved, Median(unsaved));
  return 0;
}
