#pragma once

#include <QAbstractTableModel>

#include "workspace/cell_grid.h"

// A table model over one of the workspace's cell grids; it owns nothing. A grid's heading row
// (FixedRows) is not a model row: it is shown by the view's horizontal header, which stays in
// place while the rows scroll and cannot be selected.
class CellGridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  CellGridModel(linearium::CellGrid& grid, bool editable, QObject* parent);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  // Re-reads the grid after a command: a new shape resets the model, otherwise the texts are
  // announced as changed so that the current cell and selection stay.
  void Refresh();

 private:
  linearium::CellGrid& grid_;
  bool editable_;
  int shown_rows_;
  int shown_cols_;
  std::uint64_t shown_version_;
};
