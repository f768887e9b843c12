#include "commands/random_fill.h"

#include <cstdint>

#include "workspace/arithmetic.h"
#include "workspace/convert.h"
#include "workspace/workspace.h"

namespace linearium {
namespace {

// A small, fast generator (splitmix64); the same seed always gives the same sequence.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  // Uniform in [0, 1), with all 64 bits of the extended significand.
  Extended Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<Extended>(z) * 0x1p-64L;
  }

 private:
  std::uint64_t state_;
};

}  // namespace

void Button13Click(Workspace& ws) {
  ws.HideHelp();
  Random random(static_cast<std::uint64_t>(ws.time_of_day_ms()));
  CellGrid& data = ws.StringGrid1;
  for (int c = 0; c < data.ColCount(); ++c)
    for (int r = 0; r < data.RowCount(); ++r)
      data.SetCells(c, r, FormatFloat(Sub(100.0L, Mul(200.0L, random.Next()))).View());
}

}  // namespace linearium
