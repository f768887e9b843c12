/*
 * Moves or copies texts between the workspace's grids, with the extent read from one of the two
 * grids involved and the help hidden first.
 */
#include "commands/memory.h"

#include "workspace/convert.h"
#include "workspace/workspace.h"

namespace linearium {
namespace {

constexpr int kMemorySize = 100;

}  // namespace

void Button12Click(Workspace& ws) {
  ws.HideHelp();
  if (ws.BusyGuard()) return;
  MoveCells(ws.StringGrid2, ws.StringGrid1, ws.StringGrid2.ColCount(), ws.StringGrid2.RowCount());
}

void Button14Click(Workspace& ws) {
  ws.HideHelp();
  const CellGrid& data = ws.StringGrid1;
  // Exactly 100 columns by 100 rows still fits; 101 either way leaves the memory grid untouched.
  if (data.ColCount() > kMemorySize || data.RowCount() > kMemorySize) return;
  CopyCells(data, ws.StringGrid3, data.ColCount(), data.RowCount());
}

void Button8Click(Workspace& ws) {
  ws.HideHelp();
  CellGrid& data = ws.StringGrid1;
  CopyCells(ws.StringGrid3, data, data.ColCount(), data.RowCount());
}

}  // namespace linearium
