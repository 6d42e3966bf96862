// The horizontal scale of the change chart (kind 24) and its vertical scroll range, worked out
// from the range of the changes and the window's client width W every time the chart is shown
// or sized. From 350 pixels on the scale has (W - 200) / 40 steps of a round size, widened
// outwards to whole steps around both ends; a narrower chart maps the raw range with one tick.
// The bars run between x = 100 and the pane width - 100.
#pragma once

#include "util/types.h"

namespace meron {

struct ChangeChartScale {
  static constexpr int kMinimumWidth = 350;
  static constexpr int kRowHeight = 15;
  static constexpr int kMargin = 100;

  Real low = 0;
  Real high = 0;
  int ticks = 1;

  // The scale for changes from `minChange` to `maxChange` in a window `width` pixels wide.
  static ChangeChartScale of(Real minChange, Real maxChange, int width);
  // The value of tick i (0 ... ticks), running from `high` down to `low`.
  Real tick(int i) const;
  // The x of value v in a pane `paneWidth` pixels wide.
  int xOf(Real v, int paneWidth) const;
};

// The last first row a pane of `paneHeight` pixels can scroll to with `lines` lines: never
// below 0, also when every line fits.
int changeChartScrollRange(int lines, int paneHeight);

}  // namespace meron
