#pragma once

// Shared pieces of the benchmarks: random cell texts and a clock for ratios to a floor.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "linearium.h"
#include "workspace/memory_policy.h"

namespace linearium::bench {

// The benchmarks run with the memory policy the program sets before its first command.
inline const bool kProgramMemoryPolicy = [] {
  KeepFreedMemory();
  return true;
}();

// The data's columns for a command on n rows. Solving measures what a user solves: [A | b] of
// n equations, a random A regular (so the system has its one solution), rather than a square
// matrix read as one unknown fewer.
inline int DataCols(AlgebraCommand command, int n) {
  return command == AlgebraCommand::kSolve ? n + 1 : n;
}

// Texts of random values in (-100, 100), written as the calculator writes them.
inline std::vector<std::string> RandomTexts(std::size_t count, unsigned seed) {
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<double> value(-100, 100);
  std::vector<std::string> texts;
  texts.reserve(count);
  for (std::size_t i = 0; i < count; ++i) texts.push_back(FloatToStr(value(random)));
  return texts;
}

// Fills a grid column by column from texts and sets its extent.
inline void Fill(CellGrid& grid, int cols, int rows, const std::vector<std::string>& texts) {
  grid.SetColCount(cols);
  grid.SetRowCount(rows);
  for (int c = 0; c < cols; ++c)
    for (int r = 0; r < rows; ++r)
      grid.SetCells(c, r, texts[static_cast<std::size_t>(c) * rows + r]);
}

inline double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs a benchmark whose every iteration prepares (untimed) and then runs the command, and
// reports the ratio of the fastest command run to the fastest of a few floor runs.
inline void TimeAgainstFloor(benchmark::State& state, const std::function<void()>& prepare,
                             const std::function<void()>& command,
                             const std::function<void()>& floor) {
  // One run first, untimed: the first command of a session also faults in, once, the memory
  // the workspace grows to.
  prepare();
  command();
  double fastest = std::numeric_limits<double>::max();
  long faults = 0;
  for (auto _ : state) {
    prepare();
    const long faults_before = PageFaults();
    const double seconds = Seconds(command);
    faults += PageFaults() - faults_before;
    state.SetIterationTime(seconds);
    fastest = std::min(fastest, seconds);
  }
  double floor_fastest = std::numeric_limits<double>::max();
  for (int i = 0; i < 3; ++i) floor_fastest = std::min(floor_fastest, Seconds(floor));
  state.counters["fastest_ms"] = fastest * 1e3;
  state.counters["faults"] = benchmark::Counter(
      static_cast<double>(faults),
      benchmark::Counter::kAvgIterations);  // steadier than the mean on a noisy machine
  state.counters["floor_ms"] = floor_fastest * 1e3;
  state.counters["ratio_to_floor"] = fastest / floor_fastest;
}

}  // namespace linearium::bench
