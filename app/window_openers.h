// The window openers: each fills a WindowParams record with the defaults of its kind, taken
// from the active window or the settings, and opens the window, or brings forward the open one
// whose record is byte-equal. The choices of session, company, density and period that the
// commands share live here too, and so do the analysis windows' host (the database, the factory
// request, the twin search, the frame's commands) and the maintenance tasks' context.
#pragma once

#include <QMdiSubWindow>
#include <functional>
#include <memory>

#include "analysis/framework/ui/analysis_window.h"
#include "analysis/framework/ui/window_host.h"
#include "db/instrument_list.h"
#include "db/market_view.h"
#include "widgets/maintenance_task.h"

namespace meron {

class Database;
class MainFrame;
class Settings;

// The icon of the MDI children of a window kind's family.
QIcon WindowIcon(int kind);

class WindowOpeners : public WindowHost, public MaintenanceContext {
 public:
  using MemoryTest = std::function<bool(int kilobytes)>;
  using DataFactory = std::function<std::unique_ptr<AnalysisData>(const WindowParams&)>;

  // `database` may be null only for a frame that opens no window (tests of the frame itself).
  WindowOpeners(MainFrame* frame, Settings* settings, Database* database);
  ~WindowOpeners() override;

  void setMemoryTest(MemoryTest test) { memoryTest_ = std::move(test); }
  void setDataFactory(DataFactory factory) { factory_ = std::move(factory); }
  // Replaces the database's market view (null: back to it); not owned.
  void setMarketView(const MarketView* view) { marketOverride_ = view; }
  bool enoughMemory(int kilobytes) const;
  bool hasDatabase() const { return database_ != nullptr; }

  // ---- Shared by the windows' host and the tasks' context ----
  Database& database() override;
  bool enoughMemory(int kilobytes) override { return memoryTest_(kilobytes); }

  // ---- The context of the maintenance tasks ----
  Settings& settings() override { return *settings_; }
  InstrumentNo defaultCompany(int kind) const override { return DefaultCompany(kind); }
  DayNo chooseSession(int flags, int textId, int kind) override {
    return ChooseSession(flags, textId, kind);
  }
  InstrumentNo chooseFinancialCompany(int months) override {
    return ChooseFinancialCompany(months);
  }
  void refreshAllWindows(std::int16_t code, const ChangedObject& changed) override;

  // ---- The host of the analysis windows ----
  const MarketView& market() const override;
  Toolbar* toolbar() override;
  bool gridShown() const override;
  bool infoWindowShown() const override;
  DayNo activeDate() const override;
  LegendServices& legendServices() override { return legendServices_; }
  MaintenanceContext* maintenance() override { return this; }
  std::unique_ptr<AnalysisData> createData(const WindowParams& params) override;
  AnalysisWindow* findOpenWindow(const WindowParams& params) override;
  void bringForward(AnalysisWindow* window) override;
  bool isActive(const AnalysisWindow* window) const override;
  void command(int id, std::intptr_t parameter) override;
  void openTechnicalChart(int kind) override;
  void openPeriodChart(int kind) override;
  void openWindow(const WindowParams& params, int memoryKb) override {
    OpenAnalysisWindow(params, memoryKb);
  }
  void openProfitChart(int month) override { OpenProfitChart(month); }
  void openPresentation(const WindowParams& source, int variant, std::int16_t value) override {
    OpenPresentationWindow(source, variant, value);
  }
  void openRatioChart(int kind, InstrumentNo company, const WindowParams& source, int a,
                      int b) override {
    OpenRatioChart(kind, company, source, a, b);
  }
  void toggleGrid() override;
  void toggleInfoWindow() override;

  // The active analysis window when it is not minimised, else null.
  AnalysisWindow* activeWindow() const;

  // ---- Choices ----
  // A day, or kNoDate when the user cancelled.
  DayNo ChooseSession(int flags, int textId, int kind);
  // The session number of a silent choice (flags 1, 2, 8, 16).
  SessionNo ChooseSessionNumber(int textId, int kind);
  // An instrument, or 94 when the user cancelled or nothing could be shown.
  InstrumentNo ChooseCompany(ListPredicate filter, int argument, int kind, int textId,
                             bool indexAllowed);
  // The default company of the maintenance dialogs: the active window's, else the settings'.
  InstrumentNo DefaultCompany(int kind) const;
  // A company for financial data entry, 94 for none.
  InstrumentNo ChooseFinancialCompany(int periodMonths);
  int ActiveDensity() const;
  int ActivePeriod(bool stepBack, int months) const;

  // ---- Openers ----
  // The common tail: reuse a twin, test memory, build the window and its data, create it.
  void OpenAnalysisWindow(const WindowParams& params, int memoryKb);
  void OpenSimpleWindow(int kind, int memoryKb);  // kinds 2 and 3
  void OpenCompanyPresentation();                 // kind 1
  void OpenSessionWindow(int kind, int textId, int excludedKind, int memoryKb, bool withDensity,
                         std::int16_t param1, int companiesNeeded = 0);
  void OpenAdvanceDecline();                                 // kind 18
  void OpenRelativeStrength();                               // kind 15
  void OpenComparison();                                     // kind 17
  void OpenChangeWindow(int kind, std::intptr_t parameter);  // kinds 23, 24
  void OpenFundamental(int kind);
  void OpenStatementPresentation(bool monthly);
  void OpenHalfYearData();  // kind 35
  void OpenPresentationWindow(const WindowParams& source, int variant, std::int16_t value);
  void OpenProfitChart(int period);  // kind 37
  void OpenRatioChart(int kind, InstrumentNo company, const WindowParams& source, int a, int b);
  bool ChooseChartCompany(InstrumentNo* company, ListPredicate filter, int argument);

  // Whether the window kind an opener needs is built.
  static bool KindBuilt(int kind);

 private:
  bool needCompanies(int count);
  bool needSessions();
  // A company listed on the day of the window's session (question 878) for a window of its
  // kind, or 94 when the user cancelled.
  InstrumentNo chooseCompanyOnSession(const WindowParams& params, bool indexAllowed);
  QMdiSubWindow* subWindowOf(const AnalysisWindow* window) const;
  DayNo askSession(DayNo day, int textId);
  bool choiceList(ListPredicate filter, int argument, bool withIndices,
                  std::vector<ChoiceItem>* items);
  // The settings' active company, 94 when that company is no longer in the database.
  InstrumentNo settingsCompany() const;

  MainFrame* frame_;
  Settings* settings_;
  Database* database_;
  std::unique_ptr<MarketView> databaseMarket_;
  const MarketView* marketOverride_ = nullptr;
  LegendServices legendServices_;
  MemoryTest memoryTest_;
  DataFactory factory_;
};

}  // namespace meron
