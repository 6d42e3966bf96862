/*
 * Draws into small in-memory images and compares single pixels or whole pictures, first through
 * DrawingSurface alone and then through BackingStore widgets. The surface tests fix which end
 * points and edges are left out, the dot pattern, NOT-XOR and text alignment. The store tests move
 * a NOT-XOR cursor by painting straight into a store's image, and compare stores that share one
 * picture with stores that were given none.
 */
#include "platform/drawing_surface.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>

namespace meron {
namespace {

class DrawingSurfaceTest : public ::testing::Test {
 protected:
  DrawingSurfaceTest() : image_(20, 12, QImage::Format_RGB32) { image_.fill(Qt::white); }
  bool black(int x, int y) const { return image_.pixelColor(x, y) == QColor(Qt::black); }
  // Each call paints on top of what earlier calls left, with a fresh surface whose pen is solid
  // black. The painter ends on return, before the test reads the image.
  template <typename Draw>
  void draw(Draw drawing) {
    QPainter painter(&image_);
    DrawingSurface surface(&painter);
    surface.setPen(PenStyle::Solid, Qt::black);
    drawing(surface);
  }
  QImage image_;
};

TEST_F(DrawingSurfaceTest, LineLeavesOutItsEndPoint) {
  draw([](DrawingSurface& s) { s.line(2, 3, 8, 3); });
  EXPECT_TRUE(black(2, 3));
  EXPECT_TRUE(black(7, 3));
  EXPECT_FALSE(black(8, 3));
  EXPECT_FALSE(black(1, 3));
  draw([](DrawingSurface& s) { s.line(0, 0, 5, 5); });
  EXPECT_TRUE(black(4, 4));
  EXPECT_FALSE(black(5, 5));
}

TEST_F(DrawingSurfaceTest, RectangleLeavesOutRightAndBottomEdge) {
  draw([](DrawingSurface& s) {
    s.setBrush(Qt::red);
    s.rectangle(2, 2, 8, 6);
  });
  EXPECT_TRUE(black(2, 2));
  EXPECT_TRUE(black(7, 5));
  EXPECT_FALSE(black(8, 5));
  EXPECT_FALSE(black(7, 6));
  EXPECT_EQ(image_.pixelColor(4, 3), QColor(Qt::red));
}

TEST_F(DrawingSurfaceTest, DottedPenDrawsThreeOnThreeOff) {
  draw([](DrawingSurface& s) {
    s.setPen(PenStyle::Dot, Qt::black);
    s.line(0, 1, 12, 1);
  });
  const bool expected[] = {1, 1, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0};
  for (int x = 0; x < 12; ++x) EXPECT_EQ(black(x, 1), expected[x]) << x;
}

TEST_F(DrawingSurfaceTest, NotXorTwiceRestoresThePicture) {
  // The cursor line crosses this coloured pixel, so more than white is tested: inverting (10, 200,
  // 30) gives (245, 55, 225), and inverting that gives the first value again.
  image_.setPixelColor(4, 4, QColor(10, 200, 30));
  QImage before = image_;
  auto cursor = [](DrawingSurface& s) {
    s.setRasterOp(RasterOp::NotXor);
    s.line(0, 4, 15, 4);
    s.rectangle(1, 1, 10, 9);
  };
  draw(cursor);
  EXPECT_NE(image_, before);
  // NOT-XOR with a black pen inverts: white turns black.
  EXPECT_TRUE(black(0, 4));
  draw(cursor);
  EXPECT_EQ(image_, before);
}

TEST_F(DrawingSurfaceTest, TextIsPlacedByItsReferencePoint) {
  QImage left(80, 30, QImage::Format_RGB32), right(80, 30, QImage::Format_RGB32);
  auto extentOf = [](QImage& target, int align) {
    target.fill(Qt::white);
    QPainter painter(&target);
    DrawingSurface surface(&painter);
    surface.setTextAlign(align);
    surface.text(40, 5, "Ab");
    int minX = 80, maxX = -1;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 80; ++x)
        if (target.pixelColor(x, y) != QColor(Qt::white)) {
          minX = std::min(minX, x);
          maxX = std::max(maxX, x);
        }
    return std::make_pair(minX, maxX);
  };
  auto [leftMin, leftMax] = extentOf(left, kAlignLeft | kAlignTop);
  auto [rightMin, rightMax] = extentOf(right, kAlignRight | kAlignTop);
  EXPECT_GE(leftMin, 40);
  EXPECT_LE(rightMax, 40);
  // extentOf gives (80, -1) for a blank image, so the two checks above would pass with no text
  // drawn at all; this one would fail, as 80 is not less than 80.
  EXPECT_LT(rightMin, leftMin);
}

}  // namespace
}  // namespace meron

