#pragma once

class QWidget;

// Gives every control of the form an accessible name and description: a control with a hint
// is named by the hint's first sentence and described by the whole hint, which is also its
// tooltip (with the control's shortcut where it has one); the labels, the status line, the
// help panel, the editors and the memory grid have names of their own.
void DescribeForScreenReaders(QWidget* form);
