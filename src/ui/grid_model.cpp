/*
 * Maps model indexes onto a grid whose fixed rows and columns lie outside the model, and tells the
 * views when that grid changes. Texts and exact values are read from the grid at each request, but
 * the row and column counts come from the shown_ fields. Refresh brings those fields up to date
 * after the grid has changed, so it must run before views can rely on the new shape. setData
 * writes through the edit runner, if one is set, and announces the changed cells itself.
 */
#include "ui/grid_model.h"

#include <QCoreApplication>

#include "commands/clipboard.h"
#include "exact/exact_source.h"
#include "exact/typed_input.h"
#include "ui/elision.h"

namespace {

QString Text(std::string_view cell) {
  return QString::fromUtf8(cell.data(), static_cast<qsizetype>(cell.size()));
}

}  // namespace

QString DisplayText(std::string_view cell) { return elision::Ends(cell); }

// The shape and version are taken from the grid as it is now, so the first Refresh does nothing
// unless the grid has changed since.
CellGridModel::CellGridModel(linearium::CellGrid& grid, bool editable, QObject* parent)
    : QAbstractTableModel(parent),
      grid_(grid),
      editable_(editable),
      shown_rows_(grid.RowCount() - grid.FixedRows()),
      shown_cols_(grid.ColCount() - grid.FixedCols()),
      shown_fixed_rows_(grid.FixedRows()),
      shown_version_(grid.Version()) {}

int CellGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : shown_rows_;
}

int CellGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : shown_cols_;
}

// Cell texts pass to the editor whole under EditRole, and shortened under DisplayRole. A model
// column is offset by the grid's fixed columns, a model row by the heading rows last announced.
QVariant CellGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int c = index.column() + grid_.FixedCols(), r = GridRow(index.row());
  switch (role) {
    case Qt::EditRole:
      return Text(grid_.Cells(c, r));
    case Qt::DisplayRole:
      return Shown(c, r);
    case kExactTipRole:
      return ExactTip(c, r);
    default:
      return {};
  }
}

// Headings are read from grid row 0, and only while a heading row is announced; vertical headers
// get nothing.
QVariant CellGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || shown_fixed_rows_ == 0) return {};
  const int c = section + grid_.FixedCols();
  if (role == Qt::ToolTipRole) {
    const QString tip = ExactTip(c, 0);
    return tip.isEmpty() ? QVariant() : QVariant(tip);
  }
  return role == Qt::DisplayRole ? QVariant(Shown(c, 0)) : QVariant();
}

// Falls back to the cell's text when its exact value is not known, so a grid showing exact values
// can mix both.
QString CellGridModel::Shown(int c, int r) const {
  const std::string_view cell = grid_.Cells(c, r);
  if (show_exact_ && !cell.empty()) {
    const linearium::Exact exact = linearium::CellExact(grid_, c, r);
    if (exact.Known()) return DisplayText(linearium::ExactText(exact.value));
  }
  return DisplayText(cell);
}

QString CellGridModel::ExactTip(int c, int r) const {
  const std::string_view cell = grid_.Cells(c, r);
  // A text typed into the data grid is its own exact value: nothing to add.
  if (cell.empty() || (editable_ && !linearium::HasResultExact(grid_, c, r))) return {};
  const linearium::Exact exact = linearium::CellExact(grid_, c, r);
  // Tested before Known(), so that a value too large gets its message rather than an empty tip.
  if (exact.state == linearium::Exact::State::kTooLarge)
    return QCoreApplication::translate("CellGridModel", "точное значение слишком велико");
  if (!exact.Known()) return {};
  // Shown as a fraction, the cell tells its text instead.
  if (show_exact_) return DisplayText(cell);
  return QStringLiteral("= ") + DisplayText(linearium::ExactText(exact.value));
}

void CellGridModel::SetShowExact(bool show) {
  if (show == show_exact_) return;
  show_exact_ = show;
  ShowAgain();
}

