/*
 * Opens the analysis windows and serves them as their host. An opener checks that there are enough
 * companies or sessions, picks the session or period, the company and the density from the active
 * window or else from the settings, and puts them into a WindowParams. OpenAnalysisWindow() then
 * brings forward a window with equal parameters or makes a new one. The checks and choices go
 * through market(), while the analysis data is made from database_. An opener that cannot go on,
 * or whose dialog is cancelled, returns without a window.
 */
#include "app/window_openers.h"

#include <QApplication>
#include <QIcon>
#include <QMdiArea>
#include <QStyle>
#include <algorithm>
#include <map>
#include <new>

#include "analysis/framework/ui/window_registry.h"
#include "analysis/framework/window_kind.h"
#include "analysis/kinds/analysis_kinds.h"
#include "app/main_frame.h"
#include "app/meron_app.h"
#include "db/database.h"
#include "db/market_view.h"
#include "util/calendar.h"
#include "util/messages.h"
#include "util/settings.h"
#include "widgets/choice_dialogs.h"
#include "widgets/dialog_runner.h"

namespace meron {

namespace {

// The wait cursor for the span of a database read or a window creation.
class WaitCursor {
 public:
  // Qt keeps override cursors on a stack, so each set needs one restore. Tying them to a scope
  // gives that on every way out, early returns included.
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  // A copy would restore the cursor a second time and take away one that somebody else had set.
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

// Asks for one block of the given size and frees it on return, so the answer holds for this moment
// and reserves nothing. A size of 0 or less passes without a try.
bool trialAllocation(int kilobytes) {
  if (kilobytes <= 0) return true;
  std::unique_ptr<char[]> trial(new (std::nothrow) char[static_cast<size_t>(kilobytes) * 1024]);
  return trial != nullptr;
}

QStyle::StandardPixmap familyPixmap(WindowFamily family) {
  switch (family) {
    case WindowFamily::kList: return QStyle::SP_FileDialogListView;
    case WindowFamily::kCash: return QStyle::SP_DriveHDIcon;
    case WindowFamily::kTable: return QStyle::SP_FileDialogDetailedView;
    default: return QStyle::SP_ComputerIcon;
  }
}

}  // namespace

// Made once per family: the style reads the icon's pictures anew every time it is asked.
QIcon WindowIcon(int kind) {
  // The key is the pixmap and not the family, so families that share a picture share the icon. The
  // map is not locked; like the style it asks, it belongs to the GUI thread.
  static std::map<QStyle::StandardPixmap, QIcon> made;
  const QStyle::StandardPixmap pixmap = familyPixmap(windowFamily(kind));
  auto found = made.find(pixmap);
  if (found == made.end())
    found = made.emplace(pixmap, QApplication::style()->standardIcon(pixmap)).first;
  return found->second;
}

namespace {

// Gives the object name that OpenAnalysisWindow() sets on a window. A kind without a family gets
// the chart name.
const char* familyClassName(int kind) {
  switch (windowFamily(kind)) {
    case WindowFamily::kList: return "MERON_LIST";
    case WindowFamily::kCash: return "MERON_CASH";
    case WindowFamily::kTable: return "MERON_TABLE";
    case WindowFamily::kChart: return "MERON_CHART";
    case WindowFamily::kNone: break;
  }
  return "MERON_CHART";
}

// Any length other than 1 or 3 months counts as a half-year.
ListPredicate listedInPeriodOfDay(int months) {
  if (months == 1) return ListPredicate::SharesListedInMonthOfDay;
  if (months == 3) return ListPredicate::SharesListedInQuarterOfDay;
  return ListPredicate::SharesListedInHalfYearOfDay;
}

}  // namespace

// databaseMarket_ gets an object in both cases, an empty view when there is no database, so
// market() can dereference it without a test.
WindowOpeners::WindowOpeners(MainFrame* frame, Settings* settings, Database* database)
    : frame_(frame), settings_(settings), database_(database) {
  if (database_ != nullptr) {
    databaseMarket_ = std::make_unique<DatabaseMarketView>(*database_);
  } else {
    databaseMarket_ = std::make_unique<EmptyMarketView>();
  }
  // Comes after databaseMarket_ is set, because market() is called right here and not when the
  // legend needs it.
  legendServices_ = DialogLegendServices(
      [this](InstrumentNo no) {
        return database_ != nullptr ? database_->instrumentName(no)
                                    : Database::fixedInstrumentName(no);
      },
      market());
  // The application object is looked up at each call, and a trial allocation stands in when there
  // is none.
  memoryTest_ = [](int kilobytes) {
    MeronApp* app = MeronApp::instance();
    return app != nullptr ? app->EnoughMemory(kilobytes) : trialAllocation(kilobytes);
  };
  // Null when there is no database or the kind has no analysis data; createData() turns that into
  // message 124.
  factory_ = [this](const WindowParams& params) -> std::unique_ptr<AnalysisData> {
    if (database_ == nullptr || !hasAnalysisData(params.kind)) return nullptr;
    return createAnalysisData(params, *database_);
  };
}

WindowOpeners::~WindowOpeners() = default;

bool WindowOpeners::enoughMemory(int kilobytes) const { return memoryTest_(kilobytes); }

Database& WindowOpeners::database() {
  // Windows and tasks exist only over an open database.
  if (database_ == nullptr) FatalError(10);
  return *database_;
}

// The override takes the place of the database's view in the checks and choices; the factory set
// in the constructor goes on reading database_.
const MarketView& WindowOpeners::market() const {
  return marketOverride_ != nullptr ? *marketOverride_ : *databaseMarket_;
}

Toolbar* WindowOpeners::toolbar() { return frame_->toolbar(); }

bool WindowOpeners::gridShown() const { return settings_->grid != 0; }

bool WindowOpeners::infoWindowShown() const { return settings_->infoWindow != 0; }

DayNo WindowOpeners::activeDate() const { return settings_->activeDate(); }

void WindowOpeners::refreshAllWindows(std::int16_t code, const ChangedObject& changed) {
  frame_->RefreshAllWindows(code, changed);
}

bool WindowOpeners::KindBuilt(int kind) { return WindowKindBuilt(kind); }

// ---- Host ----

std::unique_ptr<AnalysisData> WindowOpeners::createData(const WindowParams& params) {
  std::unique_ptr<AnalysisData> data;
  // The block ends the wait cursor before the message is shown. A missing factory and a factory
  // that gives nothing end in the same message.
  if (factory_) {
    WaitCursor wait;
    data = factory_(params);
  }
  if (!data) ShowStatus(124, true);
  return data;
}

// The window is only compared by address, so nothing is read through the pointer.
QMdiSubWindow* WindowOpeners::subWindowOf(const AnalysisWindow* window) const {
  if (window == nullptr) return nullptr;
  for (QMdiSubWindow* sub : frame_->mdiArea()->subWindowList())
    if (sub->widget() == window) return sub;
  return nullptr;
}

AnalysisWindow* WindowOpeners::findOpenWindow(const WindowParams& params) {
  for (QMdiSubWindow* sub : frame_->mdiArea()->subWindowList()) {
    AnalysisWindow* window = AsAnalysisWindow(sub->widget());
    // A window on its way out (closed, awaiting its deferred destruction) is no longer open.
    if (window == nullptr || window->isClosing() || sub->isHidden()) continue;
    // The parameters are compared, not just the kind: a chart of the same kind for another company
    // is a window of its own.
    if (window->params() == params) return window;
  }
  return nullptr;
}

void WindowOpeners::bringForward(AnalysisWindow* window) {
  QMdiSubWindow* sub = subWindowOf(window);
  if (sub == nullptr) return;
  // Restored first, since activating a minimised window would leave it an icon.
  if (sub->isMinimized()) sub->showNormal();
  frame_->mdiArea()->setActiveSubWindow(sub);
  sub->raise();
}

// A minimised window can be active here, whereas activeWindow() gives null for it.
bool WindowOpeners::isActive(const AnalysisWindow* window) const {
  QMdiSubWindow* sub = frame_->mdiArea()->activeSubWindow();
  return sub != nullptr && sub->widget() == window;
}

void WindowOpeners::command(int id, std::intptr_t parameter) { frame_->command(id, parameter); }

// The setting changes before the windows are told, so a window that asks gridShown() while
// redrawing gets the new state.
void WindowOpeners::toggleGrid() {
  settings_->toggleGrid();
  frame_->ForEachWindow([](QWidget* child) {
    if (AnalysisWindow* window = AsAnalysisWindow(child)) window->gridSettingChanged();
  });
}

// The same order as in toggleGrid(): setting first, then windows.
void WindowOpeners::toggleInfoWindow() {
  settings_->toggleInfoWindow();
  frame_->ForEachWindow([](QWidget* child) {
    if (AnalysisWindow* window = AsAnalysisWindow(child)) window->infoWindowSettingChanged();
  });
}

// Null when no child is active or when the active one is minimised, closing or not an analysis
// window. Callers then fall back on the settings.
AnalysisWindow* WindowOpeners::activeWindow() const {
  QMdiSubWindow* sub = frame_->mdiArea()->activeSubWindow();
  if (sub == nullptr || sub->isMinimized()) return nullptr;
  AnalysisWindow* window = AsAnalysisWindow(sub->widget());
  return window != nullptr && !window->isClosing() ? window : nullptr;
}

// ---- Preconditions ----

bool WindowOpeners::needCompanies(int count) {
  if (market().companyCount() >= count) return true;
  // One message is for a missing second company, the other for having none at all.
  ShowStatus(count >= 2 ? 182 : 123, true);
  return false;
}

bool WindowOpeners::needSessions() {
  if (market().sessionCount() >= 1) return true;
  ShowStatus(169, true);
  return false;
}

// The stored company may no longer be in the market, so numbers from kFirstCompany up are looked
// up and dropped when unknown. Lower numbers pass without the lookup.
InstrumentNo WindowOpeners::settingsCompany() const {
  InstrumentNo company = settings_->activeCompany;
  if (company >= kFirstCompany && !market().companyExists(company)) return kNoInstrument;
  return company;
}

// ---- Choices ----

DayNo WindowOpeners::askSession(DayNo day, int textId) {
  SessionChoiceDialog dialog(frame_, market().sessionList(), textId, day);
  // A result other than 1 counts as cancelled and gives kNoDate.
  if (RunDialog(dialog) != 1) return kNoDate;
  return dialog.chosenDay();
}

// The flags say where the day may come from and what happens when it has no session. The active
// window goes first and the settings' date second; a caller that allows neither source ends in
// FatalError(60). Then the day is asked for, snapped to a session or returned as it is. kNoDate
// comes back when the user cancels.
DayNo WindowOpeners::ChooseSession(int flags, int textId, int kind) {
  DayNo day = kNoDate;
  if ((flags & kSessionFromWindow) != 0) {
    AnalysisWindow* window = activeWindow();
    // A window of the kind being opened does not lend its day, so the settings' date is taken when
    // that source is allowed.
    if (window != nullptr && window->params().kind != kind) day = window->currentDay();
  }
  if (day == kNoDate && (flags & kSessionFromSettings) != 0) day = settings_->activeDate();
  if (day == kNoDate) FatalError(60);
  // This flag wins over the others: the dialog opens even when the day has a session, with that
  // day passed in as the start.
  if ((flags & kSessionAlwaysAsk) != 0) return askSession(day, textId);
  // Without kSessionMustExist the day is returned unchecked, so such a caller must cope with a day
  // that has no session.
  if ((flags & kSessionMustExist) != 0 && SessionOnDay(market(), day) == 0) {
    if ((flags & kSessionSnap) != 0) return SnapToSession(market(), day);
    return askSession(day, textId);
  }
  return day;
}

SessionNo WindowOpeners::ChooseSessionNumber(int textId, int kind) {
  // With these flags no dialog opens: a day without a session is snapped to one. The result is 0
  // when no day comes back.
  DayNo day = ChooseSession(
      kSessionFromWindow | kSessionFromSettings | kSessionMustExist | kSessionSnap, textId, kind);
  return day == kNoDate ? 0 : SessionOnDay(market(), day);
}

// Takes the instrument of the active window unless that window is of the given kind, then the
// settings' company. Anything below kWig counts as no instrument.
InstrumentNo WindowOpeners::DefaultCompany(int kind) const {
  InstrumentNo company = kNoInstrument;
  if (AnalysisWindow* window = activeWindow())
    company = window->params().kind == kind ? kNoInstrument : window->currentInstrument();
  if (company < kWig) company = settingsCompany();
  return company;
}

InstrumentNo WindowOpeners::chooseCompanyOnSession(const WindowParams& params, bool indexAllowed) {
  // The position has to be filled in before this call, as it is turned back into the day whose
  // companies are listed.
  const DayNo day = DayOfSession(market(), params.position);
  return ChooseCompany(ListPredicate::ListedAtDay, day, params.kind, 878, indexAllowed);
}

bool WindowOpeners::choiceList(ListPredicate filter, int argument, bool withIndices,
                               std::vector<ChoiceItem>* items) {
  return InstrumentChoices(market(), filter, argument, withIndices, items);
}

// Returns the default at once when it fits and opens the dialog only when it does not. The filter
// shapes the dialog's list; it is not applied to the default.
InstrumentNo WindowOpeners::ChooseCompany(ListPredicate filter, int argument, int kind, int textId,
                                          bool indexAllowed) {
  InstrumentNo company = DefaultCompany(kind);
  // With indices allowed any instrument will do; otherwise an index is not enough and the number
  // must be a company's.
  if (indexAllowed ? company != kNoInstrument : company >= kFirstCompany) return company;
  std::vector<ChoiceItem> items;
  // The memory test comes first, so the list is not built when it fails. Both failures give the
  // same message.
  if (!enoughMemory(10) || !choiceList(filter, argument, indexAllowed, &items)) {
    ShowStatus(101, true);
    return kNoInstrument;
  }
  CompanyChoiceDialog dialog(frame_, items, textId, company);
  if (RunDialog(dialog) != 1) {
    ShowStatus(103, false);
    return kNoInstrument;
  }
  return dialog.chosen();
}

// Opens the dialog even when a company is at hand; the active one is just the first suggestion.
InstrumentNo WindowOpeners::ChooseFinancialCompany(int periodMonths) {
  InstrumentNo company = kNoInstrument;
  if (AnalysisWindow* window = activeWindow()) company = window->currentInstrument();
  // An odd number from the window is given up for the settings' company, while an odd number from
  // the settings loses its lowest bit on the next line: 41 would become 40.
  if (company < kFirstCompany || (company & 1) != 0) company = settingsCompany();
  company = static_cast<InstrumentNo>(company & ~1);
  if (company < kFirstCompany) company = kNoInstrument;
  std::vector<ChoiceItem> items;
  // Going ahead without the dialog would open the entry for a company the user never chose.
  if (!enoughMemory(50) ||
      !choiceList(listedInPeriodOfDay(periodMonths), settings_->activeDate(), false, &items)) {
    ShowStatus(101, true);
    return kNoInstrument;
  }
  CompanyChoiceDialog dialog(frame_, items, 910, company);
  if (RunDialog(dialog) != 1) return kNoInstrument;
  return dialog.chosen();
}

// A density of 0 or less means the window has none to offer, so the standard one from the settings
// is used.
int WindowOpeners::ActiveDensity() const {
  if (AnalysisWindow* window = activeWindow(); window != nullptr && window->density() > 0)
    return window->density();
  return settings_->density;
}

// Turns the active day into the number of its month, quarter, half-year or year, for 1, 3, 6 and
// any other value of `months`.
int WindowOpeners::ActivePeriod(bool stepBack, int months) const {
  DayNo day = kNoDate;
  if (AnalysisWindow* window = activeWindow()) day = window->currentDay();
  bool fromSettings = day == kNoDate;
  if (fromSettings) day = settings_->activeDate();
  int number;
  switch (months) {
    case 1: number = monthNo(day); break;
    case 3: number = quarterNo(day); break;
    case 6: number = halfYearNo(day); break;
    // Two half-years make a year: 190 and 191 both give 95.
    default: number = halfYearNo(day) / 2; break;
  }
  // Steps back only when the day came from the settings and they follow the current date, so that
  // the period still running gives way to the one before: month 400 becomes 399. A day taken from
  // a window or set by the user keeps its period, and 0 stays 0.
  if (stepBack && fromSettings && settings_->dateIsSet == 0 && number != 0) --number;
  return number;
}

// *company goes in as the suggestion and is overwritten only when the dialog is confirmed; on
// false it is unchanged.
bool WindowOpeners::ChooseChartCompany(InstrumentNo* company, ListPredicate filter, int argument) {
  std::vector<ChoiceItem> items;
  if (!enoughMemory(10) || !choiceList(filter, argument, false, &items)) {
    ShowStatus(101, true);
    return false;
  }
  CompanyChoiceDialog dialog(frame_, items, 456, *company);
  if (RunDialog(dialog) != 1) {
    ShowStatus(103, false);
    return false;
  }
  *company = dialog.chosen();
  return true;
}

// ---- Openers ----

void WindowOpeners::OpenAnalysisWindow(const WindowParams& params, int memoryKb) {
  // The search for an equal window comes before the memory test, so a window already open can be
  // brought forward even when memory is short.
  if (AnalysisWindow* twin = findOpenWindow(params)) {
    bringForward(twin);
    return;
  }
  if (!enoughMemory(memoryKb)) {
    ShowStatus(101, true);
    return;
  }
  std::unique_ptr<AnalysisWindow> window(MakeWindow(params.kind));
  // No window comes back for a kind that cannot be made, and the call ends here.
  if (!window) return;
  window->setHost(this);
  window->setParams(params);
  window->setObjectName(QString::fromLatin1(familyClassName(params.kind)));
  // The host and the parameters are in place before the data is asked for. On failure the
  // unique_ptr deletes the window, and nothing has been added to the frame yet.
  if (!window->requestData()) return;
  window->prepareLayout();
  // Read before addChild(), while the active window is still the previous one. The new window
  // follows its state and is maximised when there was none.
  QMdiSubWindow* active = frame_->mdiArea()->activeSubWindow();
  bool maximised = active == nullptr || active->isMaximized();
  // The unique_ptr gives the window up here, so nothing after this line may delete it.
  AnalysisWindow* created = window.release();
  QMdiSubWindow* sub;
  {
    WaitCursor wait;
    sub = frame_->addChild(created);
    sub->setWindowIcon(WindowIcon(params.kind));
    if (maximised) {
      sub->showMaximized();
    } else {
      sub->show();
    }
    frame_->mdiArea()->setActiveSubWindow(sub);
    // Runs last, when the window has its place in the frame, is shown and is active.
    created->setUp();
  }
  ShowStatus(0, false);
}

// For kinds that need no session, company or density: everything except the kind keeps its
// default.
void WindowOpeners::OpenSimpleWindow(int kind, int memoryKb) {
  WindowParams params;
  params.kind = static_cast<std::int16_t>(kind);
  OpenAnalysisWindow(params, memoryKb);
}

void WindowOpeners::OpenCompanyPresentation() {
  if (!needCompanies(1)) return;
  InstrumentNo company =
      ChooseCompany(ListPredicate::Shares, 0, WindowKind::kCompanyPresentation, 857, false);
  if (company == kNoInstrument) return;
  WindowParams params;
  params.kind = WindowKind::kCompanyPresentation;
  params.instrument = company;
  OpenAnalysisWindow(params, 40);
}

void WindowOpeners::openTechnicalChart(int kind) {
  if (!needSessions() || !needCompanies(1)) return;
  WindowParams params;
  params.kind = static_cast<std::int16_t>(kind);
  // The session comes before the company, because chooseCompanyOnSession() reads params.position.
  // The other chart openers keep this order too.
  params.position = ChooseSessionNumber(877, kind);
  params.instrument = chooseCompanyOnSession(params, indexAllowed(kind));
  if (params.instrument == kNoInstrument) return;
  params.density = static_cast<std::int16_t>(ActiveDensity());
  // Applied last, so that the kind's defaults can still adjust the density just set.
  setKindDefaults(params);
  OpenAnalysisWindow(params, 196);
}

void WindowOpeners::openPeriodChart(int kind) {
  if (!needSessions() || !needCompanies(1)) return;
  WindowParams params;
  params.kind = static_cast<std::int16_t>(kind);
  params.position = ChooseSessionNumber(877, kind);
  // Indices are not accepted, so an index in the active window leads to the dialog.
  params.instrument = chooseCompanyOnSession(params, false);
  if (params.instrument == kNoInstrument) return;
  params.density = static_cast<std::int16_t>(ActiveDensity());
  // The kind's defaults raise the density to the period charts' least.
  setKindDefaults(params);
  OpenAnalysisWindow(params, 256);
}

// `excludedKind` is the kind whose active window does not lend its session, and it need not equal
// `kind`. With companiesNeeded at 0 only the sessions are checked.
void WindowOpeners::OpenSessionWindow(int kind, int textId, int excludedKind, int memoryKb,
                                      bool withDensity, std::int16_t param1, int companiesNeeded) {
  if (!needSessions()) return;
  if (companiesNeeded > 0 && !needCompanies(companiesNeeded)) return;
  WindowParams params;
  params.kind = static_cast<std::int16_t>(kind);
  params.position = ChooseSessionNumber(textId, excludedKind);
  if (withDensity) params.density = static_cast<std::int16_t>(ActiveDensity());
  params.param1 = param1;
  OpenAnalysisWindow(params, memoryKb);
}

void WindowOpeners::OpenAdvanceDecline() {
  if (!needSessions() || !needCompanies(1)) return;
  WindowParams params;
  params.kind = WindowKind::kAdvanceDecline;
  params.position = ChooseSessionNumber(877, WindowKind::kRelativeStrength);
  params.density = static_cast<std::int16_t>(ActiveDensity());
  params.param1 = 45;
  OpenAnalysisWindow(params, 196);
}

void WindowOpeners::OpenRelativeStrength() {
  if (!needSessions() || !needCompanies(1)) return;
  WindowParams params;
  params.kind = WindowKind::kRelativeStrength;
  params.position = ChooseSessionNumber(877, WindowKind::kRelativeStrength);
  params.density = static_cast<std::int16_t>(ActiveDensity());
  params.instrument = chooseCompanyOnSession(params, true);
  if (params.instrument == kNoInstrument) return;
  // The second instrument starts as kWig whichever one was chosen above.
  params.instrument2 = kWig;
  params.param1 = 5;
  OpenAnalysisWindow(params, 196);
}

void WindowOpeners::OpenComparison() {
  if (!needCompanies(2) || !needSessions()) return;
  WindowParams params;
  params.kind = WindowKind::kComparison;
  params.position = ChooseSessionNumber(877, WindowKind::kComparison);
  params.density = static_cast<std::int16_t>(ActiveDensity());
  InstrumentNo company = chooseCompanyOnSession(params, false);
  if (company == kNoInstrument) return;
  // The three places start with the same company, although the command needs at least two
  // companies in the market.
  params.instrument = params.instrument2 = params.instrument3 = company;
  params.param1 = 0;
  OpenAnalysisWindow(params, 196);
}

void WindowOpeners::OpenChangeWindow(int kind, std::intptr_t parameter) {
  // The count sits in bits 16 to 31 of the parameter: 0x000A0000 gives 10. A count of 0, as with a
  // plain command, becomes 5.
  auto count = static_cast<std::int16_t>((static_cast<std::uint32_t>(parameter) >> 16) & 0xFFFF);
  OpenSessionWindow(kind, 868, kind, 180, false, count != 0 ? count : 5);
}

// Sets the position and three parameters by kind and opens nothing for a kind not listed. Kind 38
// is placed by session number; the others by the number of a year, half-year, quarter or month, so
// the same position value means different things for different kinds.
void WindowOpeners::OpenFundamental(int kind) {
  if (!needSessions() || !needCompanies(1)) return;
  WindowParams params;
  params.kind = static_cast<std::int16_t>(kind);
  auto set = [&params](int position, int p1, int p2, int p3) {
    params.position = static_cast<std::int16_t>(position);
    params.param1 = static_cast<std::int16_t>(p1);
    params.param2 = static_cast<std::int16_t>(p2);
    params.param3 = static_cast<std::int16_t>(p3);
  };
  switch (kind) {
    case 38: set(ChooseSessionNumber(868, 38), 0, 0, 0); break;
    case 39: set(ActivePeriod(false, 12), 0, 0, 0); break;
    case 40: set(ActivePeriod(true, 6), 0, 0, 0); break;
    case 41:
    case 44: set(ActivePeriod(true, 1), 0, 0, 1); break;
    case 46: set(ActivePeriod(true, 6), 0, 0, 0); break;
    case 48: set(ActivePeriod(true, 6), 1, 0, 0); break;
    case 49:
    case 51:
    case 55:
    case 57: set(ActivePeriod(false, 6), 0, 0, 0); break;
    case 53: set(ActivePeriod(false, 3), 1, 0, 3); break;
    case 59: set(ActivePeriod(true, 1), 1, 1, 12); break;
    default: return;
  }
  OpenAnalysisWindow(params, 180);
}

void WindowOpeners::OpenStatementPresentation(bool monthly) {
  if (!needCompanies(1)) return;
  // Worked out before the company is chosen, because the list holds the shares of that very
  // period.
  int period = ActivePeriod(true, monthly ? 1 : 3);
  int kind = monthly ? WindowKind::kMonthlyTable : WindowKind::kQuarterlyTable;
  InstrumentNo company = ChooseCompany(
      monthly ? ListPredicate::SharesListedInMonth : ListPredicate::SharesListedInQuarter, period,
      kind, monthly ? 914 : 916, false);
  if (company == kNoInstrument) return;
  WindowParams params;
  params.instrument = company;
  params.position = static_cast<std::int16_t>(period);
  params.param2 = monthly ? 36 : 4;
  params.param3 = 4;
  // The kind is left out of params because the variant decides it: 1 gives the monthly table and 3
  // the quarterly one, matching `kind` above.
  OpenPresentationWindow(params, monthly ? 1 : 3, 0);
}

void WindowOpeners::OpenHalfYearData() {
  if (!needCompanies(1)) return;
  // The same half-year number serves as the filter of the company list and as the position of the
  // window.
  int period = ActivePeriod(true, 6);
  InstrumentNo company = ChooseCompany(ListPredicate::SharesListedInHalfYear, period,
                                       WindowKind::kHalfYearData, 924, false);
  if (company == kNoInstrument) return;
  WindowParams params;
  params.kind = WindowKind::kHalfYearData;
  params.instrument = company;
  params.position = static_cast<std::int16_t>(period);
  params.param1 = 1;
  OpenAnalysisWindow(params, 196);
}

// Opens another presentation of what `source` shows: the parameters are copied, the kind comes
// from the variant, and the few values that do not carry over are adjusted.
void WindowOpeners::OpenPresentationWindow(const WindowParams& source, int variant,
                                           std::int16_t value) {
  static const int kKinds[] = {WindowKind::kMonthlyChart, WindowKind::kMonthlyTable,
                               WindowKind::kQuarterlyChart, WindowKind::kQuarterlyTable};
  // The variant is the index into kKinds, so it is checked before the array is read.
  if (variant < 0 || variant > 3) FatalError(114);
  WindowParams params = source;
  params.kind = static_cast<std::int16_t>(kKinds[variant]);
  // Going from the quarterly table to its chart, a param2 of 4 is widened to 16. The branch below
  // turns 16 back into 4, so a trip there and back ends where it began.
  if (params.kind == WindowKind::kQuarterlyChart && source.kind == WindowKind::kQuarterlyTable &&
      source.param2 == 4)
    params.param2 = 16;
  if (params.kind == WindowKind::kQuarterlyTable) {
    if (source.kind == WindowKind::kQuarterlyChart && source.param2 == 16) params.param2 = 4;
    // The table takes at most 4: a chart with 8 opens a table with 4, one with 3 keeps 3.
    params.param2 = std::min<std::int16_t>(params.param2, 4);
  }
  params.extra = value;
  // The third instrument is kept for the quarterly chart alone and cleared for the other three
  // kinds.
  if (params.kind != WindowKind::kQuarterlyChart) params.instrument3 = 0;
  OpenAnalysisWindow(params, 196);
}

void WindowOpeners::OpenProfitChart(int period) {
  if (!needCompanies(1)) return;
  WindowParams params;
  params.kind = 37;
  // A period of -1 asks for the month of the active day; any other value is used as the month
  // number.
  params.position = static_cast<std::int16_t>(period != -1 ? period : ActivePeriod(false, 1));
  InstrumentNo company =
      ChooseCompany(ListPredicate::SharesListedInYear, params.position / 12, 37, 927, false);
  if (company == kNoInstrument) return;
  params.instrument = company;
  OpenAnalysisWindow(params, 0);
}

// `a` and `b` have no fixed meaning: the kind decides which one becomes the position and which a
// parameter, or whether `source` supplies the values instead.
void WindowOpeners::OpenRatioChart(int kind, InstrumentNo company, const WindowParams& source,
                                   int a, int b) {
  WindowParams params;
  // Kind 59 is opened without a company, so it alone passes this test with none.
  if (kind != 59 && company == kNoInstrument) {
    ShowStatus(196, true);
    return;
  }
  auto word = [](int v) { return static_cast<std::int16_t>(v); };
  switch (kind) {
    case 52:
    case 56: params.position = word(a); break;
    case 58:
      params.position = word(a);
      params.param1 = word(b);
      break;
    // The reverse of kind 58: here `b` is the position and `a` the parameter.
    case 47:
      params.position = word(b);
      params.param1 = word(a);
      break;
    case 43:
    case 50:
      params.position = source.position;
      params.param1 = word(a);
      break;
    case 54:
      params.position = source.position;
      params.param1 = source.param1;
      params.param3 = source.param3;
      params.param4 = source.param4;
      break;
    case 42:
    case 45: params = source; break;
    // These parameters equal the ones OpenFundamental() sets for kind 59, so for the same position
    // a window opened there is brought forward instead of a second one being made.
    case 59:
      params.position = source.position;
      params.param1 = 1;
      params.param2 = 1;
      params.param3 = 12;
      break;
    default: return;
  }
  // Set after the switch, because the kinds that copy the whole `source` would otherwise keep its
  // kind and company.
  params.kind = word(kind);
  if (kind != 59) params.instrument = company;
  OpenAnalysisWindow(params, kind == 59 ? 180 : 196);
}

}  // namespace meron
