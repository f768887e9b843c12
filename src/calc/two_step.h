#pragma once

namespace linearium {

struct Workspace;

// The two-step operations. The first press fills blanks, stores the single state ("+", "-",
// "*", "x"), prompts and moves the data matrix into the result grid; the second press of the
// same button stores the doubled state, shows "Выполнено" and computes into the result grid.
// A press while another operation is pending refuses with "НЕ ШАЛИ!". After any press the
// register is empty or holds a single state.
void Button6Click(Workspace& ws);  // sum
void Button7Click(Workspace& ws);  // difference, first operand minus second
void Button5Click(Workspace& ws);  // matrix product, factors of at most 100 x 100
void Button9Click(Workspace& ws);  // multiplication by the number in data cell (0, 0)

// The engines: on their single state they move the first operand, on their doubled state they
// empty the register and compute.
void SumStep(Workspace& ws);
void DifferenceStep(Workspace& ws);
void ProductStep(Workspace& ws);
void ScaleStep(Workspace& ws);

// The largest row and column count of a factor of the matrix product.
inline constexpr int kMaxProductSize = 100;

}  // namespace linearium
