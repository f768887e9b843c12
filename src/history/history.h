#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "workspace/cell_grid.h"

namespace linearium {

struct Workspace;

// Undo and redo of the steps that change the workspace. A step is recorded as the texts it
// changed at the cell store (each old text, in the order of the changes) and the small state
// around them (extents, editors, the waiting operation, the status line, the help panel), so
// recording costs what the step changed, never the extents. Undo puts the state before the
// step back, redo the state after it; neither runs a handler.
class History : private CellChangeListener {
 public:
  static constexpr std::size_t kMaxSteps = 100;
  static constexpr std::size_t kMaxBytes = std::size_t{512} << 20;

  explicit History(Workspace& ws);
  ~History();
  History(const History&) = delete;
  History& operator=(const History&) = delete;

  // Around one step. A step that changed nothing is not kept; a new step drops what could
  // have been redone.
  void BeginStep();
  void EndStep();

  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  // False when there is nothing to undo (redo).
  bool Undo();
  bool Redo();

  std::size_t Steps() const { return undo_.size(); }
  // The bytes the history holds: recorded texts and their places.
  std::size_t Bytes() const { return bytes_; }

 private:
  struct Shape {
    int cols, rows, fixed_rows;
    bool operator==(const Shape&) const = default;
  };
  // What a step changes besides cell texts.
  struct Around {
    std::array<Shape, 3> shapes;
    std::string rows_editor, cols_editor, pending, status;
    bool help_visible;
    std::vector<std::string> help_lines;
    bool operator==(const Around&) const = default;
  };
  // The old texts of a step's changes, in order, packed into chunks that are never moved
  // once written: recording a change appends a few bytes and the text, whatever came before.
  class ChangeLog {
   public:
    void Append(std::uint8_t grid, int col, int row, std::string_view text);
    // Calls visit(grid, col, row, text) for each change, the last first.
    template <typename Visit>
    void VisitBackward(Visit visit) const;
    bool Empty() const { return chunks_.empty(); }
    std::size_t Bytes() const { return bytes_; }

   private:
    struct FreeChunk {
      std::size_t mapped_size = 0;  // 0: the chunk came from malloc
      void operator()(char* data) const;
    };
    using ChunkData = std::unique_ptr<char, FreeChunk>;
    struct Chunk {
      ChunkData data;
      std::size_t capacity = 0;
      std::size_t used = 0;
    };
    std::vector<Chunk> chunks_;
    std::size_t bytes_ = 0;
  };
  struct Step {
    ChangeLog changes;
    // Columns a step cleared whole, kept as they were (moved, not copied); the log marks
    // where each was taken.
    std::vector<ColumnSnapshot> columns;
    std::size_t column_bytes = 0;
    // The exact spans of each column whose spans the step changed, as they were before the
    // first change; the log marks where.
    std::vector<ExactSpans> spans;
    // Per grid and column, whether its spans are kept already, and whether it was taken whole:
    // undo puts that column back whole, so nothing the step does to it afterwards needs
    // recording.
    std::array<std::vector<bool>, 3> spans_kept, taken;
    Around before, after;
    std::size_t Bytes() const { return changes.Bytes() + column_bytes; }
  };

  void BeforeCellChange(const CellGrid& grid, int c, int r, std::string_view old_text) override;
  void BeforeExactChange(const CellGrid& grid, int c) override;
  void ColumnTaken(const CellGrid& grid, int c, const ColumnSnapshot& column) override;
  static void KeepColumn(Step& step, std::uint8_t index, int c, ColumnSnapshot column);
  static void KeepSpans(Step& step, std::uint8_t index, int c, ExactSpans spans);
  std::uint8_t IndexOf(const CellGrid& grid) const;
  bool TakenInStep(std::uint8_t index, int c) const;
  // Marks column c; false when it was marked already.
  static bool Mark(std::vector<bool>& marks, int c);
  Around Capture() const;
  void Restore(const Around& around);
  // Puts each change's old text (and exact spans) back, last change first, and returns the
  // step that redoes it.
  Step Replay(Step& step, const Around& after_replay);
  CellGrid& Grid(std::uint8_t index);
  // Replays the last step of from and keeps the step that reverses it on the other side.
  bool Move(std::deque<Step>& from, std::deque<Step>& to);
  void Trim();

  Workspace& ws_;
  bool recording_ = false;
  Step current_;
  std::deque<Step> undo_;
  std::deque<Step> redo_;
  std::size_t bytes_ = 0;
};

}  // namespace linearium
