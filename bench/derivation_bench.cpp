// "Ход решения" of the row reductions: the row operations of a reduced form and of an inverse
// of 15-digit texts, and the determinant's elimination, by order. The window builds them on a
// thread of their own; these are the exact arithmetic alone.
#include "bench_support.h"
#include "derivation/derivation.h"
#include "exact/exact.h"

namespace linearium::bench {
namespace {

derivation::Matrix RandomExact(int n) {
  const std::vector<std::string> texts = RandomTexts(n * n, 3);
  derivation::Matrix a(n, std::vector<mpq_class>(n));
  for (std::size_t i = 0; i < texts.size(); ++i)
    a[i / n][i % n] = ExactOfText(texts[i], DecimalSeparator()).value;
  return a;
}

void BM_Derivation(benchmark::State& state, derivation::Purpose purpose) {
  const derivation::Matrix a = RandomExact(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(derivation::RowReduction(a, purpose));
}
BENCHMARK_CAPTURE(BM_Derivation, ReducedForm, derivation::Purpose::kReducedForm)
    ->Arg(20)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Derivation, Inverse, derivation::Purpose::kInverse)
    ->Arg(20)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Derivation, Determinant, derivation::Purpose::kDeterminant)
    ->Arg(20)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace linearium::bench
