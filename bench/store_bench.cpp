// The cell store: what two full 1000 x 1000 grids of 15-digit texts cost in memory, and a
// reset that clears them both.
#include <malloc.h>
#include <unistd.h>

#include <fstream>
#include <memory>

#include "bench_support.h"

namespace linearium::bench {
namespace {

constexpr int kLargest = kMaxGridSize;

// Resident bytes of the process (second field of /proc/self/statm, in pages).
double ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// Bytes handed out by malloc and not yet freed, large mapped blocks included.
double AllocatedBytes() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd);
}

// Fills the data and result grids of a fresh workspace cell by cell, as commands and pastes
// do, and reports what they hold against the budget: twice the bytes of the texts plus
// 8 bytes per cell.
void BM_TwoFullGridsMemory1000(benchmark::State& state) {
  const int n = kLargest;
  const auto a = RandomTexts(static_cast<std::size_t>(n) * n, 11);
  const auto b = RandomTexts(static_cast<std::size_t>(n) * n, 12);
  double text_bytes = 0;
  for (const auto* texts : {&a, &b})
    for (const std::string& text : *texts) text_bytes += static_cast<double>(text.size());
  const double cells = 2.0 * n * n;
  for (auto _ : state) {
    malloc_trim(0);
    const double resident_before = ResidentBytes();
    const double allocated_before = AllocatedBytes();
    auto ws = std::make_unique<Workspace>();
    FormCreate(*ws);
    Fill(ws->StringGrid1, n, n, a);
    Fill(ws->StringGrid2, n, n, b);
    const double resident = ResidentBytes() - resident_before;
    const double allocated = AllocatedBytes() - allocated_before;
    const double budget = 2 * text_bytes + 8 * cells;
    state.counters["text_MB"] = text_bytes / 1e6;
    state.counters["resident_MB"] = resident / 1e6;
    state.counters["allocated_MB"] = allocated / 1e6;
    state.counters["resident_per_cell"] = resident / cells;
    state.counters["resident_to_budget"] = resident / budget;
    ws.reset();
  }
}
BENCHMARK(BM_TwoFullGridsMemory1000)->Unit(benchmark::kMillisecond)->Iterations(1);

// A reset clearing 1000 x 1000 data and result grids that are both full of texts.
void BM_ResetTwoFullGrids1000(benchmark::State& state) {
  const int n = kLargest;
  const auto a = RandomTexts(static_cast<std::size_t>(n) * n, 13);
  const auto b = RandomTexts(static_cast<std::size_t>(n) * n, 14);
  Workspace ws;
  FormCreate(ws);
  ws.SpinEdit1.SetText(std::to_string(n));
  ws.SpinEdit2.SetText(std::to_string(n));
  for (auto _ : state) {
    Fill(ws.StringGrid1, n, n, a);
    Fill(ws.StringGrid2, n, n, b);
    state.SetIterationTime(Seconds([&] { Button1Click(ws); }));
  }
}
BENCHMARK(BM_ResetTwoFullGrids1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace linearium::bench
