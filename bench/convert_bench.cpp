// Conversion throughput over the whole extended range (typical:0) and on values as cells
// hold them (typical:1), beside the C library calls they build
// on: snprintf("%.17Le") for FloatToStr, strtold for StrToFloat.
#include <locale.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "bench_support.h"

namespace linearium::bench {
namespace {

constexpr std::size_t kCount = 20000;

// The time of one conversion, as the counter ns_per_call.
void ReportPerCall(benchmark::State& state) {
  state.counters["ns_per_call"] =
      benchmark::Counter(static_cast<double>(kCount) * state.iterations(),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Finite values with exponents spread over the whole extended range.
std::vector<Extended> RangeValues() {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> mantissa(0.5, 1);
  std::uniform_int_distribution<int> exponent(-16381, 16383);
  std::vector<Extended> values(kCount);
  for (Extended& v : values)
    v = std::ldexp(static_cast<Extended>(mantissa(random)) + std::ldexp(1.0L * random(), -80),
                   exponent(random)) *
        (random() % 2 ? 1 : -1);
  return values;
}

// Values as cells hold them: a few digits to fifteen, magnitudes around 1E-3 to 1E6.
std::vector<Extended> TypicalValues() {
  std::mt19937_64 random(8);
  std::vector<Extended> values(kCount);
  for (Extended& v : values)
    v = static_cast<Extended>(static_cast<std::int64_t>(random() % 2000000000) - 1000000000) /
        static_cast<Extended>(1 + random() % 100000);
  return values;
}

std::vector<Extended> Values(bool typical) { return typical ? TypicalValues() : RangeValues(); }

void BM_FloatToStr(benchmark::State& state) {
  const auto values = Values(state.range(0));
  for (auto _ : state)
    for (Extended v : values) benchmark::DoNotOptimize(FloatToStr(v));
  ReportPerCall(state);
}
BENCHMARK(BM_FloatToStr)->Unit(benchmark::kMillisecond)->ArgName("typical")->Arg(0)->Arg(1);

void BM_SnprintfFloor(benchmark::State& state) {
  const auto values = Values(state.range(0));
  char buffer[64];
  for (auto _ : state)
    for (Extended v : values) {
      std::snprintf(buffer, sizeof buffer, "%.17Le", v);
      benchmark::DoNotOptimize(buffer);
    }
  ReportPerCall(state);
}
BENCHMARK(BM_SnprintfFloor)->Unit(benchmark::kMillisecond)->ArgName("typical")->Arg(0)->Arg(1);

std::vector<std::string> Texts(bool typical) {
  std::vector<std::string> texts;
  for (Extended v : Values(typical)) texts.push_back(FloatToStr(v));
  return texts;
}

void BM_StrToFloat(benchmark::State& state) {
  const auto texts = Texts(state.range(0));
  for (auto _ : state)
    for (const std::string& t : texts) benchmark::DoNotOptimize(StrToFloat(t));
  ReportPerCall(state);
}
BENCHMARK(BM_StrToFloat)->Unit(benchmark::kMillisecond)->ArgName("typical")->Arg(0)->Arg(1);

void BM_StrtoldFloor(benchmark::State& state) {
  const auto texts = Texts(state.range(0));
  const locale_t c_locale = newlocale(LC_ALL_MASK, "C", locale_t{});
  for (auto _ : state)
    for (const std::string& t : texts)
      benchmark::DoNotOptimize(strtold_l(t.c_str(), nullptr, c_locale));
  state.counters["ns_per_call"] =
      benchmark::Counter(static_cast<double>(kCount) * state.iterations(),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  freelocale(c_locale);
}
BENCHMARK(BM_StrtoldFloor)->Unit(benchmark::kMillisecond)->ArgName("typical")->Arg(0)->Arg(1);

}  // namespace
}  // namespace linearium::bench
