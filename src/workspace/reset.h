#pragma once

namespace linearium {

struct Workspace;

// Start-up: both editors to "3" (each change runs the reset), status line and help cleared,
// help hidden.
void FormCreate(Workspace& ws);

// The reset (button "СБРОС" and every change of a size editor). Repairs an editor that is
// empty, below 1 or above kMaxGridSize by setting its text, which runs the reset again nested,
// and ends; otherwise clears and resizes both grids (only the data grid while a product waits
// for its second factor). An editor text that is no integer raises EConvertError with nothing
// changed but the hidden help.
void Button1Click(Workspace& ws);

// Double-click on the result grid: clears and resizes both grids whatever is pending, without
// repairing the editors.
void StringGrid2DblClick(Workspace& ws);

}  // namespace linearium
