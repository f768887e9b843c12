#include "ui/grid_model.h"

CellGridModel::CellGridModel(linearium::CellGrid& grid, bool editable, QObject* parent)
    : QAbstractTableModel(parent),
      grid_(grid),
      editable_(editable),
      shown_rows_(rowCount()),
      shown_cols_(columnCount()),
      shown_version_(grid.Version()) {}

int CellGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : grid_.RowCount() - grid_.FixedRows();
}

int CellGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : grid_.ColCount() - grid_.FixedCols();
}

QVariant CellGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
  return QString::fromStdString(
      grid_.Cells(index.column() + grid_.FixedCols(), index.row() + grid_.FixedRows()));
}

QVariant CellGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal || grid_.FixedRows() == 0) return {};
  return QString::fromStdString(grid_.Cells(section + grid_.FixedCols(), 0));
}

Qt::ItemFlags CellGridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (editable_) flags |= Qt::ItemIsEditable;
  return flags;
}

bool CellGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!editable_ || !index.isValid() || role != Qt::EditRole) return false;
  grid_.SetCells(index.column() + grid_.FixedCols(), index.row() + grid_.FixedRows(),
                 value.toString().toStdString());
  emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
  return true;
}

void CellGridModel::Refresh() {
  // Most events (pointer moves, hints, the help) change no grid: nothing to show again.
  if (grid_.Version() == shown_version_) return;
  shown_version_ = grid_.Version();
  if (rowCount() != shown_rows_ || columnCount() != shown_cols_) {
    beginResetModel();
    shown_rows_ = rowCount();
    shown_cols_ = columnCount();
    endResetModel();
    return;
  }
  emit dataChanged(index(0, 0), index(shown_rows_ - 1, shown_cols_ - 1),
                   {Qt::DisplayRole, Qt::EditRole});
  emit headerDataChanged(Qt::Horizontal, 0, shown_cols_ - 1);
}
