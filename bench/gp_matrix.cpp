// Prints the data matrix the exact benchmarks type (n x n, texts from the seed given) as PARI/GP
// code, each text's exact value as a fraction: "M = [a, b; c, d];". bench/inverse_gp.sh times
// GP's inverse of it beside ours.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench_support.h"
#include "exact/exact.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: gp_matrix N SEED\n");
    return 2;
  }
  const int n = std::atoi(argv[1]);
  const auto texts = linearium::bench::RandomTexts(static_cast<std::size_t>(n) * n,
                                                   static_cast<unsigned>(std::atoi(argv[2])));
  std::string out = "M = [";
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) {
      // Filled column by column, as the benchmarks fill the grid.
      const linearium::Exact exact =
          linearium::ExactOfText(texts[static_cast<std::size_t>(c) * n + r]);
      if (!exact.Known()) return 1;
      out += exact.value.get_str() + (c + 1 < n ? ", " : r + 1 < n ? "; " : "];\n");
    }
  std::fputs(out.c_str(), stdout);
}
