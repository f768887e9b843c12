/*
 * Wires both size editors to the reset and sets the status line; a pending operation is reported
 * through ShowError, so it also beeps and counts as an error.
 */
#include "workspace/workspace.h"

#include <chrono>

#include "workspace/reset.h"
#include "workspace/said.h"

namespace linearium {

void SizeEditor::SetText(std::string text) {
  if (text == text_) return;
  // Stored before the event, because the reset reads the editor and may call SetText again from
  // inside it.
  text_ = std::move(text);
  if (OnChange) OnChange();
}

Workspace::Workspace() : beep([] {}), time_of_day_ms(SystemTimeOfDayMs) {
  SpinEdit1.OnChange = [this] { Button1Click(*this); };
  SpinEdit2.OnChange = [this] { Button1Click(*this); };
}

void Workspace::ShowStatus(std::string text) {
  ClearStatus();
  Memo1.text = std::move(text);
}

void Workspace::ShowError(std::string text) {
  ClearStatus();
  ++errors_shown;
  if (beep) beep();
  Memo1.text = std::move(text);
}

bool Workspace::BusyGuard() {
  if (PendingOperation.empty()) return false;
  ShowError(Say(said::kBusy));
  return true;
}

long SystemTimeOfDayMs() {
  using namespace std::chrono;
  const auto now = time_point_cast<milliseconds>(system_clock::now());
  // Flooring to whole days leaves 0 to 86399999; 00:01:30 gives 90000.
  const auto since_midnight = now - floor<days>(now);
  return static_cast<long>(since_midnight.count());
}

}  // namespace linearium
