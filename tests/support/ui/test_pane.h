// A chart pane for tests with columns 10 pixels wide: the cursor of column i stands at
// x = 10 i + 5; a point's value is its height above the bottom; the chart is colour stripes, so
// that an inversion left behind shows.
#pragma once

#include "analysis/framework/ui/draw_area.h"

namespace meron::test {

class TestPane : public FormationDrawArea {
 public:
  using FormationDrawArea::FormationDrawArea;
  bool readyAnswer = true;
  int columns = 20;
  bool converts = true;

  PlotSize plotSize() const override { return {width(), height()}; }
  int plotHeight() const override { return height(); }
  bool formationToPane(const FormationPoint& a, const FormationPoint& b, QPoint* p1,
                       QPoint* p2) override {
    *p1 = QPoint(a.position * 10 + 5, height() - static_cast<int>(a.value));
    *p2 = QPoint(b.position * 10 + 5, height() - static_cast<int>(b.value));
    return true;
  }

 protected:
  bool isReady() override { return readyAnswer; }
  void plotFrame(QRect* frame) override { *frame = rect(); }
  void drawContent(DrawingSurface& dc) override {
    // Stripes of colour, so that an inversion that is not undone shows.
    for (int x = 0; x < width(); ++x)
      dc.fillRect(QRect(x, 0, 1, height()), QColor((x * 37) % 256, (x * 11) % 256, 90));
  }
  bool canConvert() override { return converts; }
  bool cursorLine(CursorLine* line) override {
    *line = {cursorIndex() * 10 + 5, 5, height() - 5};
    return true;
  }
  void cursorToMouse(int x) override {
    int column = x / 10;
    if (x >= 0 && column < columns) reportCursor(column);
  }
  bool pointToValue(QPoint point, FormationPoint* value, const QRect&) override {
    value->position = static_cast<std::int16_t>(point.x() / 10);
    value->value = height() - point.y();
    return true;
  }
};

}  // namespace meron::test
