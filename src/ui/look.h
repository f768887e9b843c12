#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPalette>

// Fonts, colours and the icon of the window.
namespace look {

// Registers, once, metric-compatible substitutes shipped with Debian for the font families the
// window names, so that every caption fits its button.
void RegisterFontSubstitutes();

// A font by family, character height in pixels and weight.
QFont Font(const char* family, int pixels, bool bold);

inline const QColor kGreen{0, 128, 0};
inline const QColor kYellow{255, 255, 0};
inline const QColor kBlue{0, 0, 255};
inline const QColor kMaroon{128, 0, 0};
inline const QColor kBlack{0, 0, 0};
inline const QColor kRed{255, 0, 0};
inline const QColor kFuchsia{255, 0, 255};

// The window's own 32 x 32 icon: a bracketed matrix on green.
QIcon WindowIcon();

// The help button's 18 x 18 question mark, with a greyed twin for the disabled button.
QIcon HelpGlyph();

// The light palette the window is drawn in, whatever the desktop's theme.
QPalette LightPalette();

}  // namespace look
