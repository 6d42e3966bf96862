#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>

#include "widgets/toolbar_bitmaps.h"

namespace meron {
namespace {

// The pictures are drawn once and shared: what one caller does to its copy must not reach the
// picture the next caller gets, and a face must stay the face of its own number.
TEST(ToolbarBitmapTest, APictureHandedOutIsTheCallersOwn) {
  for (int id : {1, 10, 27, 40, 48, kLastToolbarPicture}) {
    SCOPED_TRACE(id);
    const QImage drawn = ToolbarBitmap(id).toImage();
    ASSERT_EQ(drawn.size(), QSize(kToolButtonWidth, kToolButtonHeight));
    EXPECT_NE(drawn, ToolbarBitmap(id + 100).toImage()) << "the pressed face";
    QPixmap spoiled = ToolbarBitmap(id);
    {
      QPainter p(&spoiled);
      p.fillRect(spoiled.rect(), Qt::magenta);
    }
    EXPECT_EQ(ToolbarBitmap(id).toImage(), drawn);
  }
  for (int id : {0, kLastToolbarPicture + 1, 99}) {
    EXPECT_TRUE(ToolbarBitmap(id).isNull()) << id;
    EXPECT_TRUE(ToolbarBitmap(id).isNull()) << id << " asked again";
  }
}

}  // namespace
}  // namespace meron
