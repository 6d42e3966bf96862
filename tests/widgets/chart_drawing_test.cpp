/*
 * Paints dot grids into small in-memory images and compares pixels, then checks how much of a
 * number's text is measured for alignment. The parameterised test works out each expected pixel
 * itself, so a stray dot fails as surely as a lacking one. No window is needed, since a QPainter
 * on a QImage backs the drawing surface.
 */
#include "widgets/chart_drawing.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "platform/fonts.h"

namespace meron {
namespace {

struct GridCase {
  bool fromBottom;
  QRect rect;
};

class DotGridTest : public ::testing::TestWithParam<GridCase> {};

TEST_P(DotGridTest, DotsAtTheirPitchFromTheirCornerAndNothingElse) {
  const GridCase c = GetParam();
  QImage image(120, 100, QImage::Format_RGB32);
  image.fill(Qt::black);
  {
    // The inner block ends the painter before the pixels are read.
    QPainter painter(&image);
    DrawingSurface dc(&painter);
    drawDotGrid(dc, c.rect, c.fromBottom);
  }
  // Rows are counted from the edge the grid starts at. A QRect made from two corners includes
  // both, so bottom() is the second corner's y: the last case has its rows at 30, 17 and 4.
  int rowOrigin = c.fromBottom ? c.rect.bottom() : c.rect.top();
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      bool inside = c.rect.contains(x, y);
      bool expected = inside && (x - c.rect.left()) % kGridPitch == 0 &&
                      std::abs(y - rowOrigin) % kGridPitch == 0;
      ASSERT_EQ(image.pixel(x, y), expected ? qRgb(127, 127, 127) : qRgb(0, 0, 0)) << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, DotGridTest,
                         ::testing::Values(GridCase{false, QRect(QPoint(5, 7), QPoint(100, 90))},
                                           GridCase{true, QRect(QPoint(5, 7), QPoint(100, 90))},
                                           // The upward form puts a row on the bottom edge even
                                           // when the height is no multiple of the pitch.
                                           GridCase{true, QRect(QPoint(0, 0), QPoint(26, 30))}));

TEST(DotGrid, UpwardAndDownwardMeetOnASharedEdge) {
  // An oscillator band: dots on the zero line and 13, 26 ... pixels above and below it.
  QImage image(40, 80, QImage::Format_RGB32);
  image.fill(Qt::black);
  {
    QPainter painter(&image);
    DrawingSurface dc(&painter);
    drawDotGrid(dc, QRect(QPoint(0, 10), QPoint(30, 40)), true);
    drawDotGrid(dc, QRect(QPoint(0, 40), QPoint(30, 70)), false);
  }
  // Rows lie 13 apart from the shared edge at 40. The row at 1 would be the next one up, but it is
  // above the band's top at 10 and is skipped.
  for (int y : {1, 14, 27, 40, 53, 66}) {
    if (y < 10) continue;
    EXPECT_EQ(image.pixel(13, y), qRgb(127, 127, 127)) << y;
  }
  EXPECT_EQ(image.pixel(13, 41), qRgb(0, 0, 0));
}

TEST(TextWidthToPoint, MeasuresUpToThePointOrTheLastBlank) {
  QImage image(10, 10, QImage::Format_RGB32);
  QPainter painter(&image);
  DrawingSurface dc(&painter);
  dc.setFont(ApplicationFont());
  EXPECT_EQ(textWidthToPoint(dc, "123.45"), dc.textExtent("123").width());
  // The point after "tys" decides, not the blank behind it.
  EXPECT_EQ(textWidthToPoint(dc, "1 234 tys. PLN"), dc.textExtent("1 234 tys").width());
  // Without a point the last blank ends the measure, so the blank that groups the thousands stays
  // inside.
  EXPECT_EQ(textWidthToPoint(dc, "12 345 PLN"), dc.textExtent("12 345").width());
  EXPECT_EQ(textWidthToPoint(dc, "12345"), dc.textExtent("12345").width());
}

}  // namespace
}  // namespace meron
