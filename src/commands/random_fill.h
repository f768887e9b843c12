#pragma once

namespace linearium {

struct Workspace;

// RND: seeds the generator from the time of day in milliseconds, then writes 100 - 200 u
// (u uniform in [0, 1)) into every data cell, column by column.
void Button13Click(Workspace& ws);

}  // namespace linearium
