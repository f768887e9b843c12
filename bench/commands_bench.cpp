// The commands on the largest matrices they accept, each beside its floor: the conversions
// and arithmetic the command cannot avoid, measured in the same binary and run.
#include "bench_support.h"
#include "calc/product_sums.h"
#include "commands/command_table.h"

namespace linearium::bench {
namespace {

constexpr int kProductSize = 100;
constexpr int kLargest = kMaxGridSize;

// Converting every text once and formatting every result once: what any command that reads
// these texts and writes that many results must do.
void ConvertAndFormatFloor(const std::vector<std::string>& read, std::size_t written) {
  std::vector<Extended> values(read.size());
  for (std::size_t i = 0; i < read.size(); ++i) values[i] = StrToFloat(read[i]);
  for (std::size_t i = 0; i < written; ++i) benchmark::DoNotOptimize(FloatToStr(values[i]));
}

// Times the second press of a two-step button on n x n operands, the first (a) waiting in the
// result grid and the second (b) typed into the data grid, against a floor.
// With exact off, the command keeps nothing for its results' exact values.
void TimeSecondPress(benchmark::State& state, int n, const std::vector<std::string>& a,
                     const std::vector<std::string>& b, const char* pending,
                     void (*press)(Workspace&), const std::function<void()>& floor,
                     bool exact = true) {
  Workspace ws;
  ws.exact_values = exact;
  FormCreate(ws);
  TimeAgainstFloor(
      state,
      [&] {
        Fill(ws.StringGrid2, n, n, a);
        Fill(ws.StringGrid1, n, n, b);
        ws.PendingOperation = pending;
      },
      [&] { press(ws); }, floor);
}

void ProductSecondPress100(benchmark::State& state, bool exact) {
  const int n = kProductSize;
  const auto a = RandomTexts(n * n, 1), b = RandomTexts(n * n, 2);
  auto floor = [&] {
    // Each of the 20,000 texts converted once, a million plain multiply-adds, the 10,000
    // results formatted once.
    std::vector<Extended> x(n * n), y(n * n);
    for (int i = 0; i < n * n; ++i) {
      x[i] = StrToFloat(a[i]);
      y[i] = StrToFloat(b[i]);
    }
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        Extended accumulator = 0;
        for (int k = 0; k < n; ++k) accumulator += x[k * n + i] * y[j * n + k];
        benchmark::DoNotOptimize(FloatToStr(accumulator));
      }
  };
  TimeSecondPress(state, n, a, b, "*", Button5Click, floor, exact);
}
void BM_ProductSecondPress100(benchmark::State& state) { ProductSecondPress100(state, true); }
void BM_ProductSecondPress100ExactOff(benchmark::State& state) {
  ProductSecondPress100(state, false);
}
BENCHMARK(BM_ProductSecondPress100)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProductSecondPress100ExactOff)->UseManualTime()->Unit(benchmark::kMillisecond);

// The product's multiply-adds alone on 100 x 100 factors, beside the same sums computed one
// element at a time, where each add waits for the one before (ratio_to_one_at_a_time).
void BM_ProductMultiplyAdds100(benchmark::State& state) {
  const int n = kProductSize;
  std::mt19937_64 random(9);
  std::uniform_real_distribution<double> value(-100, 100);
  std::vector<Extended> a(n * n), b(n * n), out(n * n);
  for (Extended& x : a) x = value(random);
  for (Extended& x : b) x = value(random);
  double fastest = 1e9;
  for (auto _ : state) {
    const double seconds = Seconds([&] { SumProducts(a.data(), b.data(), n, n, n, out.data()); });
    state.SetIterationTime(seconds);
    fastest = std::min(fastest, seconds);
    benchmark::DoNotOptimize(out.data());
  }
  double one_at_a_time = 1e9;
  for (int t = 0; t < 20; ++t)
    one_at_a_time = std::min(one_at_a_time, Seconds([&] {
                               for (int i = 0; i < n; ++i)
                                 for (int j = 0; j < n; ++j) {
                                   Extended sum = 0;
                                   for (int k = 0; k < n; ++k) sum += a[i * n + k] * b[j * n + k];
                                   out[j * n + i] = sum;
                                 }
                               benchmark::DoNotOptimize(out.data());
                             }));
  state.counters["one_at_a_time_ms"] = one_at_a_time * 1e3;
  state.counters["ratio_to_one_at_a_time"] = fastest / one_at_a_time;
}
BENCHMARK(BM_ProductMultiplyAdds100)->UseManualTime()->Unit(benchmark::kMillisecond);

