#pragma once

namespace linearium {

struct Workspace;

// The product's computation: the first factor in the result grid (m rows, n columns) times the
// second in the data grid (n rows, p columns). The whole product is computed before anything
// is written; then the result grid takes p columns, the data grid m rows, the product is
// written and the data grid cleared over the new extent. A bad text or an overflow ends it
// with nothing written and no extent changed, raising exactly the error the term-by-term
// reading (row i, column j, k ascending; first factor's cell, then second's, multiply, add)
// would meet first.
void MultiplyIntoResult(Workspace& ws);

}  // namespace linearium
