#include "platform/fonts.h"

namespace meron {

namespace {

// Liberation Sans at 11 pixels to the em has a cell height (ascent + descent) of 12 pixels,
// which is what a font description of height 12 asks for.
constexpr int kEmPixels = 11;

QFont makeFont(int weight) {
  QFont font(QStringLiteral("ARIAL CE"));
  font.setPixelSize(kEmPixels);
  font.setWeight(static_cast<QFont::Weight>(weight));
  font.setItalic(false);
  font.setUnderline(false);
  font.setStrikeOut(false);
  font.setStyleStrategy(QFont::PreferQuality);
  return font;
}

}  // namespace

void InstallApplicationFonts() {
  QFont::insertSubstitution(QStringLiteral("ARIAL CE"), QStringLiteral("Liberation Sans"));
}

// One font of each weight for the whole program: a copy shares it, with the font engine it
// found once, where a font made anew looks its engine up again the first time it draws or
// measures (which a table would do for every cell).
QFont ApplicationFont() {
  static const QFont font = makeFont(QFont::Normal);
  return font;
}
QFont ApplicationBoldFont() {
  static const QFont font = makeFont(QFont::Bold);
  return font;
}

}  // namespace meron
