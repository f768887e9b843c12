#include "ui/grid_keys.h"

#include <QApplication>
#include <QClipboard>
#include <QItemSelection>
#include <QKeyEvent>
#include <QMimeData>
#include <QTableView>
#include <algorithm>
#include <climits>
#include <string>

#include "commands/clipboard.h"
#include "files/grid_files.h"
#include "ui/grid_model.h"

namespace {

// The block the selection covers, from its ranges: a whole 1000 x 1000 grid selected is one
// range, where its indexes would be a million.
bool SelectedBlock(const QTableView* view, int& left, int& top, int& right, int& bottom) {
  const QItemSelection selection = view->selectionModel()->selection();
  if (selection.isEmpty()) return false;
  left = top = INT_MAX;
  right = bottom = INT_MIN;
  for (const QItemSelectionRange& range : selection) {
    left = std::min(left, range.left());
    top = std::min(top, range.top());
    right = std::max(right, range.right());
    bottom = std::max(bottom, range.bottom());
  }
  return true;
}

}  // namespace

void CopySelected(const QTableView* view, const CellGridModel& model, CopyKind kind) {
  // What the grid shows is what a plain copy takes: fractions while it shows exact values.
  if (kind == CopyKind::kTexts && model.ShowsExact()) kind = CopyKind::kExact;
  int left, top, right, bottom;
  if (!SelectedBlock(view, left, top, right, bottom)) return;
  const linearium::CellGrid& grid = model.Grid();
  const int first = model.GridRow(top), last = model.GridRow(bottom);
  const std::string text = kind == CopyKind::kTexts
                               ? linearium::CopySelection(grid, left, first, right, last)
                           : kind == CopyKind::kExact
                               ? linearium::CopySelectionExact(grid, left, first, right, last)
                               : linearium::files::SelectionAsLatex(grid, left, first, right, last);
  // The text goes to the clipboard as the UTF-8 it is: a reader asking for text decodes it
  // then, where converting it here would double a whole grid's megabytes at every copy.
  auto* data = new QMimeData;
  data->setData(QStringLiteral("text/plain"),
                QByteArray(text.data(), static_cast<qsizetype>(text.size())));
  QApplication::clipboard()->setMimeData(data);
}

void PasteAtCurrent(const QTableView* view, CellGridModel& model, const PasteStep& paste_step) {
  const QModelIndex current = view->currentIndex();
  const int col = std::max(current.column(), 0);
  const int row = model.GridRow(std::max(current.row(), 0));
  const std::string text = QApplication::clipboard()->text().toStdString();
  paste_step(col, row, text);
}

bool GridClipboardKey(QTableView* view, CellGridModel& model, QKeyEvent* event,
                      const PasteStep& paste_step) {
  const bool copy_exact =
      event->key() == Qt::Key_C && event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
  if (event->matches(QKeySequence::Copy) || copy_exact) {
    CopySelected(view, model, copy_exact ? CopyKind::kExact : CopyKind::kTexts);
    return true;
  }
  if (event->matches(QKeySequence::Paste) && paste_step) {
    PasteAtCurrent(view, model, paste_step);
    return true;
  }
  return false;
}
