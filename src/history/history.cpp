#include "history/history.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include "workspace/workspace.h"

namespace linearium {
namespace {

// A record: grid (1 byte), column, row and text size (4 bytes each), the text, and the
// record's start within its chunk (4 bytes), read first when walking backwards.
constexpr std::size_t kHeader = 1 + 4 + 4 + 4;
constexpr std::size_t kFooter = 4;
// A step's first chunk is 64 KB, so that a small step holds little; each next one is four
// times larger, up to 8 MB. From 2 MB on they are huge pages, which spares a large step the
// page faults of touching megabytes page by page; below, a middling step (a product's 10,000
// texts) only touches the pages it fills, rather than clearing a whole huge page.
constexpr std::size_t kFirstChunk = std::size_t{64} << 10;
constexpr std::size_t kLargestChunk = std::size_t{8} << 20;
constexpr std::size_t kHugePage = std::size_t{2} << 20;

// Large chunks are mapped on their own, 2 MB aligned, and asked to be huge pages: the heap's
// reused pages would be touched one by one. Returns the chunk and its mapped size (0: from
// malloc).
std::pair<char*, std::size_t> NewChunk(std::size_t capacity) {
  if (capacity < kHugePage) return {static_cast<char*>(std::malloc(capacity)), 0};
  const std::size_t size = (capacity + kHugePage - 1) / kHugePage * kHugePage;
  void* mapped =
      mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return {nullptr, 0};
  // Keep the 2 MB aligned part; give back what lies before and after it.
  auto* base = static_cast<char*>(mapped);
  const auto address = reinterpret_cast<std::uintptr_t>(base);
  char* aligned = base + ((kHugePage - address % kHugePage) % kHugePage);
  if (aligned > base) munmap(base, static_cast<std::size_t>(aligned - base));
  const std::size_t tail = static_cast<std::size_t>(base + size + kHugePage - (aligned + size));
  if (tail > 0) munmap(aligned + size, tail);
  madvise(aligned, size, MADV_HUGEPAGE);
  return {aligned, size};
}
// Marks a record that stands for a whole column (its row is the column's place in the step).
constexpr std::uint8_t kWholeColumn = 0x80;
// Marks a record of a column's exact spans (its row is their place in the step).
constexpr std::uint8_t kExactSpans = 0x40;
constexpr std::uint8_t kGridBits = 0x3F;

template <typename T>
char* Put(char* at, T value) {
  std::memcpy(at, &value, sizeof value);
  return at + sizeof value;
}

template <typename T>
T Get(const char* at) {
  T value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

}  // namespace

void History::ChangeLog::FreeChunk::operator()(char* data) const {
  if (mapped_size == 0)
    std::free(data);
  else
    munmap(data, mapped_size);
}

void History::ChangeLog::Append(std::uint8_t grid, int col, int row, std::string_view text) {
  const std::size_t size = kHeader + text.size() + kFooter;
  if (chunks_.empty() || chunks_.back().capacity - chunks_.back().used < size) {
    const std::size_t grown =
        chunks_.empty() ? kFirstChunk : std::min(chunks_.back().capacity * 4, kLargestChunk);
    const std::size_t capacity = std::max(grown, size);
    const auto [data, mapped_size] = NewChunk(capacity);
    if (data == nullptr) throw std::bad_alloc();
    chunks_.push_back({ChunkData(data, FreeChunk{mapped_size}), capacity, 0});
  }
  Chunk& chunk = chunks_.back();
  const auto start = static_cast<std::uint32_t>(chunk.used);
  char* at = chunk.data.get() + chunk.used;
  at = Put(at, grid);
  at = Put(at, static_cast<std::int32_t>(col));
  at = Put(at, static_cast<std::int32_t>(row));
  at = Put(at, static_cast<std::uint32_t>(text.size()));
  at = std::copy(text.begin(), text.end(), at);
  Put(at, start);
  chunk.used += size;
  bytes_ += size;
}

template <typename Visit>
void History::ChangeLog::VisitBackward(Visit visit) const {
  for (auto chunk = chunks_.rbegin(); chunk != chunks_.rend(); ++chunk) {
    const char* data = chunk->data.get();
    for (std::size_t end = chunk->used; end > 0;) {
      const std::size_t start = Get<std::uint32_t>(data + end - kFooter);
      const char* at = data + start;
      const auto size = Get<std::uint32_t>(at + 9);
      visit(Get<std::uint8_t>(at), Get<std::int32_t>(at + 1), Get<std::int32_t>(at + 5),
            std::string_view(at + kHeader, size));
      end = start;
    }
  }
}

History::History(Workspace& ws) : ws_(ws) {
  for (std::uint8_t i = 0; i < 3; ++i) Grid(i).SetListener(this);
}

History::~History() {
  for (std::uint8_t i = 0; i < 3; ++i) Grid(i).SetListener(nullptr);
}

CellGrid& History::Grid(std::uint8_t index) {
  return index == 0 ? ws_.StringGrid1 : index == 1 ? ws_.StringGrid2 : ws_.StringGrid3;
}

void History::BeginStep() {
  current_ = Step{};
  current_.before = Capture();
  recording_ = true;
}

void History::EndStep() {
  if (!recording_) return;
  recording_ = false;
  current_.after = Capture();
  if (current_.changes.Empty() && current_.before == current_.after) return;
  for (const Step& step : redo_) bytes_ -= step.Bytes();
  redo_.clear();
  if (current_.Bytes() > kMaxBytes) {
    // Larger than the whole history may be: it clears the history and cannot be undone.
    undo_.clear();
    bytes_ = 0;
    current_ = Step{};
    return;
  }
  bytes_ += current_.Bytes();
  undo_.push_back(std::move(current_));
  current_ = Step{};
  Trim();
}

void History::Trim() {
  while (!undo_.empty() && (undo_.size() > kMaxSteps || bytes_ > kMaxBytes)) {
    bytes_ -= undo_.front().Bytes();
    undo_.pop_front();
  }
}

std::uint8_t History::IndexOf(const CellGrid& grid) const {
  return &grid == &ws_.StringGrid1 ? 0 : &grid == &ws_.StringGrid2 ? 1 : 2;
}

bool History::TakenInStep(std::uint8_t index, int c) const {
  const std::vector<bool>& taken = current_.taken[index];
  return c >= 0 && static_cast<std::size_t>(c) < taken.size() && taken[c];
}

void History::BeforeCellChange(const CellGrid& grid, int c, int r, std::string_view old_text) {
  if (!recording_) return;
  const std::uint8_t index = IndexOf(grid);
  if (TakenInStep(index, c)) return;
  current_.changes.Append(index, c, r, old_text);
}

bool History::Mark(std::vector<bool>& marks, int c) {
  if (static_cast<std::size_t>(c) >= marks.size()) marks.resize(c + 1);
  if (marks[c]) return false;
  marks[c] = true;
  return true;
}

void History::ColumnTaken(const CellGrid& grid, int c, const ColumnSnapshot& column) {
  if (!recording_ || c < 0) return;
  const std::uint8_t index = IndexOf(grid);
  if (Mark(current_.taken[index], c)) KeepColumn(current_, index, c, column);
}

void History::KeepColumn(Step& step, std::uint8_t index, int c, ColumnSnapshot column) {
  const auto place = static_cast<int>(step.columns.size());
  step.column_bytes += column->Bytes();
  step.columns.push_back(std::move(column));
  step.changes.Append(index | kWholeColumn, c, place, {});
}

void History::BeforeExactChange(const CellGrid& grid, int c) {
  if (!recording_ || c < 0) return;
  const std::uint8_t index = IndexOf(grid);
  // The spans before the step's first change of them are the ones undo puts back.
  if (TakenInStep(index, c) || !Mark(current_.spans_kept[index], c)) return;
  KeepSpans(current_, index, c, grid.ExactSpansOf(c));
}

void History::KeepSpans(Step& step, std::uint8_t index, int c, ExactSpans spans) {
  const auto place = static_cast<int>(step.spans.size());
  step.column_bytes += spans.size() * sizeof(ExactSpan);
  step.spans.push_back(std::move(spans));
  step.changes.Append(index | kExactSpans, c, place, {});
}

History::Around History::Capture() const {
  Around around;
  const CellGrid* grids[] = {&ws_.StringGrid1, &ws_.StringGrid2, &ws_.StringGrid3};
  for (int i = 0; i < 3; ++i)
    around.shapes[i] = {grids[i]->ColCount(), grids[i]->RowCount(), grids[i]->FixedRows()};
  around.rows_editor = ws_.SpinEdit1.Text();
  around.cols_editor = ws_.SpinEdit2.Text();
  around.pending = ws_.PendingOperation;
  around.status = ws_.Memo1.text;
  around.help_visible = ws_.Memo2.visible;
  around.help_lines = ws_.Memo2.lines;
  return around;
}

void History::Restore(const Around& around) {
  for (std::uint8_t i = 0; i < 3; ++i) {
    const Shape& shape = around.shapes[i];
    Grid(i).RestoreShape(shape.cols, shape.rows, shape.fixed_rows);
  }
  ws_.SpinEdit1.RestoreText(around.rows_editor);
  ws_.SpinEdit2.RestoreText(around.cols_editor);
  ws_.PendingOperation = around.pending;
  ws_.Memo1.text = around.status;
  ws_.Memo2.visible = around.help_visible;
  ws_.Memo2.lines = around.help_lines;
}

History::Step History::Replay(Step& step, const Around& after_replay) {
  // The texts now in place become the opposite step's old texts, recorded as they are
  // replaced, so that replaying that one in turn undoes this replay. Texts are put back
  // without touching exact spans: the spans a step changed are put back whole from the
  // record of each column, whatever order the texts come in, and the spans now in place are
  // kept first for the opposite step.
  Step opposite;
  opposite.before = step.after;
  opposite.after = after_replay;
  step.changes.VisitBackward([&](std::uint8_t index, int col, int, std::string_view) {
    if (index & kExactSpans)
      KeepSpans(opposite, index & kGridBits, col, Grid(index & kGridBits).ExactSpansOf(col));
  });
  step.changes.VisitBackward([&](std::uint8_t index, int col, int row, std::string_view old) {
    CellGrid& grid = Grid(index & kGridBits);
    if (index & kExactSpans) {
      grid.RestoreExactSpans(col, std::move(step.spans[row]));
      return;
    }
    if (index & kWholeColumn) {
      // The column in place and the one kept change places, both ways alike.
      KeepColumn(opposite, index & kGridBits, col,
                 std::make_shared<const CellGrid::Column>(grid.TakeColumn(col)));
      grid.PutColumn(col, std::move(step.columns[row]));
      return;
    }
    opposite.changes.Append(index, col, row, grid.Cells(col, row));
    grid.RestoreCell(col, row, old);
  });
  Restore(after_replay);
  return opposite;
}

bool History::Move(std::deque<Step>& from, std::deque<Step>& to) {
  if (from.empty()) return false;
  Step step = std::move(from.back());
  from.pop_back();
  bytes_ -= step.Bytes();
  Step opposite = Replay(step, step.before);
  bytes_ += opposite.Bytes();
  to.push_back(std::move(opposite));
  return true;
}

bool History::Undo() { return Move(undo_, redo_); }
bool History::Redo() { return Move(redo_, undo_); }

}  // namespace linearium
