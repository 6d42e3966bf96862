// AnalysisWindow: the base of every table and chart of the program, an MDI child described by
// its WindowParams. It owns its data object, keeps its children sized by LayoutRules, registers
// its toolbar buttons (button 1 and a gap first, then the concrete window's groups, at most 50
// places) and shows them while it is the active, non-minimised child. Toolbar clicks arrive as
// message 1034 and Enter as 1035; both run the same button handling.
//
// A window never deletes itself while it may still be in use: closing goes through the
// platform's deferred destruction, so a window may close itself from a toolbar click, a legend
// or a refresh pass and is destroyed once control is back in the event loop.
#pragma once

#include <QMdiSubWindow>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "analysis/framework/analysis_data.h"
#include "analysis/framework/ui/layout_rule.h"
#include "analysis/framework/window_params.h"
#include "util/types.h"
#include "widgets/refreshable_window.h"

namespace meron {

class Toolbar;
class WindowHost;

class AnalysisWindow : public QWidget, public RefreshableWindow {
 public:
  static constexpr int kMaxButtons = 50;

  // The button groups a concrete window appends in its constructor; each ends with a gap.
  enum class ButtonGroup {
    kFormations,
    kPriceCharts,
    kTurnoverCharts,
    kMarket,
    kIndicators,
    kPresentation
  };
  enum class ApplyResult { kDone, kStop };

  explicit AnalysisWindow(QWidget* parent = nullptr);
  ~AnalysisWindow() override;

  // The program around the window; set by whoever makes the window, before its data are asked
  // for, and outliving it.
  void setHost(WindowHost* host) { host_ = host; }
  WindowHost* host() const { return host_; }

  const WindowParams& params() const { return params_; }
  // Legends edit the record in place; applyParams() then makes the window follow it.
  WindowParams& params() { return params_; }
  void setParams(const WindowParams& params) { params_ = params; }

  AnalysisData* data() const { return data_.get(); }
  void setData(std::unique_ptr<AnalysisData> data) { data_ = std::move(data); }
  // Asks the host's factory for a data object for the current parameters; false when none came
  // (the factory request has shown message 124).
  bool requestData();

  // Runs once the window is an MDI child: registers the buttons, sets the rules' fonts and
  // shows the data.
  void setUp();
  // Closes the window after the current handler; it counts as gone from then on.
  void closeWindow();
  bool isClosing() const { return closing_; }
  QMdiSubWindow* subWindow() const;

  const std::vector<std::int16_t>& buttonIds() const { return buttonIds_; }
  bool buttonsShown() const { return buttonsShown_; }
  bool buttonsAdded() const { return buttonsAdded_; }
  int defaultButton() const { return defaultButton_; }
  void setDefaultButton(int id) { defaultButton_ = id; }
  void setFocusControl(QWidget* control) { focusControl_ = control; }
  // Gives the keyboard to the window: to its focus control, or to the window itself, where the
  // keys of a chart move its cursor. Done whenever the window becomes the active one.
  void takeFocus();
  void addLayoutRule(const LayoutRule& rule) { layoutRules_.push_back(rule); }
  const std::vector<LayoutRule>& layoutRules() const { return layoutRules_; }

  // ---- The framework's operations ----
  virtual void showButtons(bool show);
  virtual QString getTitle() const = 0;
  virtual bool isAffected(const RefreshNotice& notice) const = 0;
  virtual void layoutChildren(int width, int height);
  virtual void infoWindowSettingChanged() {}
  virtual DayNo currentDay() const { return kNoDate; }
  virtual int density() const { return 0; }
  virtual int initialCursor() const { return 0; }
  virtual InstrumentNo currentInstrument() const { return kNoInstrument; }
  virtual void cursorRange(int* first, int* last) const {
    (void)first;
    (void)last;
  }
  virtual void gridSettingChanged() {}
  // The help page of the window's kind (its row in the kind table).
  virtual int helpContext() const;
  virtual void prepareLayout() = 0;
  // Sets the caption from getTitle().
  void showData() override;

  // Makes the window follow a change of its parameters: a twin already open is brought forward
  // and this window closes; otherwise the data are rebuilt when asked (a failure closes the
  // window with message 142) and shown.
  ApplyResult applyParams(bool rebuildData);

  // The toolbar button `id` as if it had been clicked.
  void pressButton(int id);

  // The refresh of open windows after a database change.
  bool concerns(const RefreshNotice& notice) const override { return isAffected(notice); }
  bool rebuildData() override;

 protected:
  void addButton(int id);
  void addGap() { addButton(0); }
  void addButtonGroup(ButtonGroup group);
  // The view group: button 2 for windows with a grid, 3 for windows with an info floater.
  void addViewButtons(bool grid, bool infoFloater);

  // The host database's answers; empty and kNoDate for a window without a host.
  std::string instrumentName(InstrumentNo no) const;
  DayNo sessionDate(int session) const;

  // The concrete window's own buttons, asked before the framework's; true when handled.
  virtual bool handleButton(int id) {
    (void)id;
    return false;
  }
  // What a window class adds to the setup, after the data are shown.
  virtual void setUpMore() {}
  // The window was sized to its new client area while shown normally or maximised.
  virtual void sized() {}

  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void frameworkButton(int id);
  void subWindowStateChanged(Qt::WindowStates oldState, Qt::WindowStates newState);

  void toolbarCall(void (Toolbar::*operation)(int, const std::int16_t*));

  WindowHost* host_ = nullptr;
  WindowParams params_;
  std::unique_ptr<AnalysisData> data_;
  std::vector<std::int16_t> buttonIds_;
  bool buttonsShown_ = false;
  bool buttonsAdded_ = false;
  int defaultButton_ = 0;
  QPointer<QWidget> focusControl_;
  std::vector<LayoutRule> layoutRules_;
  bool closing_ = false;
  QPointer<QMdiSubWindow> watched_;
};

// The analysis window shown in an MDI child, or null.
AnalysisWindow* AsAnalysisWindow(QWidget* widget);
// The host of the analysis window that holds `widget` (a pane, a legend), or null.
WindowHost* HostOf(const QWidget* widget);

}  // namespace meron
