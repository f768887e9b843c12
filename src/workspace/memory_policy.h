#pragma once

namespace linearium {

// Asks the C library to keep freed memory for reuse instead of handing it back to the system
// at once. Commands on large grids free and take tens of megabytes at a time (a result's
// texts, the operands kept for its exact values, the undo history's columns); memory handed
// back must be faulted in again page by page on the next command, which can cost more than
// the command's own arithmetic. Called once, before the first command.
void KeepFreedMemory();

}  // namespace linearium
