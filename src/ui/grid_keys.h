#pragma once

#include <functional>

class CellGridModel;
class QKeyEvent;
class QTableView;

// The clipboard keys of a grid view: Ctrl+C copies the selected block's texts, Ctrl+Shift+C
// its exact values, and, where the grid takes pastes, Ctrl+V writes the clipboard's block from
// the current cell, run as one step by paste_step. True when the key was one of these.
using PasteStep = std::function<void(const std::function<void()>& paste)>;
bool GridClipboardKey(QTableView* view, CellGridModel& model, QKeyEvent* event,
                      const PasteStep& paste_step);
