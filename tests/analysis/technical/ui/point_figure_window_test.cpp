// The point and figure window drawn off the screen over a small market: its boxes where the
// columns put them, the price axis, legends and buttons; the newest columns kept when fewer
// fit; the "?" without quotations or room; trend lines drawn with the right button, following
// their columns through a resize and dropped by button 6 and by a new box from the legend.
#include "analysis/technical/ui/point_figure_window.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "analysis/framework/ui/offscreen_window.h"
#include "analysis/framework/window_kind.h"
#include "analysis/technical/point_figure_data.h"
#include "analysis/technical/ui/point_figure_pane.h"
#include "db/refresh_notice.h"
#include "platform/fonts.h"
#include "support/mouse_events.h"
#include "support/ui/chart_window_fixture.h"
#include "widgets/dialog_runner.h"
#include "widgets/meron_dialog.h"

namespace meron {
namespace {

using testing::countColour;
using testing::countLight;

const QColor kRed(255, 0, 0);
const QColor kGreen(80, 220, 70);

class PointFigureWindowTest : public ::testing::Test {
 protected:
  PointFigureWindowTest() : host_(market_.db()) {
    InstallApplicationFonts();
    RegisterPointFigureWindow();
    previousBeep_ = SetPaneBeep([this] { ++beeps_; });
    alfa_ = market_.addCompany("ALFA");
    // With a box of 1.00: up to 13, down to 10, up to 12, over the rows 10, 11, 12, 13.
    const Real prices[] = {10, 11, 12, 13, 11.5L, 10, 10.5L, 12};
    int n = 0;
    for (const Real price : prices) {
      ++n;
      market_.addSession(n, 1000, 500, {{alfa_, testing::quote(price, 1000)}});
    }
  }
  ~PointFigureWindowTest() override {
    SetPaneBeep(previousBeep_);
    SetDialogResponder({});
  }

  WindowParams chart(bool percentage = false, int box = 100) {
    WindowParams p;
    p.kind = WindowKind::kPointAndFigure;
    p.instrument = alfa_;
    p.position = 8;
    setKindDefaults(p);
    p.param1 = percentage ? 1 : 0;
    p.param3 = static_cast<std::int16_t>(box);
    return p;
  }

  std::unique_ptr<PointFigureWindow> window(const WindowParams& p, QSize size = {640, 440}) {
    std::unique_ptr<AnalysisWindow> made = makeOffscreenWindow(p, host_, size);
    auto* typed = dynamic_cast<PointFigureWindow*>(made.get());
    EXPECT_NE(typed, nullptr);
    made.release();
    return std::unique_ptr<PointFigureWindow>(typed);
  }

  static QImage picture(PointFigureWindow& w) { return w.pane()->grab().toImage(); }

  // Whether the box of `row` in shown column `column` holds any red, looked at inside its edges.
  static bool inked(const QImage& image, const PointFigurePane& pane, int column, int row) {
    const int s = pane.boxSize();
    const int x = PointFigurePane::kAxisX + column * s + 5;
    const int y = pane.height() - PointFigurePane::kBottomMargin - row * s;
    return countColour(image, QRect(x + 1, y - s + 1, s - 2, s - 2), kRed) > 0;
  }

  // A right-button stretch from one pane point to another.
  static void stretch(QWidget* pane, QPoint from, QPoint to) {
    test::mousePress(pane, from, Qt::RightButton);
    test::mouseMove(pane, to, Qt::RightButton);
    test::mouseRelease(pane, to, Qt::RightButton);
  }

