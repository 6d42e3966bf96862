/*
 * Gives every analysis window its shared life: toolbar buttons, data object, child layout,
 * activation and closing. setUp() adds the buttons, places the children and shows the data; from
 * then on resizing and changes of the MDI child's state show or hide the buttons. Toolbar presses
 * arrive as messages in event() and go to the subclass first, then to the framework's own table.
 * The flags buttonsAdded_, buttonsShown_ and closing_ tie these paths together, because the
 * toolbar is shared by the windows and may be showing another window's buttons.
 */
#include "analysis/framework/ui/analysis_window.h"

#include <QKeyEvent>
#include <QMdiArea>
#include <QResizeEvent>
#include <QShowEvent>

#include "analysis/framework/ui/window_host.h"
#include "analysis/kinds/analysis_kinds.h"
#include "db/database.h"
#include "platform/deferred_destruction.h"
#include "platform/fonts.h"
#include "platform/keyboard_handling.h"
#include "platform/window_message.h"
#include "util/messages.h"
#include "widgets/account_commands.h"
#include "widgets/toolbar.h"

namespace meron {

AnalysisWindow* AsAnalysisWindow(QWidget* widget) { return dynamic_cast<AnalysisWindow*>(widget); }

// The search starts at the widget itself and stops at the nearest AnalysisWindow, even if that
// window's host is null.
WindowHost* HostOf(const QWidget* widget) {
  for (const QWidget* w = widget; w != nullptr; w = w->parentWidget())
    if (auto* window = dynamic_cast<const AnalysisWindow*>(w)) return window->host();
  return nullptr;
}

std::string AnalysisWindow::instrumentName(InstrumentNo no) const {
  return host_ != nullptr ? host_->database().instrumentName(no) : std::string();
}

DayNo AnalysisWindow::sessionDate(int session) const {
  return host_ != nullptr ? host_->database().sessions().dateOrNone(session) : kNoDate;
}

// Passes this window's whole id list to the given Toolbar method, so adding, showing and removing
// work on the same buttons. Without a host or toolbar it does nothing.
void AnalysisWindow::toolbarCall(void (Toolbar::*operation)(int, const std::int16_t*)) {
  Toolbar* toolbar = host_ != nullptr ? host_->toolbar() : nullptr;
  if (toolbar != nullptr)
    (toolbar->*operation)(static_cast<int>(buttonIds_.size()), buttonIds_.data());
}

AnalysisWindow::AnalysisWindow(QWidget* parent) : QWidget(parent) {
  setWindowTitle(QString());
  // Tab and the arrow keys move between the controls as in a dialog.
  setFocusPolicy(Qt::StrongFocus);
  EnableKeyboardHandling(this);
  addButton(1);
  addGap();
}

// The buttons are hidden only if this window's are the ones showing, and removed only if setUp()
// added them; buttonIds_ is still alive here, as toolbarCall() needs.
AnalysisWindow::~AnalysisWindow() {
  data_.reset();
  Toolbar* toolbar = host_ != nullptr ? host_->toolbar() : nullptr;
  if (buttonsShown_ && toolbar != nullptr) toolbar->HideButtons();
  if (buttonsAdded_) toolbarCall(&Toolbar::RemoveButtons);
}

void AnalysisWindow::addButton(int id) {
  // The check comes before the push, so exactly kMaxButtons ids fit and one more ends the program.
  if (static_cast<int>(buttonIds_.size()) >= kMaxButtons) FatalError(108);
  buttonIds_.push_back(static_cast<std::int16_t>(id));
}

void AnalysisWindow::addButtonGroup(ButtonGroup group) {
  static const std::vector<int> kFormations = {4, 5, 6};
  static const std::vector<int> kPriceCharts = {22, 28, 30, 39};
  static const std::vector<int> kTurnoverCharts = {35, 36, 37, 38};
  static const std::vector<int> kMarket = {40, 41, 42, 33};
  static const std::vector<int> kIndicators = {23, 27, 29, 24, 26, 43, 44, 45, 25, 46, 47};
  static const std::vector<int> kPresentation = {48, 49, 50};
  const std::vector<int>* ids = nullptr;
  switch (group) {
    case ButtonGroup::kFormations: ids = &kFormations; break;
    case ButtonGroup::kPriceCharts: ids = &kPriceCharts; break;
    case ButtonGroup::kTurnoverCharts: ids = &kTurnoverCharts; break;
    case ButtonGroup::kMarket: ids = &kMarket; break;
    case ButtonGroup::kIndicators: ids = &kIndicators; break;
    case ButtonGroup::kPresentation: ids = &kPresentation; break;
  }
  // The pointer is used unchecked, so a new ButtonGroup value needs its own case above.
  for (int id : *ids) addButton(id);
  addGap();
}

void AnalysisWindow::addViewButtons(bool grid, bool infoFloater) {
  // Returns before addGap(), so that a window with neither button gets no empty gap.
  if (!grid && !infoFloater) return;
  if (grid) addButton(2);
  if (infoFloater) addButton(3);
  addGap();
}

bool AnalysisWindow::requestData() {
  WindowHost* current = host_;
  data_ = current != nullptr ? current->createData(params_) : nullptr;
  return data_ != nullptr;
}

bool AnalysisWindow::rebuildData() {
  // The old object is released before the new one is made, so a failed rebuild leaves data_ null
  // and the caller has to close the window, as applyParams() does.
  data_.reset();
  return requestData();
}

QMdiSubWindow* AnalysisWindow::subWindow() const {
  return qobject_cast<QMdiSubWindow*>(parentWidget());
}

void AnalysisWindow::setUp() {
  toolbarCall(&Toolbar::AddButtons);
  // Until this flag is set, resizeEvent() and subWindowStateChanged() leave the toolbar alone,
  // since the buttons are not on it yet.
  buttonsAdded_ = true;
  for (const LayoutRule& rule : layoutRules_) {
    if (rule.window == nullptr) continue;
    if (rule.font == LayoutRule::kNormalFont) rule.window->setFont(ApplicationFont());
    if (rule.font == LayoutRule::kBoldFont) rule.window->setFont(ApplicationBoldFont());
  }
  // The fonts are set and the children placed before showData(), so that the data is shown in
  // controls that already have their font and size.
  layoutChildren(width(), height());
  showData();
  setUpMore();
  // A window set up while already active shows its buttons and takes the keys now: the
  // activation came first.
  if (QMdiSubWindow* sub = subWindow(); sub != nullptr && sub->mdiArea() != nullptr &&
                                        sub->mdiArea()->activeSubWindow() == sub &&
                                        !sub->isMinimized()) {
    showButtons(true);
    if (focusControl_) focusControl_->setFocus();
  }
}

void AnalysisWindow::takeFocus() {
  // Left to the MDI child, the focus went back to whatever control last had it (a legend, on
  // which the arrow keys only move between the legends), or nowhere when that window was gone.
  QWidget* target = focusControl_ ? focusControl_.data() : this;
  target->setFocus(Qt::ActiveWindowFocusReason);
}

void AnalysisWindow::closeWindow() {
  // Further calls do nothing, so the window is handed to DestroyLater() once even if several paths
  // ask for it to close.
  if (closing_) return;
  closing_ = true;
  // Hiding now also clears buttonsShown_, so the later destructor does not hide the buttons of a
  // window activated in the meantime.
  if (buttonsShown_) showButtons(false);
  QMdiSubWindow* sub = subWindow();
  // Destruction is deferred because the caller is often a method of this object, such as
  // pressButton(), that still has to return. The MDI child goes too when there is one, as it is
  // the parent.
  DestroyLater(sub != nullptr ? static_cast<QWidget*>(sub) : this);
}

void AnalysisWindow::showButtons(bool show) {
  if (show) {
    toolbarCall(&Toolbar::ShowButtons);
  } else if (Toolbar* toolbar = host_ != nullptr ? host_->toolbar() : nullptr) {
    toolbar->HideButtons();
  }
  // The flag records the wish even when there is no toolbar to act on.
  buttonsShown_ = show;
}

void AnalysisWindow::layoutChildren(int width, int height) {
  for (const LayoutRule& rule : layoutRules_)
    if (rule.window != nullptr) rule.window->setGeometry(rule.placeIn(width, height));
}

int AnalysisWindow::helpContext() const { return kindHelpContext(params_.kind); }

void AnalysisWindow::showData() { setWindowTitle(getTitle()); }

AnalysisWindow::ApplyResult AnalysisWindow::applyParams(bool rebuild) {
  WindowHost* current = host_;
  WindowParams wanted = params_;
  // With kind 0 this window's own record cannot match the wanted one by kind, so the search can
  // find a different window with the same parameters. The kind is put back before anything else
  // reads it.
  params_.kind = 0;
  AnalysisWindow* twin = current != nullptr ? current->findOpenWindow(wanted) : nullptr;
  params_.kind = wanted.kind;
  // If another window already shows the wanted parameters, that one comes forward and this one
  // closes. After kStop the caller must not go on using the window, which is on its way to
  // destruction.
  if (twin != nullptr && twin != this) {
    current->bringForward(twin);
    closeWindow();
    return ApplyResult::kStop;
  }
  if (rebuild && !rebuildData()) {
    closeWindow();
    ShowStatus(142, true);
    return ApplyResult::kStop;
  }
  showData();
  return ApplyResult::kDone;
}

void AnalysisWindow::pressButton(int id) {
  if (closing_) return;
  // As for a menu command: the status line speaks of this action, not of an earlier error.
  ShowStatus(0, false);
  // The subclass is asked first and can take over any id, even 1; the framework's meaning applies
  // only if handleButton() returns false.
  if (!handleButton(id)) frameworkButton(id);
}

void AnalysisWindow::frameworkButton(int id) {
  WindowHost* current = host_;
  // Closing needs no host, so it is handled before the null check that the remaining buttons
  // depend on.
  if (id == 1) {
    closeWindow();
    return;
  }
  if (current == nullptr) return;
  struct Row {
    int button;
    enum { kCommand, kTechnical, kPeriod } action;
    int target;
  };
  static const Row kRows[] = {
      {10, Row::kCommand, 105},
      {11, Row::kCommand, 104},
      {12, Row::kCommand, 107},
      {13, Row::kCommand, 108},
      {14, Row::kCommand, 109},
      {15, Row::kCommand, 117},
      {16, Row::kCommand, 116},
      {17, Row::kCommand, 114},
      {18, Row::kCommand, 119},
      {19, Row::kCommand, kCommandBuyShares},
      {20, Row::kCommand, kCommandSellShares},
      {21, Row::kCommand, kCommandSetCash},
      {22, Row::kTechnical, 5},
      {28, Row::kTechnical, 11},
      {39, Row::kTechnical, 30},
      {30, Row::kPeriod, 19},
      {31, Row::kPeriod, 20},
      {32, Row::kPeriod, 21},
      {23, Row::kTechnical, 6},
      {24, Row::kTechnical, 7},
      {25, Row::kTechnical, 8},
      {26, Row::kTechnical, 9},
      {27, Row::kTechnical, 10},
      {29, Row::kTechnical, 12},
      {43, Row::kTechnical, 13},
      {44, Row::kTechnical, 16},
      {45, Row::kTechnical, 14},
      {35, Row::kTechnical, 29},
      {36, Row::kTechnical, 26},
      {37, Row::kTechnical, 27},
      {38, Row::kTechnical, 28},
      {33, Row::kCommand, 138},
      {40, Row::kCommand, 133},
      {41, Row::kCommand, 140},
      {42, Row::kCommand, 137},
      {46, Row::kCommand, 130},
      {47, Row::kCommand, 132},
  };
  if (id == 2) {
    current->toggleGrid();
    return;
  }
  if (id == 3) {
    current->toggleInfoWindow();
    return;
  }
  // The action picks the host call and the target is its argument: button 22 calls
  // openTechnicalChart(5), button 30 openPeriodChart(19). An id without a row does nothing.
  for (const Row& row : kRows) {
    if (row.button != id) continue;
    switch (row.action) {
      case Row::kCommand: current->command(row.target, 0); break;
      case Row::kTechnical: current->openTechnicalChart(row.target); break;
      case Row::kPeriod: current->openPeriodChart(row.target); break;
    }
    return;
  }
}

bool AnalysisWindow::event(QEvent* event) {
  if (const WindowMessageEvent* message = AsWindowMessage(event)) {
    if (message->message() == kToolbarCommandMessage) {
      pressButton(message->wParam());
      return true;
    }
    if (message->message() == kEnterKeyMessage) {
      // A defaultButton_ of 0 means there is none, yet the key message still counts as handled.
      if (defaultButton_ != 0) pressButton(defaultButton_);
      return true;
    }
  }
  return QWidget::event(event);
}

void AnalysisWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The children get their new places before sized() runs, so a subclass can rely on their final
  // geometry there.
  layoutChildren(event->size().width(), event->size().height());
  sized();
  QMdiSubWindow* sub = subWindow();
  if (sub != nullptr && sub->mdiArea() != nullptr && sub->mdiArea()->activeSubWindow() == sub &&
      buttonsAdded_)
    showButtons(!sub->isMinimized());
}

void AnalysisWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  QMdiSubWindow* sub = subWindow();
  // Stopping when the MDI child is already watched keeps repeated shows from connecting the
  // handler twice, which would run it twice per state change.
  if (sub == nullptr || sub == watched_) return;
  watched_ = sub;
  connect(sub, &QMdiSubWindow::windowStateChanged, this,
          [this](Qt::WindowStates oldState, Qt::WindowStates newState) {
            subWindowStateChanged(oldState, newState);
          });
}

// Activation, deactivation and minimisation all arrive as changes of the MDI child's state.
void AnalysisWindow::subWindowStateChanged(Qt::WindowStates oldState, Qt::WindowStates newState) {
  if (closing_ || !buttonsAdded_) return;
  bool active = newState.testFlag(Qt::WindowActive);
  bool minimised = newState.testFlag(Qt::WindowMinimized);
  bool wasActive = oldState.testFlag(Qt::WindowActive);
  if (active && !minimised) {
    showButtons(true);
    // Focus moves only when the window has just become active; a change of state while it was
    // active, such as maximising, leaves the focus where the user put it.
    if (!wasActive) takeFocus();
    return;
  }
  if (!buttonsShown_) return;
  // Another window that became active first has already put its own buttons up.
  QMdiSubWindow* sub = subWindow();
  QMdiSubWindow* other =
      sub != nullptr && sub->mdiArea() != nullptr ? sub->mdiArea()->activeSubWindow() : nullptr;
  AnalysisWindow* otherWindow =
      other != nullptr && other != sub ? AsAnalysisWindow(other->widget()) : nullptr;
  // HideButtons() takes no ids and would clear away the other window's buttons, so only this
  // window's flag is dropped. When A loses activation to B and B has shown its buttons first, A
  // ends here; otherwise A hides its own below.
  if (otherWindow != nullptr && otherWindow->buttonsShown()) {
    buttonsShown_ = false;
    return;
  }
  showButtons(false);
}

}  // namespace meron
