// What analysis windows need from the program around them: the database they show, the market
// view the choices read, the toolbar their buttons go to, the two view settings, the active
// date, the data-object factory, the search for an open window with given parameters, the
// frame's commands and the chart openers. The window openers provide it in the program;
// BasicWindowHost serves drawing without a frame (rendering to a file, tests). A window is given
// its host by whoever makes it, before its data object is asked for, and the host outlives its
// windows.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "analysis/framework/analysis_data.h"
#include "analysis/framework/ui/legend_services.h"
#include "analysis/framework/window_params.h"
#include "util/calendar.h"

namespace meron {

class AnalysisWindow;
class Database;
class MaintenanceContext;
class MarketView;
class Toolbar;

class WindowHost {
 public:
  virtual ~WindowHost() = default;

  virtual Database& database() = 0;
  virtual const MarketView& market() const = 0;
  // The frame's toolbar; null where there is none.
  virtual Toolbar* toolbar() = 0;
  // "Siatka" (the dotted grid) and "Okienko" (the info floaters).
  virtual bool gridShown() const = 0;
  virtual bool infoWindowShown() const = 0;
  // What the legends ask for: instrument names and the session and company choices.
  virtual LegendServices& legendServices() = 0;
  // The settings' active date; today where there are no settings.
  virtual DayNo activeDate() const { return today(); }
  // Whether n KB can be allocated for a window's working memory.
  virtual bool enoughMemory(int kilobytes) = 0;
  // What a window's own maintenance commands (the presentation's event editing) run in; null
  // where the host changes nothing.
  virtual MaintenanceContext* maintenance() { return nullptr; }

  // A new data object for `params`, or null (the host has then shown message 124).
  virtual std::unique_ptr<AnalysisData> createData(const WindowParams& params) = 0;
  // The open window whose parameters equal `params` in all 22 bytes, or null.
  virtual AnalysisWindow* findOpenWindow(const WindowParams& params) = 0;
  // Brings `window` to the top, restored when it was minimised.
  virtual void bringForward(AnalysisWindow* window) = 0;
  virtual bool isActive(const AnalysisWindow* window) const = 0;

  virtual void command(int id, std::intptr_t parameter) = 0;
  virtual void openTechnicalChart(int kind) = 0;
  virtual void openPeriodChart(int kind) = 0;
  // Opens the window of a record another window filled (a chart of the selected row, the table
  // a chart came from), or brings forward its open twin; nothing where the host opens no
  // windows.
  virtual void openWindow(const WindowParams& params, int memoryKb) {
    (void)params;
    (void)memoryKb;
  }
  // The net-profit chart of a company the user chooses, at `month` (-1: the default month).
  virtual void openProfitChart(int month) { (void)month; }
  // The statement window `variant` (0 the monthly chart, 1 the monthly table, 2 the quarterly
  // chart, 3 the quarterly table) over `source`'s fields, with `value` handed over; a host
  // without windows opens nothing.
  virtual void openPresentation(const WindowParams& source, int variant, std::int16_t value) {
    (void)source;
    (void)variant;
    (void)value;
  }
  // The valuation or ratio chart `kind` of `company`, from `source` and the kind's values a, b.
  virtual void openRatioChart(int kind, InstrumentNo company, const WindowParams& source, int a,
                              int b) {
    (void)kind;
    (void)company;
    (void)source;
    (void)a;
    (void)b;
  }
  // Buttons 2 and 3: flip the setting and tell every open window.
  virtual void toggleGrid() = 0;
  virtual void toggleInfoWindow() = 0;
};

// The legend services of the program: instrument names as `names` gives them and the choice
// dialogs 107 and 118 over `market`, which must outlive them.
LegendServices DialogLegendServices(std::function<std::string(InstrumentNo)> names,
                                    const MarketView& market);

}  // namespace meron
