// "Ход решения" on the largest matrix the window derives: the row operations of a reduced
// form and of an inverse of order 20 of 15-digit texts, built on the window's thread.
#include "bench_support.h"
#include "derivation/derivation.h"
#include "exact/exact.h"

namespace linearium::bench {
namespace {

void BM_DerivationOrder20(benchmark::State& state, derivation::Purpose purpose) {
  const std::vector<std::string> texts = RandomTexts(400, 3);
  derivation::Matrix a(20, std::vector<mpq_class>(20));
  for (std::size_t i = 0; i < texts.size(); ++i)
    a[i / 20][i % 20] = ExactOfText(texts[i], DecimalSeparator()).value;
  for (auto _ : state) benchmark::DoNotOptimize(derivation::RowReduction(a, purpose));
}
BENCHMARK_CAPTURE(BM_DerivationOrder20, ReducedForm, derivation::Purpose::kReducedForm)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DerivationOrder20, Inverse, derivation::Purpose::kInverse)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace linearium::bench
