// The 80-bit commands of any order at 1000 x 1000 (a system 999 x 1000) beside Eigen's
// long-double factorisations of the same values, timed in the same process and run: the
// solve of [A | b] beside PartialPivLU's, the reduced form (which must find the rank) beside
// FullPivLU's, the determinant and the inverse beside PartialPivLU's. ratio = ours / Eigen's.
#include <Eigen/Dense>

#include "bench_support.h"

namespace linearium::bench {
namespace {

using EigenMatrix = Eigen::Matrix<long double, Eigen::Dynamic, Eigen::Dynamic>;

void BM_AgainstEigen(benchmark::State& state, AlgebraCommand command) {
  // The largest system the grid holds is 999 equations in 999 unknowns ([A | b] 999 x 1000).
  const int n = command == AlgebraCommand::kSolve ? 999 : 1000;
  Workspace ws;
  FormCreate(ws);
  ws.SpinEdit1.SetText(std::to_string(n));
  ws.SpinEdit2.SetText(std::to_string(DataCols(command, n)));
  Button13Click(ws);  // RND
  const AlgebraInput input = ReadAlgebraInput(ws, command);
  EigenMatrix a(n, n);
  Eigen::Matrix<long double, Eigen::Dynamic, 1> b(n);
  for (int r = 0; r < n; ++r) {
    for (int c = 0; c < n; ++c)
      a(r, c) = input.values[static_cast<std::size_t>(r) * input.cols + c];
    if (command == AlgebraCommand::kSolve)
      b(r) = input.values[static_cast<std::size_t>(r) * input.cols + n];
  }
  double ours = 0, theirs = 0;
  for (auto _ : state) {
    ours = Seconds([&] { RunAlgebraCommand(ws, command); });
    state.SetIterationTime(ours);
  }
  theirs = Seconds([&] {
    switch (command) {
      case AlgebraCommand::kSolve:
        benchmark::DoNotOptimize(Eigen::PartialPivLU<EigenMatrix>(a).solve(b).eval());
        break;
      case AlgebraCommand::kReducedForm: {
        const Eigen::FullPivLU<EigenMatrix> lu(a);
        benchmark::DoNotOptimize(lu.rank());
        benchmark::DoNotOptimize(lu.matrixLU().data());
        break;
      }
      case AlgebraCommand::kDeterminant:
        benchmark::DoNotOptimize(Eigen::PartialPivLU<EigenMatrix>(a).determinant());
        break;
      default:
        benchmark::DoNotOptimize(Eigen::PartialPivLU<EigenMatrix>(a).inverse().eval());
        break;
    }
  });
  state.counters["ours_ms"] = ours * 1e3;
  state.counters["eigen_ms"] = theirs * 1e3;
  state.counters["ratio"] = ours / theirs;
  state.counters["float_path"] = ws.Memo1.text.find("(80-") != std::string::npos;
}

const bool kRegistered = [] {
  const std::pair<const char*, AlgebraCommand> commands[] = {
      {"Solve", AlgebraCommand::kSolve},
      {"ReducedForm", AlgebraCommand::kReducedForm},
      {"Determinant", AlgebraCommand::kDeterminant},
      {"Inverse", AlgebraCommand::kInverse}};
  for (const auto& [name, command] : commands)
    benchmark::RegisterBenchmark((std::string("BM_AgainstEigen/") + name).c_str(), BM_AgainstEigen,
                                 command)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  return true;
}();

}  // namespace
}  // namespace linearium::bench

BENCHMARK_MAIN();
