#pragma once

#include <QAbstractTableModel>
#include <cstdint>
#include <functional>

#include "workspace/cell_grid.h"

// A table model over one of the workspace's cell grids; it owns nothing. A grid's heading row
// (FixedRows) is not a model row: it is shown by the view's horizontal header, which stays in
// place while the rows scroll and cannot be selected.
//
// The model reports the shape it last announced, not the grid's: commands change the grid
// behind its back, and Refresh announces the new shape through beginInsert/beginRemove (or a
// reset when the heading row goes) before the views see it.
// What a view is given to draw of a cell text: its two ends when it is long (elision::Ends),
// so that no view converts, measures or lays out megabytes. Editing and copying take the
// whole text from the grid.
QString DisplayText(std::string_view cell);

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

  // Runs a committed cell edit; the window makes it an undoable step. By default the edit is
  // written at once.
  using EditRunner = std::function<void(const std::function<void()>& edit)>;
  void SetEditRunner(EditRunner runner) { run_edit_ = std::move(runner); }

  // What a cell's tooltip adds about its exact value: "= 1/7" for a command result (every
  // number in a grid that is not edited), "точное значение слишком велико", or "" for
  // nothing. While exact values are shown it is the cell's text instead.
  static constexpr int kExactTipRole = Qt::UserRole + 1;
  // Shows each cell's exact value in place of its text where it has one (the texts, which
  // commands read, stay as they are), or the texts again.
  void SetShowExact(bool show);
  bool ShowsExact() const { return show_exact_; }
  // Shows every cell again, its texts unchanged: a typed text's exact value depends on the
  // decimal separator.
  void ShowAgain();

  linearium::CellGrid& Grid() const { return grid_; }
  // The grid row a model row shows: the one model rows start below a heading row, if any.
  int GridRow(int model_row) const { return model_row + shown_fixed_rows_; }
  // The index of a grid cell, as the model last announced its shape; invalid for a cell of
  // the heading row (which is no model row) or one outside the model.
  QModelIndex IndexOfCell(int c, int grid_row) const {
    return index(grid_row - shown_fixed_rows_, c - grid_.FixedCols());
  }

  // Re-reads the grid after a command: announces a new shape, then the texts as changed, so
  // that the current cell and the selection stay where they can.
  void Refresh();

 signals:
  // The heading row's texts changed, its sections did not. The model does not emit
  // headerDataChanged for that: every view on the model answers it with a full relayout of its
  // grid, which repaints the frame and the scroll bars as well.
  void HeadingChanged();

 private:
  QString Shown(int c, int r) const;
  QString ExactTip(int c, int r) const;
  void AnnounceRows(int rows);
  void AnnounceColumns(int cols);

  linearium::CellGrid& grid_;
  bool editable_;
  bool show_exact_ = false;
  EditRunner run_edit_;
  int shown_rows_;
  int shown_cols_;
  int shown_fixed_rows_;
  std::uint64_t shown_version_;
};