namespace meron {
namespace {

class Chequered : public BackingStore {
 protected:
  void paintSurface(DrawingSurface& surface) override {
    surface.fillRect(QRect(0, 0, width(), height()), Qt::white);
    surface.fillRect(QRect(0, 0, 5, 5), Qt::blue);
  }
};

TEST(BackingStoreTest, NotXorCursorDrawnOutsideAPaintEventAndTakenBack) {
  Chequered store;
  store.resize(20, 10);
  store.show();
  QImage before = store.image().copy();
  // Inverts column 2, rows 0 to 9. A second call inverts the same pixels again and so takes the
  // cursor back.
  auto cursor = [&store] {
    QPainter painter(&store.image());
    DrawingSurface surface(&painter);
    surface.setRasterOp(RasterOp::NotXor);
    surface.setPen(PenStyle::Solid, Qt::black);
    surface.line(2, 0, 2, 10);
    store.update();
  };
  cursor();
  EXPECT_EQ(store.grab().toImage().convertToFormat(QImage::Format_RGB32).pixelColor(2, 8),
            QColor(Qt::black));
  cursor();
  EXPECT_EQ(store.image(), before);
  store.redraw();
  EXPECT_EQ(store.image(), before);
}

// A store that draws a NOT-XOR cursor as the chart panes do: moved by drawing into its image,
// and drawn again with the picture when the picture is drawn anew.
class CursorStore : public BackingStore {
 public:
  CursorStore(QColor colour, QSize size, SharedPicture* shared)
      : BackingStore(nullptr, shared), colour_(colour) {
    resize(size);
  }
  // Inverts the old column to remove the cursor, then the new one to show it. cursor_ may change
  // only between the two, since line() reads it. image() is called while it still holds the old
  // column, so a picture painted anew there carries the line about to be removed.
  void moveCursor(int x) {
    QPainter painter(&image());
    DrawingSurface surface(&painter);
    if (cursor_ >= 0) line(surface);
    cursor_ = x;
    line(surface);
  }

 protected:
  void paintSurface(DrawingSurface& surface) override {
    surface.fillRect(QRect(0, 0, width(), height()), colour_);
    surface.fillRect(QRect(1, 1, 3, 2), Qt::yellow);
    // Drawn last, because NOT-XOR inverts what is already there. Without it, the next moveCursor
    // would invert a column that has no cursor and leave a stray line.
    if (cursor_ >= 0) line(surface);
  }

 private:
  void line(DrawingSurface& surface) {
    surface.setRasterOp(RasterOp::NotXor);
    surface.setPen(PenStyle::Solid, Qt::black);
    surface.line(cursor_, 0, cursor_, height());
    surface.setRasterOp(RasterOp::Copy);
  }
  QColor colour_;
  // -1 until the first move, when there is no old line to remove.
  int cursor_ = -1;
};

// Two stores of one shared picture, each drawing into it in turn (the second larger, so the
// memory moves), keep their own pictures, cursors included, as stores of their own have them.
TEST(BackingStoreTest, StoresOfOneSharedPictureEachKeepTheirOwnPicture) {
  SharedPicture shared;
  CursorStore a(Qt::blue, QSize(20, 10), &shared);
  CursorStore b(Qt::red, QSize(30, 16), &shared);
  CursorStore ownA(Qt::blue, QSize(20, 10), nullptr);
  CursorStore ownB(Qt::red, QSize(30, 16), nullptr);

  a.moveCursor(3);
  ownA.moveCursor(3);
  EXPECT_EQ(a.image(), ownA.image());
  b.moveCursor(5);
  ownB.moveCursor(5);
  EXPECT_EQ(b.image(), ownB.image());
  // b has drawn into the shared picture since a's cursor went to 3, so a needs its own picture
  // back, that cursor included, before the move can remove the line.
  a.moveCursor(7);
  ownA.moveCursor(7);
  EXPECT_EQ(a.image(), ownA.image());
  EXPECT_EQ(a.grab().toImage().convertToFormat(QImage::Format_RGB32), ownA.image());
  b.moveCursor(12);
  ownB.moveCursor(12);
  EXPECT_EQ(b.grab().toImage().convertToFormat(QImage::Format_RGB32), ownB.image());
  {
    // A third store draws its green picture into the shared one and is destroyed; a and b must be
    // unaffected.
    CursorStore gone(Qt::green, QSize(8, 8), &shared);
    gone.redraw();
  }
  EXPECT_EQ(a.image(), ownA.image());
  EXPECT_EQ(b.image(), ownB.image());
}

}  // namespace
}  // namespace meron
