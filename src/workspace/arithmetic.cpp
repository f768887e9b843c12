/*
 * Picks the exception for a non-finite result; NaN is tested first, so 0/0 counts as invalid.
 */
#include "workspace/arithmetic.h"

namespace linearium {

void RaiseArithmeticError(Extended result, bool division_by_zero) {
  if (std::isnan(result)) throw EInvalidOp();
  if (division_by_zero) throw EZeroDivide();
  throw EOverflow();
}

}  // namespace linearium
