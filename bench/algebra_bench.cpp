// The commands of any order: exact on 100 x 100 matrices of 15-digit texts beside the FLINT
// call alone on the same matrix (ratio_to_floor), in 80 bits on 1000 x 1000 RND matrices,
// and at order 4.
#include <flint/fmpq_poly.h>
#include <flint/fmpz_mat.h>
#include <flint/fmpz_vec.h>
#include <sys/resource.h>

#include <random>
#include <string>
#include <vector>

#include "algebra/operations.h"
#include "bench_support.h"
#include "commands/command_table.h"

namespace linearium::bench {
namespace {

// A workspace holding an n x cols data matrix of random texts (cols = n unless given).
void PrepareData(Workspace& ws, int n, unsigned seed, int cols = 0) {
  if (cols == 0) cols = n;
  FormCreate(ws);
  ws.SpinEdit1.SetText(std::to_string(n));
  ws.SpinEdit2.SetText(std::to_string(cols));
  Fill(ws.StringGrid1, cols, n, RandomTexts(static_cast<std::size_t>(n) * cols, seed));
}

// What FLINT itself is asked for each command.
void FlintCall(AlgebraCommand command, const algebra::QMatrix& a) {
  const int m = a.Rows(), n = a.Cols();
  switch (command) {
    case AlgebraCommand::kRank: {
      fmpz_mat_t integers;
      fmpz_mat_init(integers, m, n);
      fmpz* denominators = _fmpz_vec_init(m);
      fmpq_mat_get_fmpz_mat_rowwise(integers, denominators, a.get());
      benchmark::DoNotOptimize(fmpz_mat_rank(integers));
      _fmpz_vec_clear(denominators, m);
      fmpz_mat_clear(integers);
      return;
    }
    case AlgebraCommand::kDeterminant: {
      fmpq_t det;
      fmpq_init(det);
      fmpq_mat_det(det, a.get());
      fmpq_clear(det);
      return;
    }
    case AlgebraCommand::kInverse: {
      algebra::QMatrix inverse(m, n);
      benchmark::DoNotOptimize(fmpq_mat_inv(inverse.get(), a.get()));
      return;
    }
    case AlgebraCommand::kTrace:
      return;
    case AlgebraCommand::kPower: {
      algebra::QMatrix square(m, n);
      fmpq_mat_mul(square.get(), a.get(), a.get());
      return;
    }
    case AlgebraCommand::kCharacteristic:
    case AlgebraCommand::kEigenvalues:
    case AlgebraCommand::kEigenvectors: {
      // The characteristic polynomial the eigen commands start from.
      fmpq_poly_t p;
      fmpq_poly_init(p);
      fmpq_mat_charpoly(p, a.get());
      fmpq_poly_clear(p);
      return;
    }
    case AlgebraCommand::kReducedForm:
    case AlgebraCommand::kSolve:
    case AlgebraCommand::kNullSpace:
    case AlgebraCommand::kColumnSpace:
    case AlgebraCommand::kRowSpace: {
      algebra::QMatrix reduced(m, n);
      benchmark::DoNotOptimize(fmpq_mat_rref(reduced.get(), a.get()));
      return;
    }
  }
}

// The command on n x n texts beside FLINT's call alone on the same matrix.
void ExactAgainstFlint(benchmark::State& state, AlgebraCommand command, int n) {
  Workspace ws;
  PrepareData(ws, n, 7, DataCols(command, n));
  const AlgebraInput input = ReadAlgebraInput(ws, command);
  if (!input.exact) state.SkipWithError("the exact path was not planned");
  const algebra::QMatrix a(*input.exact);
  TimeAgainstFloor(
      state, [] {}, [&] { RunAlgebraCommand(ws, command); }, [&] { FlintCall(command, a); });
  // The 80-bit paths end their status with " (80-битная арифметика…)".
  state.counters["exact"] = ws.Memo1.text.find("(80-") == std::string::npos;
}

void BM_Exact100(benchmark::State& state, AlgebraCommand command) {
  ExactAgainstFlint(state, command, 100);
}

// The exact inverse at the orders bench/inverse_gp.sh times PARI/GP's on the same texts.
void BM_ExactInverse(benchmark::State& state) {
  ExactAgainstFlint(state, AlgebraCommand::kInverse, static_cast<int>(state.range(0)));
}
// The rank of a small matrix, where FLINT's own rank was slowest beside PARI/GP's.
void BM_ExactRank(benchmark::State& state) {
  ExactAgainstFlint(state, AlgebraCommand::kRank, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_ExactRank)->Arg(20)->Arg(30)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExactInverse)
    ->Arg(20)
    ->Arg(50)
    ->Arg(100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The peak resident size of the process so far, in bytes.
double PeakResidentBytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) * 1024;
}

// Each in a process of its own (benchmark_filter one at a time) for its peak to be its own:
// extra_to_texts is the peak's growth during the command over the bytes of the two grids'
// texts afterwards.
void BM_Float1000(benchmark::State& state, AlgebraCommand command) {
  Workspace ws;
  FormCreate(ws);
  // The largest system the grid holds: 999 equations in 999 unknowns, [A | b] 999 x 1000.
  const bool system = command == AlgebraCommand::kSolve;
  ws.SpinEdit1.SetText(system ? "999" : "1000");
  ws.SpinEdit2.SetText("1000");
  Button13Click(ws);  // RND: no texts made anywhere but in the grid, so the peak is the grid's
  const double peak_before = PeakResidentBytes();
  for (auto _ : state) {
    const double seconds = Seconds([&] { RunAlgebraCommand(ws, command); });
    state.SetIterationTime(seconds);
  }
  double text_bytes = 0;
  for (const CellGrid* grid : {&ws.StringGrid1, &ws.StringGrid2})
    for (int c = 0; c < grid->ColCount(); ++c)
      for (int r = 0; r < grid->RowCount(); ++r) text_bytes += grid->Cells(c, r).size();
  state.counters["extra_MB"] = (PeakResidentBytes() - peak_before) / 1e6;
  state.counters["texts_MB"] = text_bytes / 1e6;
  state.counters["extra_to_texts"] = (PeakResidentBytes() - peak_before) / text_bytes;
  state.counters["float_path"] = ws.Memo1.text.find("(80-") != std::string::npos;
}

// The eigenvalues of a 50 x 50 matrix of integers from -9 to 9, certified (exact characteristic
// polynomial, factored, roots isolated and refined); and of a 300 x 300 matrix of 15-digit texts
// in 80 bits (balanced, Hessenberg, shifted QR).
void BM_Eigenvalues(benchmark::State& state, int n, bool exact) {
  Workspace ws;
  FormCreate(ws);
  ws.SpinEdit1.SetText(std::to_string(n));
  ws.SpinEdit2.SetText(std::to_string(n));
  std::mt19937 random(23);
  std::uniform_int_distribution<int> digit(-9, 9);
  std::vector<std::string> texts;
  if (exact)
    for (int i = 0; i < n * n; ++i) texts.push_back(std::to_string(digit(random)));
  Fill(ws.StringGrid1, n, n, exact ? texts : RandomTexts(static_cast<std::size_t>(n) * n, 5));
  ws.exact_values = exact;
  for (auto _ : state) {
    const double seconds = Seconds([&] { RunAlgebraCommand(ws, AlgebraCommand::kEigenvalues); });
    state.SetIterationTime(seconds);
  }
  state.counters["certified"] = ws.Memo1.text.find("(80-") == std::string::npos;
}

void BM_Order4(benchmark::State& state, AlgebraCommand command) {
  Workspace ws;
  PrepareData(ws, 4, 9, DataCols(command, 4));
  for (auto _ : state) RunAlgebraCommand(ws, command);
}

// Every command of any order from the command table, in three kinds, named BM_Exact100/Rank
// and so on (its id without "Any": the kind says it).
const bool kRegistered = [] {
  struct Registered {
    std::string name;
    AlgebraCommand command;
    bool spaces;
  };
  std::vector<Registered> commands;
  for (const CommandDescription& row : Commands()) {
    if (!row.algebra) continue;
    std::string name = row.id;
    if (name.rfind("Any", 0) == 0) name.erase(0, 3);
    commands.push_back({name, *row.algebra, row.spaces});
  }
  for (const auto& [name, command, spaces] : commands) {
    const std::string suffix = std::string("/") + name;
    // The inverse and the characteristic polynomial take seconds; the others' early runs still
    // settle the memory they reuse.
    const bool cheap = command != AlgebraCommand::kInverse && !spaces;
    benchmark::RegisterBenchmark(("BM_Exact100" + suffix).c_str(), BM_Exact100, command)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(cheap ? 10 : 2);
    // The eigen commands' 80-bit paths are measured at 300 x 300 (eigen_bench.cpp).
    if (command != AlgebraCommand::kRank && !spaces)
      benchmark::RegisterBenchmark(("BM_Float1000" + suffix).c_str(), BM_Float1000, command)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond)
          ->Iterations(1);
  }
  benchmark::RegisterBenchmark("BM_Eigenvalues/Certified50", BM_Eigenvalues, 50, true)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond)
      ->Iterations(3);
  benchmark::RegisterBenchmark("BM_Eigenvalues/Float300", BM_Eigenvalues, 300, false)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond)
      ->Iterations(3);
  for (const auto& [name, command, spaces] : commands)
    benchmark::RegisterBenchmark((std::string("BM_Order4/") + name).c_str(), BM_Order4, command)
        ->Unit(benchmark::kMicrosecond);
  return true;
}();

}  // namespace
}  // namespace linearium::bench
