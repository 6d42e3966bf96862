// LayoutRule: how an analysis window keeps one child window sized with its client area. A
// coordinate is kept as stored, except that with a fixed size a negative one counts from the far
// edge; a size is either fixed or what is left of the client after the coordinate and a margin.
#pragma once

#include <QRect>
#include <QWidget>
#include <cstdint>

namespace meron {

struct LayoutRule {
  enum Font : std::int16_t { kKeepFont = 0, kNormalFont = 1, kBoldFont = 2 };

  QWidget* window = nullptr;
  std::int16_t font = kKeepFont;  // set once, when the window is set up
  bool fixedWidth = false;
  bool fixedHeight = false;
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::int16_t widthOrMargin = 0;
  std::int16_t heightOrMargin = 0;

  // The child's rectangle in a client area of width x height.
  QRect placeIn(int width, int height) const {
    int left = fixedWidth && x < 0 ? x + width : x;
    int top = fixedHeight && y < 0 ? y + height : y;
    int w = fixedWidth ? widthOrMargin : width - x - widthOrMargin;
    int h = fixedHeight ? heightOrMargin : height - y - heightOrMargin;
    return QRect(left, top, w, h);
  }
};

}  // namespace meron