// The term-by-term reading, converting both texts at every term, for comparison.
void BM_ProductTermByTermReading100(benchmark::State& state) {
  const int n = kProductSize;
  const auto a = RandomTexts(n * n, 1), b = RandomTexts(n * n, 2);
  for (auto _ : state) {
    Extended sum = 0;
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        Extended accumulator = 0;
        for (int k = 0; k < n; ++k)
          accumulator = Add(accumulator, Mul(StrToFloat(a[k * n + i]), StrToFloat(b[j * n + k])));
        sum += accumulator;
      }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_ProductTermByTermReading100)->Unit(benchmark::kMillisecond);

// Sum, difference and scale, second press, 1000 x 1000.
void ElementWiseSecondPress(benchmark::State& state, void (*press)(Workspace&), const char* pending,
                            bool scale, bool exact = true) {
  const int n = kLargest;
  const auto a = RandomTexts(n * n, 3), b = RandomTexts(n * n, 4);
  std::vector<std::string> read = a;
  if (!scale) read.insert(read.end(), b.begin(), b.end());
  TimeSecondPress(
      state, n, a, b, pending, press, [&] { ConvertAndFormatFloor(read, a.size()); }, exact);
}
void BM_SumSecondPress1000(benchmark::State& state) {
  ElementWiseSecondPress(state, Button6Click, "+", false);
}
void BM_SumSecondPress1000ExactOff(benchmark::State& state) {
  ElementWiseSecondPress(state, Button6Click, "+", false, false);
}
void BM_DifferenceSecondPress1000(benchmark::State& state) {
  ElementWiseSecondPress(state, Button7Click, "-", false);
}
void BM_ScaleSecondPress1000(benchmark::State& state) {
  ElementWiseSecondPress(state, Button9Click, "x", true);
}
BENCHMARK(BM_SumSecondPress1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SumSecondPress1000ExactOff)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_DifferenceSecondPress1000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_ScaleSecondPress1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// A reset of 1000 x 1000 grids full of texts.
void BM_ResetFull1000(benchmark::State& state) {
  const int n = kLargest;
  const auto texts = RandomTexts(n * n, 5);
  Workspace ws;
  FormCreate(ws);
  ws.SpinEdit1.SetText(std::to_string(n));
  ws.SpinEdit2.SetText(std::to_string(n));
  for (auto _ : state) {
    Fill(ws.StringGrid1, n, n, texts);
    const double seconds = Seconds([&] { Button1Click(ws); });
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(BM_ResetFull1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// One reset shrinking 1000 x 1000 grids that hold one text each to 1 x 1: the cost follows
// the texts, not the extent.
void BM_ResetShrinkNearlyEmpty1000(benchmark::State& state) {
  const int n = kLargest;
  Workspace ws;
  FormCreate(ws);
  auto set_editors = [&](const std::string& text) {
    for (SizeEditor* editor : {&ws.SpinEdit1, &ws.SpinEdit2}) {
      const auto bound = std::move(editor->OnChange);
      editor->OnChange = nullptr;
      editor->SetText(text);
      editor->OnChange = bound;
    }
  };
  for (auto _ : state) {
    set_editors(std::to_string(n));
    Button1Click(ws);
    ws.StringGrid1.SetCells(n - 1, n - 1, "7");
    ws.StringGrid2.SetCells(n / 2, n / 2, "7");
    set_editors("1");
    state.SetIterationTime(Seconds([&] { Button1Click(ws); }));
  }
}
BENCHMARK(BM_ResetShrinkNearlyEmpty1000)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_RandomFill1000(benchmark::State& state) {
  Workspace ws;
  FormCreate(ws);
  ws.SpinEdit1.SetText(std::to_string(kLargest));
  ws.SpinEdit2.SetText(std::to_string(kLargest));
  for (auto _ : state) Button13Click(ws);
}
BENCHMARK(BM_RandomFill1000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The square-matrix commands on order 4, per press.
void SquarePress(benchmark::State& state, void (*press)(Workspace&)) {
  Workspace ws;
  FormCreate(ws);
  ws.SpinEdit1.SetText("4");
  ws.SpinEdit2.SetText("4");
  const auto texts = RandomTexts(16, 6);
  Fill(ws.StringGrid1, 4, 4, texts);
  for (auto _ : state) press(ws);
}
// Every button command that reads a square, from the command table: BM_DeterminantOrder4 and
// so on.
const bool kSquareRegistered = [] {
  for (const CommandDescription& command : Commands())
    if (command.square && command.run != nullptr && command.command != Command::kTranspose)
      benchmark::RegisterBenchmark((std::string("BM_") + command.id + "Order4").c_str(),
                                   SquarePress, command.run)
          ->Unit(benchmark::kMicrosecond);
  return true;
}();

}  // namespace
}  // namespace linearium::bench