  testing::SmallMarket market_;
  testing::MarketWindowHost host_;
  InstrumentNo alfa_ = 0;
  int beeps_ = 0;
  BeepFunction previousBeep_;
};

TEST_F(PointFigureWindowTest, BoxesStandWhereTheColumnsPutThem) {
  auto w = window(chart());
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->getTitle(), "ALFA - P & F - Sesja 8");
  EXPECT_EQ(w->helpContext(), 1353);
  EXPECT_EQ(w->buttonIds(), (std::vector<std::int16_t>{1,  0,  22, 28, 30, 39, 0,  23, 27, 29,
                                                       24, 26, 43, 44, 45, 25, 46, 47, 0,  6}));
  ASSERT_EQ(w->legendBar()->count(), 2);
  EXPECT_EQ(w->legendBar()->legend(0)->text(), "ALFA");
  EXPECT_TRUE(w->legendBar()->legend(1)->text().startsWith("Paczka 1"));

  PointFigurePane* pane = w->pane();
  ASSERT_EQ(pane->height(), 420);  // the window less the legend bar
  EXPECT_EQ(pane->boxSize(), (420 - 50) / 4);
  EXPECT_EQ(pane->scroll(), 0);
  const QImage image = picture(*w);
  // Column 0: the start in row 0 and crosses up to row 3; column 1 circles from row 2 down to
  // row 0; column 2 crosses in rows 1 and 2.
  const bool expected[3][4] = {
      {true, true, true, true}, {true, true, true, false}, {false, true, true, false}};
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 4; ++r)
      EXPECT_EQ(inked(image, *pane, c, r), expected[c][r]) << c << " " << r;
  // The start's circle is filled, the others are not; a cross crosses its box's centre.
  const int s = pane->boxSize(), base = 420 - 15;
  EXPECT_EQ(image.pixelColor(60 + s / 2, base - s / 2), kRed);
  EXPECT_NE(image.pixelColor(60 + s + s / 2, base - s / 2), kRed);
  EXPECT_EQ(image.pixelColor(60 + s / 2, base - s - s / 2), kRed);
  // The axis with its labels to the left.
  EXPECT_EQ(image.pixelColor(55, 200), QColor(Qt::white));
  EXPECT_GT(countLight(image, QRect(0, 20, 45, 380)), 30);
}

TEST_F(PointFigureWindowTest, TheNewestColumnsStayWhenFewerFit) {
  auto w = window(chart(), {230, 440});  // (230 - 65) / 92: one column
  ASSERT_NE(w, nullptr);
  PointFigurePane* pane = w->pane();
  EXPECT_EQ(pane->scroll(), 2);
  const QImage image = picture(*w);
  // Shown column 0 is column 2: crosses in rows 1 and 2, no start circle.
  EXPECT_FALSE(inked(image, *pane, 0, 0));
  EXPECT_TRUE(inked(image, *pane, 0, 1));
  EXPECT_TRUE(inked(image, *pane, 0, 2));
  w->resize(640, 440);
  EXPECT_EQ(pane->scroll(), 0);
}

TEST_F(PointFigureWindowTest, NothingToDrawShowsTheQuestionMark) {
  // No quotations at all; and a 1 % box over 10 .. 13 (27 rows) in a pane 60 pixels high.
  WindowParams empty = chart();
  empty.instrument = market_.addCompany("BETA");
  for (const auto& [params, size] :
       {std::pair{empty, QSize(640, 440)}, std::pair{chart(true, 1), QSize(640, 80)}}) {
    auto w = window(params, size);
    ASSERT_NE(w, nullptr);
    const QImage image = picture(*w);
    EXPECT_EQ(countColour(image, image.rect(), kRed), 0);
    EXPECT_GT(countLight(image, image.rect()), 300);
    const int before = beeps_;
    stretch(w->pane(), QPoint(100, 20), QPoint(150, 30));
    EXPECT_EQ(beeps_, before + 1);
    EXPECT_TRUE(w->pane()->trendLines().empty());
  }
}

