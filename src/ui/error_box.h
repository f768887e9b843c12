#pragma once

#include <QString>

class QMessageBox;
class QWidget;

// The error box: stop icon, one OK (Enter and Escape press it), the title, the message. A
// message too long to lay out at once shows its beginning and its end, and holds the whole
// text below in a scrollable, selectable area, cut into short lines so that only what is in
// view is ever laid out.
QMessageBox* MakeErrorBox(QWidget* parent, const QString& title, const QString& message);

// Longest message shown whole in the box itself.
inline constexpr qsizetype kWholeMessage = 2000;
