/*
 * Makes the window's fonts, icons and palette in code, with no image or theme files. The functions
 * share no state, but a font made by Font finds its substitute family only once
 * RegisterFontSubstitutes has run. The two icon functions paint on pixmaps, so they need the
 * application object to exist first.
 */
#include "ui/look.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "ui/icon.h"

namespace look {

void RegisterFontSubstitutes() {
  // The static's initializer runs on the first call only; later calls find it done. Qt tries the
  // substitutes in the order listed, when the named family is not installed.
  static const bool registered = [] {
    QFont::insertSubstitutions("MS Sans Serif", {"Liberation Sans", "DejaVu Sans"});
    QFont::insertSubstitutions("Times New Roman", {"Liberation Serif", "DejaVu Serif"});
    QFont::insertSubstitutions("Arial Narrow", {"Liberation Sans Narrow", "DejaVu Sans Condensed"});
    QFont::insertSubstitutions("Trebuchet MS", {"DejaVu Sans", "Liberation Sans"});
    // A very condensed display face: the narrowest Debian face keeps its captions inside.
    QFont::insertSubstitutions("Haettenschweiler",
                               {"Liberation Sans Narrow", "DejaVu Sans Condensed"});
    return true;
  }();
  (void)registered;
}

QFont Font(const char* family, int pixels, bool bold) {
  QFont font(family);
  // Pixels rather than points: the text height then does not change with the screen's DPI and
  // keeps fitting controls laid out in pixels.
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

QIcon WindowIcon() {
  QPixmap pixmap(32, 32);
  QPainter painter(&pixmap);
  // The new pixmap's contents are undefined, so PaintIcon has to cover the whole square.
  PaintIcon(painter, 32);
  // The painter must release the pixmap before the icon takes its copy.
  painter.end();
  return QIcon(pixmap);
}

QIcon HelpGlyph() {
  auto glyph = [](const QColor& disc) {
    QPixmap pixmap(18, 18);
    // The corners outside the disc must stay clear, and a new pixmap is not blank by itself.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(disc);
    painter.drawEllipse(QRectF(0.5, 0.5, 17, 17));
    // The question mark on a 2-pixel stroke: hook, stem and dot.
    QPainterPath hook;
    hook.moveTo(6, 7);
    // The circle has its centre at (9, 6.5) and radius 3. The arc starts at its left, (6, 6.5),
    // and runs 240 degrees clockwise over the top to about (10.5, 9.1), from where the lines lead
    // to the stem at x = 9.
    hook.arcTo(QRectF(6, 3.5, 6, 6), 180, -240);
    hook.lineTo(9, 10.5);
    hook.lineTo(9, 11.5);
    painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(hook);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(8, 13, 2, 2));
    return pixmap;
  };
  QIcon icon;
  icon.addPixmap(glyph(QColor(0, 0, 160)), QIcon::Normal);
  // Given its own pixmap, the disabled state is not left to the style to derive from the blue one.
  icon.addPixmap(glyph(QColor(160, 160, 160)), QIcon::Disabled);
  return icon;
}

QPalette LightPalette() {
  // Fusion's own light colours, set whole: under a dark desktop theme Fusion would otherwise
  // take the theme's dark ones, beside the window's fixed captions and green.
  const QColor background(239, 239, 239);
  // Brightness is capped at 255, so 239 raised by half gives plain white; mid comes to about 184,
  // dark to 159 and shadow to 118.
  const QColor light = background.lighter(150);
  const QColor mid = background.darker(130);
  const QColor dark = background.darker(150);
  const QColor shadow = dark.darker(135);
  const QColor disabled_text(190, 190, 190);
  // The arguments are window text, window, light, dark, mid, text and base, the same for the
  // active, inactive and disabled groups.
  QPalette palette(Qt::black, background, light, dark, mid, Qt::black, Qt::white);
  palette.setBrush(QPalette::Midlight, mid.lighter(110));
  palette.setBrush(QPalette::Button, background);
  palette.setBrush(QPalette::Shadow, shadow);
  palette.setBrush(QPalette::HighlightedText, Qt::white);
  // setBrush without a group writes all three groups, so a disabled colour must be set after the
  // general one for the same role, as with Shadow here.
  palette.setBrush(QPalette::Disabled, QPalette::Text, disabled_text);
  palette.setBrush(QPalette::Disabled, QPalette::WindowText, disabled_text);
  palette.setBrush(QPalette::Disabled, QPalette::ButtonText, disabled_text);
  palette.setBrush(QPalette::Disabled, QPalette::Base, background);
  palette.setBrush(QPalette::Disabled, QPalette::Dark, QColor(209, 209, 209).darker(110));
  palette.setBrush(QPalette::Disabled, QPalette::Shadow, shadow.lighter(150));
  palette.setBrush(QPalette::Active, QPalette::Highlight, QColor(48, 140, 198));
  // The same blue as in the active group: a selection keeps its colour when the window loses the
  // focus.
  palette.setBrush(QPalette::Inactive, QPalette::Highlight, QColor(48, 140, 198));
  palette.setBrush(QPalette::Disabled, QPalette::Highlight, QColor(145, 145, 145));
  QColor placeholder(Qt::black);
  placeholder.setAlpha(128);
  palette.setBrush(QPalette::PlaceholderText, placeholder);
  palette.setBrush(QPalette::ToolTipBase, QColor(255, 255, 220));
  palette.setBrush(QPalette::ToolTipText, Qt::black);
  return palette;
}

}  // namespace look
