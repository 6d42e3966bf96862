#include "analysis/framework/ui/render.h"

#include <gtest/gtest.h>

#include <QImage>

#include "analysis/framework/ui/window_registry.h"
#include "app/built_features.h"
#include "support/small_market.h"
#include "support/temp_dir.h"
#include "util/messages.h"

namespace meron {
namespace {

class RenderTest : public ::testing::Test {
 protected:
  RenderTest() {
    RegisterBuiltWindowKinds();  // as the command-line tool does before it draws
    company = market.addCompany("ALFA");
    for (int n = 1; n <= 60; ++n) {
      QuoteRecord quote;
      quote.price = 10 + n % 7;
      quote.turnover = 1000 * n;
      quote.note = 0;
      market.addSession(n, 1000 + n, 500 + n, {{company, quote}});
    }
    params.kind = 5;
    params.instrument = company;
    params.position = 60;
    params.density = 12;
    options.width = 500;
    options.height = 300;
    options.outPath = out.path() + "/chart.png";
  }

  QImage rendered() {
    std::string why;
    EXPECT_TRUE(renderWindow(params, market.db(), options, &why)) << why;
    return QImage(QString::fromStdString(options.outPath));
  }

  testing::SmallMarket market;
  InstrumentNo company = 0;
  WindowParams params;
  RenderOptions options;
  testing::TempDir out{false};  // not a data directory
};

// The pane's client height is the window's less the legend bar's 20 pixels.
constexpr int kPaneHeight = 280;

TEST_F(RenderTest, DrawsThePaneAxesGridAndLegendsAtTheGivenSize) {
  options.grid = true;
  QImage image = rendered();
  ASSERT_EQ(image.size(), QSize(500, 300));
  // The vertical axis at the left margin and the horizontal one at the bottom margin.
  EXPECT_EQ(image.pixelColor(45, 100), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(200, kPaneHeight - 24), QColor(Qt::white));
  // Grid dots upward from the price plot's bottom line, 13 pixels apart (high enough above the
  // bars and below the price line).
  int bottom = kPaneHeight - 24;
  EXPECT_EQ(image.pixelColor(45 + 13, bottom - 16 * 13), QColor(127, 127, 127));
  EXPECT_EQ(image.pixelColor(45 + 13, bottom - 16 * 13 - 1), QColor(Qt::black));
  // The legend bar is grey, below the pane.
  EXPECT_EQ(image.pixelColor(499, 295), QColor(192, 192, 192));
}

TEST_F(RenderTest, CursorAndFloaterAtTheGivenSession) {
  options.cursor = 55;
  QImage image = rendered();
  // Session 55 of 60 laid out from firstVisible: its column centre, inverted from black.
  const int visible = (500 - 96) / 12;
  const int first = 60 - visible + 1;
  const int x = 45 + (55 - first) * 12 + 6;
  EXPECT_EQ(image.pixelColor(x, 150), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(x + 1, 150), QColor(Qt::black));
  // The floater's white frame at the top right.
  EXPECT_EQ(image.pixelColor(499 - 5, 0), QColor(Qt::black));
  bool frame = false;
  for (int px = 300; px < 500; ++px) frame = frame || image.pixelColor(px, 30) == QColor(Qt::white);
  EXPECT_TRUE(frame);
}

TEST_F(RenderTest, RefusesWhatItCannotDraw) {
  std::string why;
  options.cursor = 2;  // before the first visible session
  EXPECT_FALSE(renderWindow(params, market.db(), options, &why));
  EXPECT_NE(why.find("nie widać na wykresie"), std::string::npos);
  options.cursor = -1;
  // Every kind has its window now: one taken away stands for a kind not built yet.
  params.kind = 37;
  UnregisterWindowKind(37);
  EXPECT_FALSE(renderWindow(params, market.db(), options, &why));
  EXPECT_NE(why.find("nie można jeszcze narysować"), std::string::npos);
  RegisterBuiltWindowKinds();
}

}  // namespace
}  // namespace meron
