#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "linearium.h"

namespace linearium::testing {

using Rows = std::vector<std::vector<std::string>>;

// Writes a matrix given row by row, top to bottom, into a grid, and sets its extent to fit.
inline void SetMatrix(CellGrid& grid, const Rows& rows) {
  grid.SetRowCount(static_cast<int>(rows.size()));
  grid.SetColCount(static_cast<int>(rows.at(0).size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r)
    for (int c = 0; c < static_cast<int>(rows[r].size()); ++c) grid.SetCells(c, r, rows[r][c]);
}

// The grid's texts over its extent, row by row.
inline Rows Matrix(const CellGrid& grid) {
  Rows rows(grid.RowCount(), std::vector<std::string>(grid.ColCount()));
  for (int r = 0; r < grid.RowCount(); ++r)
    for (int c = 0; c < grid.ColCount(); ++c) rows[r][c] = grid.Cells(c, r);
  return rows;
}

// Sets the size editors to a matrix's shape (their reset runs) and writes the matrix, row by
// row, into the data grid.
inline void SetData(Workspace& ws, const Rows& rows) {
  ws.SpinEdit1.SetText(std::to_string(rows.size()));
  ws.SpinEdit2.SetText(std::to_string(rows.at(0).size()));
  SetMatrix(ws.StringGrid1, rows);
}

// A workspace at its start-up state with its beeps counted; each beep also records what the
// status line held at that moment (it must already be clear).
struct StartedWorkspace : ::testing::Test {
  Workspace ws;
  int beeps = 0;
  std::vector<std::string> status_at_beep;

  StartedWorkspace() {
    ws.beep = [this] {
      ++beeps;
      status_at_beep.push_back(ws.Memo1.text);
    };
    FormCreate(ws);
  }
  void SetUp() override { SetDecimalSeparator('.'); }
};

// Runs a statement that must throw E (or a class derived from it) with exactly this message;
// the one helper for expected errors, like EXPECT_THROW with the message checked.
template <typename E, typename F>
void ExpectThrowMessage(F&& statement, const std::string& message) {
  try {
    statement();
    ADD_FAILURE() << "expected an exception with message: " << message;
  } catch (const E& e) {
    EXPECT_EQ(e.Message(), message);
  }
}

}  // namespace linearium::testing
