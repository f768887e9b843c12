#pragma once

#include <functional>
#include <string>

class CellGridModel;
class QKeyEvent;
class QTableView;

// The clipboard keys of a grid view: Ctrl+C copies the selected block's texts, Ctrl+Shift+C
// its exact values, and, where the grid takes pastes, Ctrl+V writes the clipboard's block from
// the current cell (the grid's own column and row), pasted by paste_step. True when the key
// was one of these.
using PasteStep = std::function<void(int col, int row, const std::string& text)>;

// What a copy puts on the clipboard of the selected block: its texts, its exact values (texts
// where there are none), or those as a LaTeX bmatrix.
enum class CopyKind { kTexts, kExact, kLatex };
void CopySelected(const QTableView* view, const CellGridModel& model, CopyKind kind);
// The clipboard's block handed to paste_step with the current cell.
void PasteAtCurrent(const QTableView* view, CellGridModel& model, const PasteStep& paste_step);
bool GridClipboardKey(QTableView* view, CellGridModel& model, QKeyEvent* event,
                      const PasteStep& paste_step);
