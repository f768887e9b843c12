// The undo history on the largest grids: a sum, an RND and a full reset at 1000 x 1000, each
// timed with the history recording it beside the same step without it, then its undo and redo;
// and what the history holds for the sum.
#include <memory>

#include "bench_support.h"
#include "history/history.h"

namespace linearium::bench {
namespace {

constexpr int kSize = kMaxGridSize;

// Prepares a workspace for a step (untimed), then times the step without a history, the step
// recorded, its undo and its redo.
void TimeStep(benchmark::State& state, const std::function<void(Workspace&)>& prepare,
              const std::function<void(Workspace&)>& step) {
  double plain = 1e9, recorded = 1e9, undo = 1e9, redo = 1e9, bytes = 0;
  for (auto _ : state) {
    {
      Workspace ws;
      FormCreate(ws);
      prepare(ws);
      plain = std::min(plain, Seconds([&] { step(ws); }));
    }
    Workspace ws;
    FormCreate(ws);
    prepare(ws);
    History history(ws);
    const double seconds = Seconds([&] {
      history.BeginStep();
      step(ws);
      history.EndStep();
    });
    recorded = std::min(recorded, seconds);
    state.SetIterationTime(seconds);
    bytes = static_cast<double>(history.Bytes());
    undo = std::min(undo, Seconds([&] { history.Undo(); }));
    redo = std::min(redo, Seconds([&] { history.Redo(); }));
  }
  state.counters["plain_ms"] = plain * 1e3;
  state.counters["ratio_recorded_to_plain"] = recorded / plain;
  state.counters["undo_to_step"] = undo / plain;
  state.counters["redo_to_step"] = redo / plain;
  state.counters["history_MB"] = bytes / 1e6;
}

void BM_HistorySum1000(benchmark::State& state) {
  const auto a = RandomTexts(static_cast<std::size_t>(kSize) * kSize, 21);
  const auto b = RandomTexts(static_cast<std::size_t>(kSize) * kSize, 22);
  TimeStep(
      state,
      [&](Workspace& ws) {
        Fill(ws.StringGrid2, kSize, kSize, a);
        Fill(ws.StringGrid1, kSize, kSize, b);
        ws.PendingOperation = "+";
      },
      [](Workspace& ws) { Button6Click(ws); });
}
BENCHMARK(BM_HistorySum1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_HistoryRandomFill1000(benchmark::State& state) {
  const auto a = RandomTexts(static_cast<std::size_t>(kSize) * kSize, 23);
  TimeStep(
      state, [&](Workspace& ws) { Fill(ws.StringGrid1, kSize, kSize, a); },
      [](Workspace& ws) { Button13Click(ws); });
}
BENCHMARK(BM_HistoryRandomFill1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_HistoryReset1000(benchmark::State& state) {
  const auto a = RandomTexts(static_cast<std::size_t>(kSize) * kSize, 24);
  TimeStep(
      state,
      [&](Workspace& ws) {
        ws.SpinEdit1.SetText(std::to_string(kSize));
        ws.SpinEdit2.SetText(std::to_string(kSize));
        Fill(ws.StringGrid1, kSize, kSize, a);
      },
      [](Workspace& ws) { Button1Click(ws); });
}
BENCHMARK(BM_HistoryReset1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace linearium::bench
