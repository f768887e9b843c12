#pragma once

namespace linearium {

struct Workspace;

// Writes "0" into every empty data cell within the extent, column by column, and shows the
// blank-filling message at the first one unless the status line already holds exactly it.
void FillBlanksWithZeros(Workspace& ws);

}  // namespace linearium
