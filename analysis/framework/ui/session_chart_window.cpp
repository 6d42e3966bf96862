/*
 * Joins the pane, the legend bar, the floater's host and the formation set through one Links
 * object, which forwards each request to the window or the part concerned. prepareLayout() makes
 * the parts and registers the floater and formation controls last; the destructor unregisters them
 * before the host goes. New data reaches the pane through attachData(), after a rebuild and again
 * on showing, when the pane's readiness is decided and the floater refreshed. The cursor's bounds
 * and starting place come from the concrete window's visibleSessions().
 */
#include "analysis/framework/ui/session_chart_window.h"

#include "analysis/framework/ui/legend_window.h"
#include "analysis/framework/ui/window_host.h"
#include "db/database.h"

namespace meron {

// The window's answers to its pane, legend bar, floater and formations, kept apart from the
// window so that their like-named operations do not meet the framework's.
class SessionChartWindow::Links : public PaneOwner,
                                  public LegendOwner,
                                  public FloaterWindow,
                                  public InfoFloaterControl,
                                  public FormationControl,
                                  public LegendStrip {
 public:
  explicit Links(SessionChartWindow& window) : w_(window) {}

  // PaneOwner and InfoFloaterControl: the cursor moves through the floater's host.
  void cursorMoved(int index) override {
    // The pane gets these links before the floater's host is made, so a move that comes earlier is
    // dropped.
    if (w_.floaterHost_ != nullptr) w_.floaterHost_->cursorMoved(index);
  }
  bool addFormation(const FormationPoint& start, const FormationPoint& end) override {
    return w_.formations_ != nullptr && w_.formations_->add(start, end);
  }
  void drawFormations(DrawingSurface& dc) override {
    if (w_.formations_ != nullptr) w_.formations_->draw(dc);
  }

  // LegendOwner
  WindowParams& params() override { return w_.params(); }
  void storeFormations() override { w_.storeFormations(); }
  bool saveInfoFloater(int* x, int* y) override { return w_.saveInfoFloater(x, y); }
  bool applyLegendChange(bool rebuildData) override {
    return w_.applyParams(rebuildData) == ApplyResult::kDone;
  }
  void dropFormations() override { w_.dropFormations(); }
  void restoreInfoFloater(int x, int y) override { w_.restoreInfoFloater(x, y); }
  LegendServices& legendServices() override { return w_.host()->legendServices(); }

  // FloaterWindow
  int initialCursor() const override { return w_.initialCursor(); }
  InfoFloater* createFloater() override { return w_.makeFloater(); }
  void cursorRange(int* first, int* last) const override { w_.cursorRange(first, last); }

  // InfoFloaterControl
  void setup() override { w_.floaterHost_->setup(); }
  // The floater calls need no null check: the links become the floater control only once
  // floaterHost_ exists, and are taken off before it is reset.
  void settingChanged() override { w_.floaterHost_->settingChanged(); }
  void refresh() override { w_.floaterHost_->refresh(); }
  void sized() override { w_.floaterHost_->sized(false); }
  bool save(int* x, int* y) override { return w_.floaterHost_->save(x, y); }
  void restore(int x, int y) override { w_.floaterHost_->restore(x, y); }
  bool cursorKey(int key) override { return w_.floaterHost_->cursorKey(key); }

  // FormationControl
  bool handleButton(int id) override { return w_.formations_->handleButton(id); }
  void store() override { w_.formations_->store(); }
  void drop() override {
    w_.formations_->drop();
    w_.chartPane_->redraw();
  }
  // Formations are added by their two end points through addFormation(); this form adds nothing.
  bool add(int, int) override { return false; }
  void draw() override { w_.chartPane_->redraw(); }

  // LegendStrip
  QWidget* stripWidget() override { return w_.bar_; }
  int layoutStrip(int width, int height) override { return w_.bar_->layoutIn(width, height); }
  void updateTexts() override { w_.bar_->updateTexts(); }

 private:
  SessionChartWindow& w_;
};

SessionChartWindow::SessionChartWindow(FormationButtons buttons)
    : FormationChartWindow(nullptr, buttons), links_(std::make_unique<Links>(*this)) {}

// formations_ is null when prepareLayout() never ran, and then there is nothing to store.
SessionChartWindow::~SessionChartWindow() {
  // The formations and the floater's host go before the framework's destructors would reach
  // them through the links.
  if (formations_ != nullptr) formations_->store();
  setFormationControl(nullptr);
  setFloaterControl(nullptr);
  floaterHost_.reset();
}

// The order matters: the bar must exist before its legends and strip are set, the base call has to
// create the pane through createPane(), and the floater's host and the formations take that pane
// by reference.
void SessionChartWindow::prepareLayout() {
  bar_ = new LegendBar(this, *links_);
  addLegends(*bar_);
  setLegendStrip(links_.get());
  FormationChartWindow::prepareLayout();
  floaterHost_ = std::make_unique<InfoFloaterHost>(*links_, *chartPane_);
  archive_ = std::make_unique<StoreFormationArchive>(host()->database().formations());
  // The key is passed as a function, so each call works it out from the parameters as they are
  // then, not as they were at layout.
  formations_ = std::make_unique<FormationSet>(
      *archive_, [this] { return formationKeyOf(params()); }, *chartPane_);
  setFloaterControl(links_.get());
  setFormationControl(links_.get());
}

QWidget* SessionChartWindow::createPane() {
  chartPane_ = createChartPane(links_.get());
  return chartPane_;
}

PlotSize SessionChartWindow::plotSize() const {
  return chartPane_ != nullptr ? chartPane_->plotSize() : PlotSize{};
}

bool SessionChartWindow::rebuildData() {
  const bool rebuilt = ChartWindow::rebuildData();
  // The pane never keeps the object just deleted, even while a failed window waits to close.
  attachData();
  return rebuilt;
}

void SessionChartWindow::showData() {
  // Attached before the base class shows the data, so that the readiness check and the redraw
  // below work on the current object.
  attachData();
  ChartWindow::showData();
  if (chartPane_ != nullptr) {
    chartPane_->readyChanged();
    chartPane_->redraw();
    // The floater follows the pane's readiness, decided only now.
    if (floaterHost_ != nullptr) floaterHost_->refresh();
  }
}

void SessionChartWindow::sized() {
  ChartWindow::sized();
  if (chartPane_ != nullptr) {
    chartPane_->readyChanged();
    chartPane_->redraw();
  }
}

void SessionChartWindow::gridSettingChanged() {
  if (chartPane_ != nullptr) chartPane_->redraw();
}

int SessionChartWindow::legendCount() const { return bar_ != nullptr ? bar_->count() : 0; }

bool SessionChartWindow::isAffected(const RefreshNotice& notice) const {
  RefreshFacts facts;
  facts.code = notice.code;
  // Only these two notices have their company read; for the other codes facts.instrument keeps its
  // default.
  if (notice.code == kRefreshCompanyName || notice.code == kRefreshCompanyDeleted)
    facts.instrument = notice.changed.company;
  facts.companiesLeft = host()->database().companyCount();
  switch (refreshEffect(facts)) {
    case RefreshEffect::kNone: return false;
    case RefreshEffect::kRebuild: return true;
    case RefreshEffect::kClose:
      // Nothing is left to show: closing is the answer, not a failed rebuild.
      const_cast<SessionChartWindow*>(this)->closeWindow();
      return false;
  }
  return false;
}

DayNo SessionChartWindow::currentDay() const {
  return host()->database().sessions().dateOrNone(params().position);
}

int SessionChartWindow::initialCursor() const {
  int first = 0, count = 0;
  // Starts at the newest visible session: first 120 and count 50 give 169. With no sessions the
  // answer is 0.
  visibleSessions(&first, &count);
  return count > 0 ? first + count - 1 : 0;
}

void SessionChartWindow::cursorRange(int* first, int* last) const {
  // Both ends are inclusive: first 120 and count 50 give 120 to 169. A count of 0 puts last one
  // below first, an empty range that no cursor position passes.
  int count = 0;
  visibleSessions(first, &count);
  *last = *first + count - 1;
}

}  // namespace meron
