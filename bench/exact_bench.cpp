// Exact values: what asking a result for every exact value costs, the first time, after the
// press that made it (the press itself only keeps what it read, and is timed with the
// commands).
#include "bench_support.h"
#include "exact/exact_source.h"

namespace linearium::bench {
namespace {

// Texts with at most two decimals in (-100, 100), as a user types them: "12.5", "-3.75".
std::vector<std::string> ShortDecimalTexts(std::size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<std::string> texts;
  texts.reserve(count);
  for (std::size_t i = 0; i < count; ++i)
    texts.push_back(
        FloatToStr(static_cast<Extended>(static_cast<int>(random() % 20001) - 10000) / 100));
  return texts;
}

// Each iteration makes a result afresh (untimed), then asks each of its cols x rows cells for
// its exact value (timed).
void TimeEveryExactValue(benchmark::State& state, Workspace& ws,
                         const std::function<void()>& make_result, int cols, int rows) {
  for (auto _ : state) {
    make_result();
    const double seconds = Seconds([&] {
      for (int c = 0; c < cols; ++c)
        for (int r = 0; r < rows; ++r) {
          const Exact exact = CellExact(ws.StringGrid2, c, r);
          if (!exact.Known()) state.SkipWithError("a result without its exact value");
        }
    });
    state.SetIterationTime(seconds);
  }
}

void TwoStep(Workspace& ws, void (*press)(Workspace&), int n, const std::vector<std::string>& a,
             const std::vector<std::string>& b) {
  Fill(ws.StringGrid1, n, n, a);
  press(ws);
  Fill(ws.StringGrid1, n, n, b);
  press(ws);
}

void BM_ExactProduct100ShortDecimals(benchmark::State& state) {
  Workspace ws;
  FormCreate(ws);
  const int n = 100;
  const auto a = ShortDecimalTexts(n * n, 1), b = ShortDecimalTexts(n * n, 2);
  TimeEveryExactValue(
      state, ws, [&] { TwoStep(ws, Button5Click, n, a, b); }, n, n);
}
BENCHMARK(BM_ExactProduct100ShortDecimals)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ExactInverseOrder4(benchmark::State& state) {
  Workspace ws;
  FormCreate(ws);
  ws.SpinEdit1.SetText("4");
  ws.SpinEdit2.SetText("4");
  Fill(ws.StringGrid1, 4, 4, RandomTexts(16, 6));  // 15 significant digits each
  TimeEveryExactValue(
      state, ws, [&] { Button3Click(ws); }, 4, 4);
}
BENCHMARK(BM_ExactInverseOrder4)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_ExactSum1000(benchmark::State& state) {
  Workspace ws;
  FormCreate(ws);
  const int n = kMaxGridSize;
  const auto a = RandomTexts(n * n, 3), b = RandomTexts(n * n, 4);
  TimeEveryExactValue(
      state, ws, [&] { TwoStep(ws, Button6Click, n, a, b); }, n, n);
}
BENCHMARK(BM_ExactSum1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace linearium::bench
