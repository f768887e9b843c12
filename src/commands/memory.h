#pragma once

namespace linearium {

struct Workspace;

// Transfer "<-----": the result grid's texts over its extent move into the data grid (into
// cells outside the data grid's extent too) and the result cells are cleared. Busy-guarded.
void Button12Click(Workspace& ws);

// STO: copies the data grid over its extent into the memory grid; silently nothing when the
// data grid has more than 100 columns or rows.
void Button14Click(Workspace& ws);

// RCL: copies the memory grid into the data grid over the data grid's extent.
void Button8Click(Workspace& ws);

}  // namespace linearium
