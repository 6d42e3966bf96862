/*
 * Drives a whole chart window over a small market and checks what it shows and what it stores. The
 * fixture fills the parameters, creates the data from them, lays it out and only then shows the
 * window; the tests act through legend clicks and button numbers. A dialog opened by a click is
 * answered by the responder set just before it, and stored formations are read back from the
 * market's database.
 */
#include "analysis/framework/ui/chart_frame_window.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QScrollBar>

#include "analysis/framework/analysis_data_factory.h"
#include "analysis/framework/ui/view_settings.h"
#include "analysis/framework/window_defaults.h"
#include "analysis/technical/chart_data.h"
#include "app/dialog_runner.h"
#include "support/small_market.h"

namespace meron {
namespace {

// A Bollinger chart of ALFA over 60 sessions, set up as its opener sets it up.
class ChartFrameWindowTest : public ::testing::Test {
 protected:
  ChartFrameWindowTest() {
    company = market.addCompany("ALFA");
    for (int n = 1; n <= 60; ++n) {
      QuoteRecord quote;
      quote.price = 10 + n % 7;
      quote.turnover = 1000 * n;
      quote.note = 0;
      market.addSession(n, 1000 + n, 500 + n, {{company, quote}});
    }
    SetViewSettingsOverride(&view);
    WindowParams params;
    // The kind is set before setKindDefaults() and the instrument, session and density after it,
    // so the defaults cannot overwrite the values the tests count on.
    params.kind = 7;
    setKindDefaults(params);
    params.instrument = company;
    params.position = 60;
    params.density = 12;
    window.setParams(params);
    window.setData(createAnalysisData(window.params(), market.db()));
    window.prepareLayout();
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.resize(600, 400);
    window.show();
    window.setUp();
  }
  // Both hooks are cleared while the members still exist, because the settings override points at
  // view, which is destroyed with the fixture.
  ~ChartFrameWindowTest() override {
    SetViewSettingsOverride(nullptr);
    SetDialogResponder({});
  }

  std::vector<std::string> legendTexts() {
    std::vector<std::string> texts;
    for (int i = 0; i < window.legendBar()->count(); ++i)
      texts.push_back(window.legendBar()->legend(i)->text().toStdString());
    return texts;
  }

  testing::SmallMarket market;
  InstrumentNo company = 0;
  ViewSettings view{false, true};
  ChartFrameWindow window;
};

TEST_F(ChartFrameWindowTest, ShowsTheFrameWithTheKindsLegendsAndAFloaterAtTheLastSession) {
  EXPECT_EQ(window.legendCount(), 5);
  EXPECT_EQ(legendTexts(),
            (std::vector<std::string>{"ALFA", "Sesja nr 60", "Gęstość 12", "SK - 20", "x   2.0"}));
  ASSERT_TRUE(window.framePane()->ready());
  EXPECT_EQ(window.legendBar()->geometry(), QRect(0, 380, 600, 20));
  EXPECT_EQ(window.framePane()->geometry(), QRect(0, 0, 600, 380));
  ASSERT_NE(window.floaterHost()->floater(), nullptr);
  EXPECT_EQ(window.framePane()->cursorIndex(), 60);

  view.infoWindow = false;
  window.infoWindowSettingChanged();
  EXPECT_EQ(window.floaterHost()->floater(), nullptr);
  EXPECT_EQ(window.framePane()->cursorIndex(), -1);
}

TEST_F(ChartFrameWindowTest, ALegendChangeIsLaidOutAgainAndTheFactorDropsTheFormations) {
  // The reference is taken once and read again after the click, so the new layout has to appear in
  // the same data object.
  const auto& chart = dynamic_cast<const ChartData&>(*window.data());
  const int shownBefore = chart.visibleCount();
  window.addFormation(FormationPoint{50, 12}, FormationPoint{58, 14});
  ASSERT_FALSE(window.formations()->empty());

  SetDialogResponder([](MeronDialog& dialog) {
    dialog.control<QScrollBar>(200)->setValue(24);
    dialog.control<QAbstractButton>(1)->click();
    return dialog.result();
  });
  window.legendBar()->legendClicked(2);  // density
  EXPECT_EQ(window.params().density, 24);
  EXPECT_LT(chart.visibleCount(), shownBefore);
  EXPECT_EQ(legendTexts()[2], "Gęstość 24");
  EXPECT_FALSE(window.formations()->empty());  // a new density keeps them

  SetDialogResponder([](MeronDialog& dialog) {
    dialog.control<QLineEdit>(200)->setText("2.5");
    dialog.control<QAbstractButton>(1)->click();
    return dialog.result();
  });
  window.legendBar()->legendClicked(4);  // the band factor, part of the formations' key
  // The factor is held in tenths: 2.5 typed in becomes 25, and the 2.0 of the start is the 20 in
  // the stored key below.
  EXPECT_EQ(window.params().instrument2, 25);
  EXPECT_EQ(legendTexts()[4], "x   2.5");
  EXPECT_TRUE(window.formations()->empty());
  // The line was stored under the old factor before the change, and stays there.
  FormationList stored;
  ASSERT_TRUE(market.db().formations().formationsOf({7, company, 20}, &stored));
  EXPECT_FALSE(stored.empty());
  // Emptied so that the next check speaks of the key with 25 alone.
  stored.clear();
  ASSERT_TRUE(market.db().formations().formationsOf({7, company, 25}, &stored));
  EXPECT_TRUE(stored.empty());
}

// Hiding with 5 must save first, since the test never stores the line itself and 4 brings it back.
// After 6 the same 4 finds nothing, so deleting reaches the store as well as the screen.
TEST_F(ChartFrameWindowTest, FormationButtonsShowHideAndDelete) {
  window.addFormation(FormationPoint{50, 12}, FormationPoint{58, 14});
  window.pressButton(5);
  EXPECT_TRUE(window.formations()->empty());
  window.pressButton(4);
  EXPECT_FALSE(window.formations()->empty());
  window.pressButton(6);
  EXPECT_TRUE(window.formations()->empty());
  window.pressButton(4);
  EXPECT_TRUE(window.formations()->empty());
}

}  // namespace
}  // namespace meron
