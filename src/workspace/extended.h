#pragma once

#include <limits>

namespace linearium {

// Every value the calculator reads, computes or writes is an x87 80-bit extended value.
using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64,
              "the calculator needs the 80-bit extended format (64-bit significand)");

}  // namespace linearium
