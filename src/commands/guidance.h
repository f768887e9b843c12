#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "workspace/said.h"

namespace linearium {

struct Workspace;

// The 40 lines of the help text, one entry per line of the help panel.
const std::vector<std::string>& HelpText();

// The exit question shown while the pointer is over the exit button (its Russian, for the tests).
inline constexpr const char* kExitQuestion = said::kExitQuestion.text;

// The hint of a control by its name ("Button1", "BitBtn2", "StringGrid1", ...), in the current
// language; empty for a control without one.
std::string_view HintOf(std::string_view control);

// Help toggle: shows the panel with the help text built anew, or hides it. Nothing else.
void BitBtn2Click(Workspace& ws);
// Click on the window's background, double-click on the help panel: hides the help.
void FormClick(Workspace& ws);
// Pointer over the exit button: the exit question, anew at every move.
void BitBtn1MouseMove(Workspace& ws);
// Pointer over the background or the help button: clears the status line when it holds exactly
// the exit question.
void FormMouseMove(Workspace& ws);

// Right-click on a control: its hint in the status line, nothing else.
void Button1ContextPopup(Workspace& ws);
void Button2ContextPopup(Workspace& ws);
void Button3ContextPopup(Workspace& ws);
void Button4ContextPopup(Workspace& ws);
void Button5ContextPopup(Workspace& ws);
void Button6ContextPopup(Workspace& ws);
void Button7ContextPopup(Workspace& ws);
void Button8ContextPopup(Workspace& ws);
void Button9ContextPopup(Workspace& ws);
void Button10ContextPopup(Workspace& ws);
void Button11ContextPopup(Workspace& ws);
void Button12ContextPopup(Workspace& ws);
void Button13ContextPopup(Workspace& ws);
void Button14ContextPopup(Workspace& ws);
void BitBtn1ContextPopup(Workspace& ws);
void BitBtn2ContextPopup(Workspace& ws);
void StringGrid1ContextPopup(Workspace& ws);
void StringGrid2ContextPopup(Workspace& ws);

}  // namespace linearium
