#pragma once

#include <functional>
#include <string>
#include <vector>

#include "workspace/cell_grid.h"

namespace linearium {

// The status line: one message at a time, read back whole.
struct StatusLine {
  std::string text;
};

// The help panel over the result grid.
struct HelpPanel {
  bool visible = true;
  std::vector<std::string> lines;
};

// A size editor: a text whose every change raises OnChange before SetText returns.
// Setting the text it already holds raises nothing.
class SizeEditor {
 public:
  explicit SizeEditor(std::string text) : text_(std::move(text)) {}
  const std::string& Text() const { return text_; }
  void SetText(std::string text);
  // Puts a text back without raising the change event: for the undo history only.
  void RestoreText(std::string text) { text_ = std::move(text); }

  std::function<void()> OnChange;

 private:
  std::string text_;
};

// The largest size a size editor gives the grids; larger values are repaired to it.
inline constexpr int kMaxGridSize = 1000;

// The whole state of the calculator. Constructing it gives the window's stored layout; the
// start-up handler FormCreate then brings it to the state the user first sees.
struct Workspace {
  Workspace();
  Workspace(const Workspace&) = delete;
  Workspace& operator=(const Workspace&) = delete;

  CellGrid StringGrid1{3, 3};                    // data grid
  CellGrid StringGrid2{3, 3, /*fixed_rows=*/1};  // result grid with its heading row
  CellGrid StringGrid3{100, 100};                // memory grid, never shown
  StatusLine Memo1{"Memo1"};
  HelpPanel Memo2{true, {"Memo2"}};
  SizeEditor SpinEdit1{"0"};  // rows
  SizeEditor SpinEdit2{"0"};  // columns
  std::string PendingOperation;
  // The result grid was written from data that has changed since (a cell typed, a paste, RND,
  // RCL, the transfer): the window marks it so until a command writes the result grid again.
  // Kept by undo with the rest of the state.
  bool results_stale = false;
  // What the result grid's columns are, where a command said (a general solution's "частное",
  // "x3", "x5"); dropped when anything else writes the result grid. labels_written: set by the
  // step that wrote them.
  std::vector<std::string> result_column_labels;
  bool labels_written = false;
  // After a step: a change of the result grid makes it current, a change of the data grid
  // alone (not while a two-step operation waits for its second operand) makes it stale.
  void NoteStepChanged(bool data_changed, bool results_changed) {
    if (results_changed) {
      results_stale = false;
      if (!labels_written) result_column_labels.clear();
    } else if (data_changed && PendingOperation.empty()) {
      results_stale = true;
    }
    labels_written = false;
  }
  // Whether commands keep what they read, so that their results also have exact values.
  bool exact_values = true;
  // How many times ShowError has run: the window tells a command that refused from one that
  // ran to its end.
  int errors_shown = 0;

  // The system beep; the window makes it audible, tests count it.
  std::function<void()> beep;
  // The time of day of the system clock (UTC) in milliseconds since midnight, for RND.
  std::function<long()> time_of_day_ms;

  // Clears the status line, then sets its whole text.
  void ShowStatus(std::string text);
  // Clears the status line, beeps, then sets its whole text.
  void ShowError(std::string text);
  void ClearStatus() { Memo1.text.clear(); }
  void HideHelp() { Memo2.visible = false; }
  // True (after refusing with a beep) when a two-step operation is pending.
  bool BusyGuard();
};

// Milliseconds since midnight UTC by the system clock.
long SystemTimeOfDayMs();

}  // namespace linearium
