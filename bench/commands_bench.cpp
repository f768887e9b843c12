// Benchmarks of the commands on the largest matrices they accept, each beside its floor: the
// conversions and arithmetic the command cannot avoid, measured in the same binary and run.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "linearium.h"

namespace linearium {
namespace {

std::vector<std::string> RandomTexts(std::size_t count, unsigned seed) {
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<double> value(-100, 100);
  std::vector<std::string> texts;
  texts.reserve(count);
  for (std::size_t i = 0; i < count; ++i) texts.push_back(FloatToStr(value(random)));
  return texts;
}

// Both factors of n x n random texts, "*" pending: the state just before the second press.
void PrepareProduct(Workspace& ws, int n, const std::vector<std::string>& a,
                    const std::vector<std::string>& b) {
  ws.StringGrid1.SetColCount(n);
  ws.StringGrid1.SetRowCount(n);
  ws.StringGrid2.SetColCount(n);
  ws.StringGrid2.SetRowCount(n);
  for (int c = 0; c < n; ++c)
    for (int r = 0; r < n; ++r) {
      ws.StringGrid2.SetCells(c, r, a[c * n + r]);
      ws.StringGrid1.SetCells(c, r, b[c * n + r]);
    }
  ws.PendingOperation = "*";
}

void BM_ProductSecondPress100(benchmark::State& state) {
  const int n = 100;
  const auto a = RandomTexts(n * n, 1), b = RandomTexts(n * n, 2);
  Workspace ws;
  FormCreate(ws);
  for (auto _ : state) {
    state.PauseTiming();
    PrepareProduct(ws, n, a, b);
    state.ResumeTiming();
    Button5Click(ws);
  }
}
BENCHMARK(BM_ProductSecondPress100)->Unit(benchmark::kMillisecond);

// The term-by-term reading, converting both texts at every term and checking every operation.
void BM_ProductLiteralReading100(benchmark::State& state) {
  const int n = 100;
  const auto a = RandomTexts(n * n, 1), b = RandomTexts(n * n, 2);
  Workspace ws;
  FormCreate(ws);
  PrepareProduct(ws, n, a, b);
  for (auto _ : state) {
    Extended sum = 0;
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        Extended accumulator = 0;
        for (int k = 0; k < n; ++k)
          accumulator = Add(accumulator, Mul(StrToFloat(ws.StringGrid2.Cells(k, i)),
                                             StrToFloat(ws.StringGrid1.Cells(j, k))));
        sum += accumulator;
      }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_ProductLiteralReading100)->Unit(benchmark::kMillisecond);

// The floor: each of the 20,000 texts converted once, a million plain multiply-adds, and the
// 10,000 results formatted once.
void BM_ProductFloor100(benchmark::State& state) {
  const int n = 100;
  const auto a = RandomTexts(n * n, 1), b = RandomTexts(n * n, 2);
  std::vector<Extended> x(n * n), y(n * n), z(n * n);
  for (auto _ : state) {
    for (int i = 0; i < n * n; ++i) {
      x[i] = StrToFloat(a[i]);
      y[i] = StrToFloat(b[i]);
    }
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        Extended accumulator = 0;
        for (int k = 0; k < n; ++k) accumulator += x[i * n + k] * y[j * n + k];
        z[j * n + i] = accumulator;
      }
    for (int i = 0; i < n * n; ++i) benchmark::DoNotOptimize(FloatToStr(z[i]));
  }
}
BENCHMARK(BM_ProductFloor100)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace linearium
