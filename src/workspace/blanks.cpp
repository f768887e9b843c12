/*
 * Replaces empty texts within the grid's extent with zeros; texts stored beyond the extent stay
 * untouched.
 */
#include "workspace/blanks.h"

#include "workspace/said.h"
#include "workspace/workspace.h"

namespace linearium {

void FillBlanksWithZeros(Workspace& ws) {
  CellGrid& data = ws.StringGrid1;
  const int cols = data.ColCount();
  const int rows = data.RowCount();
  for (int c = 0; c < cols; ++c) {
    for (int r = 0; r < rows; ++r) {
      // A cell holding only spaces is not empty and keeps its text.
      if (!data.Cells(c, r).empty()) continue;
      if (const std::string filled = Say(said::kBlanksFilled); ws.Memo1.text != filled)
        ws.ShowStatus(filled);
      data.SetCells(c, r, "0");
    }
  }
}

}  // namespace linearium