void CellGridModel::ShowAgain() {
  // An empty model has no last cell to name, so the signal is skipped.
  if (shown_rows_ > 0 && shown_cols_ > 0)
    emit dataChanged(index(0, 0), index(shown_rows_ - 1, shown_cols_ - 1), {Qt::DisplayRole});
  if (shown_fixed_rows_ > 0) emit HeadingChanged();
}

Qt::ItemFlags CellGridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (editable_) flags |= Qt::ItemIsEditable;
  return flags;
}

bool CellGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!editable_ || !index.isValid() || role != Qt::EditRole) return false;
  const std::string text = value.toString().toStdString();
  const int c = index.column() + grid_.FixedCols(), r = GridRow(index.row());
  // An editor can be given a block by other ways than Ctrl+V (its context menu, the X
  // selection): its tabs and line breaks then lay it out as cells from this one, clipped to
  // the extent, as a paste would; no cell text holds a tab or a line break.
  const bool block = text.find_first_of("\t\r\n") != std::string::npos;
  // Holds text by reference, so an edit runner must call it before setData returns, not keep it
  // for later. The signals below also count on the grid being written by then.
  const auto edit = [this, c, r, &text, block] {
    if (block)
      linearium::PasteBlock(grid_, c, r, text);
    else
      linearium::TypeCell(grid_, c, r, text);
  };
  if (run_edit_)
    run_edit_(edit);
  else
    edit();
  // A block can change cells to the right of this one and below it, so the whole model is
  // announced.
  if (block)
    emit dataChanged(this->index(0, 0), this->index(rowCount() - 1, columnCount() - 1));
  else
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
  return true;
}

// Rows are added or removed at the end, wherever the grid really changed: going from 3 to 5
// announces rows 3 and 4 as new, going back announces the same two as removed. shown_rows_ must
// change between the begin and end calls, since views may ask for the count in either. Refresh
// then announces the remaining texts as changed.
void CellGridModel::AnnounceRows(int rows) {
  if (rows > shown_rows_) {
    beginInsertRows({}, shown_rows_, rows - 1);
    shown_rows_ = rows;
    endInsertRows();
  } else if (rows < shown_rows_) {
    beginRemoveRows({}, rows, shown_rows_ - 1);
    shown_rows_ = rows;
    endRemoveRows();
  }
}

void CellGridModel::AnnounceColumns(int cols) {
  if (cols > shown_cols_) {
    beginInsertColumns({}, shown_cols_, cols - 1);
    shown_cols_ = cols;
    endInsertColumns();
  } else if (cols < shown_cols_) {
    beginRemoveColumns({}, cols, shown_cols_ - 1);
    shown_cols_ = cols;
    endRemoveColumns();
  }
}

void CellGridModel::Refresh() {
  // Most events (pointer moves, hints, the help) change no grid: nothing to show again.
  if (grid_.Version() == shown_version_) return;
  // Stored before any signal goes out, so a Refresh called again from a slot returns at once while
  // the grid stays the same.
  shown_version_ = grid_.Version();
  // The model's counts leave out the fixed part: 5 grid rows with 1 heading row make 4 model rows.
  const int rows = grid_.RowCount() - grid_.FixedRows();
  const int cols = grid_.ColCount() - grid_.FixedCols();
  if (grid_.FixedRows() != shown_fixed_rows_) {
    // The heading row became a model row: every row moved down by one.
    beginResetModel();
    shown_fixed_rows_ = grid_.FixedRows();
    shown_rows_ = rows;
    shown_cols_ = cols;
    endResetModel();
    return;
  }
  AnnounceRows(rows);
  AnnounceColumns(cols);
  if (shown_rows_ > 0 && shown_cols_ > 0)
    emit dataChanged(index(0, 0), index(shown_rows_ - 1, shown_cols_ - 1),
                     {Qt::DisplayRole, Qt::EditRole});
  if (shown_fixed_rows_ > 0) emit HeadingChanged();
}
