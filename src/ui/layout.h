#pragma once

#include <QSize>
#include <functional>
#include <vector>

class QWidget;

// Where the window's controls lie: the client area's size, the grids' cell pitch, the order
// the controls stack and take the focus in, and how each follows a larger window.
namespace layout {

inline constexpr int kClientWidth = 585;
inline constexpr int kClientHeight = 401;
// Cells of 64 x 24 pixels, each with its 1-pixel grid line.
inline constexpr int kColumnPitch = 65;
inline constexpr int kRowPitch = 25;
// The column pitches Ctrl+Plus and Ctrl+Minus step through: one step down fits four columns
// in a grid's width, one or two up a 15-digit text.
inline constexpr int kColumnPitches[] = {40, 50, 65, 100, 130, 160, 200, 250, 320, 400};

// Raises the form's controls in the layout's stacking order (a button that touches a grid
// lies over it, the help panel over everything) and chains their focus in its tab order.
void StackAndChainFocus(QWidget* form);

// How each control of the form follows a window larger than the layout, taken from where the
// controls lie when it is made: the grids share the extra width and take the extra height,
// the button column moves between them, the bottom row and the status line follow the bottom
// edge, the result heading follows the right edge.
class Follower {
 public:
  explicit Follower(QWidget* form);
  // Places every control for a form of this size (never smaller than the layout).
  void Place(QSize size) const;

 private:
  std::vector<std::function<void(int, int)>> rules_;
};

}  // namespace layout
