#pragma once

#include <QRect>
#include <QString>

#include "workspace/workspace.h"

// Every button of the window in one table, in layout order: what it looks like, where it
// sits and what a right-click hints. The window walks it to create the buttons and to connect
// them; a command's button runs its command (commands/command_table.h).
namespace buttons {

using Handler = void (*)(linearium::Workspace&);

// The caption's colour: the window's text colour or a colour of its own.
enum class Ink { kText, kBlack, kRed, kFuchsia };

struct Button {
  const char* name;
  const char* caption;
  QRect place;
  const char* family;  // font family, character height in pixels, weight
  int pixels;
  bool bold;
  Ink ink;
  Handler click;  // a control's own click (the help button); nullptr for a command's button and
                  // for the exit button, which closes the window
  Handler hint;
  const char* pending;  // the waiting operation that keeps this button down, or nullptr
};

// The caption in the current language. The English captions are shorter words in the same
// font ("inverse", "cofactors"), each seen to fit its button.
QString Caption(const Button& button);

extern const Button kButtons[16];

}  // namespace buttons
