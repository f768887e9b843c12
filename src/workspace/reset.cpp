#include "workspace/reset.h"

#include "workspace/cell_values.h"
#include "workspace/workspace.h"

namespace linearium {
namespace {

// False when the editor had to be repaired; the repair has then run the reset nested.
bool EditorValid(SizeEditor& editor) {
  if (editor.Text().empty()) {
    editor.SetText("1");
    return false;
  }
  const int value = EditorValue(editor);
  if (value < 1) {
    editor.SetText("1");
    return false;
  }
  if (value > kMaxGridSize) {
    editor.SetText(std::to_string(kMaxGridSize));
    return false;
  }
  return true;
}

// Both grids are cleared over the data grid's extent, then sized from the editors, each value
// converted afresh, so a bad rows editor leaves the columns already applied.
void FullReset(Workspace& ws) {
  const int cols = ws.StringGrid1.ColCount();
  const int rows = ws.StringGrid1.RowCount();
  ws.StringGrid1.ClearBlock(cols, rows);
  ws.StringGrid2.ClearBlock(cols, rows);
  ws.StringGrid1.SetColCount(EditorValue(ws.SpinEdit2));
  ws.StringGrid1.SetRowCount(EditorValue(ws.SpinEdit1));
  ws.StringGrid2.SetColCount(EditorValue(ws.SpinEdit2));
  ws.StringGrid2.SetRowCount(EditorValue(ws.SpinEdit1));
  ws.ClearStatus();
  ws.PendingOperation.clear();
}

// While a product waits, only the data grid is reshaped, for the second factor.
void PartialReset(Workspace& ws) {
  ws.StringGrid1.ClearBlock(ws.StringGrid1.ColCount(), ws.StringGrid1.RowCount());
  ws.StringGrid1.SetColCount(EditorValue(ws.SpinEdit2));
  ws.StringGrid1.SetRowCount(EditorValue(ws.SpinEdit1));
}

}  // namespace

void FormCreate(Workspace& ws) {
  ws.SpinEdit1.SetText("3");
  ws.SpinEdit2.SetText("3");
  ws.ClearStatus();
  ws.Memo2.lines.clear();
  ws.HideHelp();
}

void Button1Click(Workspace& ws) {
  ws.HideHelp();
  if (!EditorValid(ws.SpinEdit2)) return;
  if (!EditorValid(ws.SpinEdit1)) return;
  if (ws.PendingOperation == "*")
    PartialReset(ws);
  else
    FullReset(ws);
}

void StringGrid2DblClick(Workspace& ws) { FullReset(ws); }

}  // namespace linearium
