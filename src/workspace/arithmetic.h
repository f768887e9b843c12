#pragma once

#include <cmath>

#include "workspace/errors.h"
#include "workspace/extended.h"

namespace linearium {

// Checked extended arithmetic: an overflow, a division by zero or an invalid operation raises
// its error at the operation that meets it, before the result is used; underflow and inexact
// results pass silently. With finite operands and rounding to nearest a non-finite result tells
// exactly which condition occurred, so one isfinite test replaces the floating-point flags.
[[noreturn]] void RaiseArithmeticError(Extended result, bool division_by_zero);

inline Extended Checked(Extended result) {
  if (!std::isfinite(result)) RaiseArithmeticError(result, false);
  return result;
}

inline Extended Add(Extended a, Extended b) { return Checked(a + b); }
inline Extended Sub(Extended a, Extended b) { return Checked(a - b); }
inline Extended Mul(Extended a, Extended b) { return Checked(a * b); }
inline Extended Div(Extended a, Extended b) {
  const Extended q = a / b;
  if (!std::isfinite(q)) RaiseArithmeticError(q, b == 0);
  return q;
}

}  // namespace linearium