TEST_F(PointFigureWindowTest, TrendLinesFollowTheirColumnsUntilDropped) {
  auto w = window(chart());
  ASSERT_NE(w, nullptr);
  PointFigurePane* pane = w->pane();
  const int s = pane->boxSize();
  const QPoint from(60 + s / 2, 300), to(60 + 2 * s + s / 2, 100);
  stretch(pane, from, to);
  ASSERT_EQ(pane->trendLines().size(), 1u);
  const PointFigurePane::TrendLine line = pane->trendLines().front();
  EXPECT_EQ(line.from.position, 0);
  EXPECT_EQ(line.to.position, 2);
  // The ends snap to the columns' centres and keep their heights (to the pixel's rounding).
  EXPECT_EQ(pane->pixelOf(line.from).x(), from.x());
  EXPECT_NEAR(pane->pixelOf(line.from).y(), from.y(), 1);
  EXPECT_NEAR(pane->pixelOf(line.to).y(), to.y(), 1);
  EXPECT_GT(countColour(picture(*w), pane->rect(), kGreen), 100);
  // A stretch that ends where it began adds nothing and does not beep.
  stretch(pane, to, to);
  EXPECT_EQ(pane->trendLines().size(), 1u);
  EXPECT_EQ(beeps_, 0);

  // Taller and wider: the line stays on columns 0 and 2 at the same heights.
  w->resize(800, 620);
  const int t = pane->boxSize();
  EXPECT_EQ(t, (600 - 50) / 4);
  EXPECT_EQ(pane->pixelOf(line.to).x(), 60 + 2 * t + t / 2);
  EXPECT_GT(countColour(picture(*w), pane->rect(), kGreen), 100);

  w->pressButton(PointFigureWindow::kDropTrendLines);
  EXPECT_TRUE(pane->trendLines().empty());
  EXPECT_EQ(countColour(picture(*w), pane->rect(), kGreen), 0);
}

// A new box from the legend: the columns computed again from the same prices, the lines gone.
TEST_F(PointFigureWindowTest, ANewBoxRecomputesWithoutARebuild) {
  auto w = window(chart());
  ASSERT_NE(w, nullptr);
  stretch(w->pane(), QPoint(100, 300), QPoint(200, 100));
  ASSERT_EQ(w->pane()->trendLines().size(), 1u);
  const AnalysisData* before = w->data();
  const int built = host_.built;
  SetDialogResponder([](MeronDialog& dialog) {
    dialog.control<QRadioButton>(200)->setChecked(true);
    dialog.control<QLineEdit>(202)->setText("10");
    dialog.control<QPushButton>(kIdOk)->click();
    return dialog.result() == QDialog::Accepted ? 1 : 0;
  });
  w->legendBar()->legendClicked(1);
  EXPECT_EQ(w->params().param1, 1);
  EXPECT_EQ(w->params().param3, 10);
  EXPECT_EQ(w->legendBar()->legend(1)->text(), "Paczka 10 %");
  EXPECT_EQ(host_.built, built);
  EXPECT_EQ(w->data(), before);
  EXPECT_TRUE(w->pane()->trendLines().empty());
  EXPECT_EQ(w->pointFigureData()->boxCount(), 3);
  EXPECT_EQ(w->pane()->boxSize(), (420 - 50) / 3);
}

TEST_F(PointFigureWindowTest, RefreshRule) {
  auto w = window(chart());
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->concerns(RefreshNotice{kRefreshSessions, 1, {}}));
  EXPECT_TRUE(w->concerns(RefreshNotice{kRefreshEvent, 1, {}}));
  EXPECT_FALSE(w->concerns(RefreshNotice{kRefreshAccount, 1, {}}));
  EXPECT_FALSE(w->concerns(RefreshNotice{kRefreshNewCompany, 1, {}}));
  const int built = host_.built;
  ASSERT_TRUE(w->rebuildData());
  w->showData();
  EXPECT_EQ(host_.built, built + 1);
  EXPECT_GT(countColour(picture(*w), w->pane()->rect(), kRed), 100);
  EXPECT_FALSE(w->concerns(RefreshNotice{kRefreshCompanyDeleted, 1, {alfa_, 0, 0}}));
  EXPECT_TRUE(w->isClosing());
}

}  // namespace
}  // namespace meron
