// Google Benchmark's usual table, then each measure's time as a multiple of its baseline's,
// measured in the same run: "SearchInTheWindow/real_time   2.21x SearchAlone/real_time".
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace pgw::bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Pairs of a measure and its baseline, by the names they are registered under. A run of
  // the measure with arguments, real time or repetitions ("OpenTheWindow/1501",
  // "FindFilesRecursive/real_time_mean") is set against the baseline's run of the same
  // ending, or against the baseline's plain run where it has none.
  RatioReporter(std::initializer_list<std::pair<std::string, std::string>> pairs)
      : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular), pairs_(pairs) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) times_[run.benchmark_name()] = run.GetAdjustedRealTime();
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const auto& [name, time] : times_) {
      if (name.ends_with("_stddev") || name.ends_with("_cv")) continue;
      for (const auto& [measure, baseline] : pairs_) {
        if (!name.starts_with(measure)) continue;
        const std::string ending = name.substr(measure.size());
        // "OpenTheWindow" is no run of "OpenTheWindowAndSave".
        if (!ending.empty() && ending[0] != '/' && ending[0] != '_') continue;
        auto base = times_.find(baseline + ending);
        if (base == times_.end()) base = times_.find(baseline);
        if (base == times_.end() || base->second <= 0) continue;
        char line[200];
        std::snprintf(line, sizeof line, "%-44s %6.2fx %s\n", name.c_str(), time / base->second,
                      base->first.c_str());
        GetOutputStream() << line;
      }
    }
  }

 private:
  std::vector<std::pair<std::string, std::string>> pairs_;
  std::map<std::string, double> times_;
};

}  // namespace pgw::bench
