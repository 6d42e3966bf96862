// The host of windows drawn without a frame (rendering to a file, tests): one database, the view
// settings given to it, no toolbar, no other windows and no frame commands. Data objects come
// from the database through the table of kinds.
#pragma once

#include "analysis/framework/ui/window_host.h"
#include "db/market_view.h"

namespace meron {

struct ViewSettings {
  bool grid = false;        // "Siatka"
  bool infoWindow = false;  // "Okienko"
};

class BasicWindowHost : public WindowHost {
 public:
  explicit BasicWindowHost(Database& database, ViewSettings view = {});

  ViewSettings view;

  Database& database() override { return database_; }
  const MarketView& market() const override { return market_; }
  Toolbar* toolbar() override { return nullptr; }
  bool gridShown() const override { return view.grid; }
  bool infoWindowShown() const override { return view.infoWindow; }
  LegendServices& legendServices() override { return legendServices_; }
  bool enoughMemory(int) override { return true; }

  std::unique_ptr<AnalysisData> createData(const WindowParams& params) override;
  AnalysisWindow* findOpenWindow(const WindowParams&) override { return nullptr; }
  void bringForward(AnalysisWindow*) override {}
  bool isActive(const AnalysisWindow*) const override { return false; }
  void command(int, std::intptr_t) override {}
  void openTechnicalChart(int) override {}
  void openPeriodChart(int) override {}
  void toggleGrid() override { view.grid = !view.grid; }
  void toggleInfoWindow() override { view.infoWindow = !view.infoWindow; }

 private:
  Database& database_;
  DatabaseMarketView market_;
  LegendServices legendServices_;
};

}  // namespace meron
