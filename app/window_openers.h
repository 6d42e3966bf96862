// The window openers: each fills a WindowParams record with the defaults of its kind, taken
// from the active window or the settings, and opens the window, or brings forward the open one
// whose record is byte-equal. The choices of session, company, density and period that the
// commands share live here too, and so does the analysis windows' host (the factory request,
// the twin search, the frame's commands).
#pragma once

#include <QMdiSubWindow>
#include <functional>
#include <memory>

#include "analysis/framework/ui/analysis_window.h"
#include "analysis/framework/ui/window_host.h"
#include "app/market_view.h"
#include "db/instrument_list.h"

namespace meron {

class MainFrame;
class Settings;

// Flags of ChooseSession.
enum SessionChoiceFlags : int {
  kSessionFromWindow = 1,     // the active window's day
  kSessionFromSettings = 2,   // else the settings' active date
  kSessionAlwaysAsk = 4,      // the dialog, always
  kSessionMustExist = 8,      // a day without a session asks (or snaps, with 16)
  kSessionSnap = 16,          // ... snaps silently to the last session before it
};

class WindowOpeners : public WindowHost {
 public:
  using MemoryTest = std::function<bool(int kilobytes)>;
  using DataFactory = std::function<std::unique_ptr<AnalysisData>(const WindowParams&)>;

  WindowOpeners(MainFrame* frame, Settings* settings);
  ~WindowOpeners() override;

  void setMemoryTest(MemoryTest test) { memoryTest_ = std::move(test); }
  void setDataFactory(DataFactory factory) { factory_ = std::move(factory); }
  bool enoughMemory(int kilobytes) const;
  Settings* settings() const { return settings_; }

  // ---- The host of the analysis windows ----
  std::unique_ptr<AnalysisData> createData(const WindowParams& params) override;
  AnalysisWindow* findOpenWindow(const WindowParams& params) override;
  void bringForward(AnalysisWindow* window) override;
  bool isActive(const AnalysisWindow* window) const override;
  void command(int id, std::intptr_t parameter) override;
  void openTechnicalChart(int kind) override;
  void openPeriodChart(int kind) override;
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
  void OpenSimpleWindow(int kind, int memoryKb);          // kinds 2 and 3
  void OpenCompanyPresentation();                          // kind 1
  void OpenSessionWindow(int kind, int textId, int excludedKind, int memoryKb,
                         bool withDensity, std::int16_t param1, int companiesNeeded = 0);
  void OpenAdvanceDecline();                               // kind 18
  void OpenRelativeStrength();                             // kind 15
  void OpenComparison();                                   // kind 17
  void OpenChangeWindow(int kind, std::intptr_t parameter);  // kinds 23, 24
  void OpenFundamental(int kind);
  void OpenStatementPresentation(bool monthly);
  void OpenHalfYearData();                                 // kind 35
  void OpenPresentationWindow(const WindowParams& source, int variant, std::int16_t value);
  void OpenProfitChart(int period);                        // kind 37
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
  MemoryTest memoryTest_;
  DataFactory factory_;
  WindowHost* previousHost_;
};

}  // namespace meron
