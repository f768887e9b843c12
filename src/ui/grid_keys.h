#pragma once

#include <functional>

class CellGridModel;
class QKeyEvent;
class QTableView;

// The clipboard keys of a grid view: Ctrl+C copies the selected block's texts, Ctrl+Shift+C
// its exact values, and, where the grid takes pastes, Ctrl+V writes the clipboard's block from
// the current cell, run as one step by paste_step. True when the key was one of these.
using PasteStep = std::function<void(const std::function<void()>& paste)>;

// What a copy puts on the clipboard of the selected block: its texts, its exact values (texts
// where there are none), or those as a LaTeX bmatrix.
enum class CopyKind { kTexts, kExact, kLatex };
void CopySelected(const QTableView* view, const CellGridModel& model, CopyKind kind);
// The clipboard's block written from the current cell, as one step of paste_step.
void PasteAtCurrent(const QTableView* view, CellGridModel& model, const PasteStep& paste_step);
bool GridClipboardKey(QTableView* view, CellGridModel& model, QKeyEvent* event,
                      const PasteStep& paste_step);
