#include "analysis/framework/ui/table_window.h"

#include "analysis/framework/ui/window_host.h"

namespace meron {

// The window's answers to its legend bar, kept apart from the window so that their like-named
// operations do not meet the framework's.
class TableWindow::Links : public LegendOwner {
 public:
  explicit Links(TableWindow& window) : w_(window) {}

  WindowParams& params() override { return w_.params(); }
  bool applyLegendChange(bool rebuildData) override {
    return w_.applyParams(rebuildData) == ApplyResult::kDone;
  }
  LegendServices& legendServices() override { return w_.host()->legendServices(); }

 private:
  TableWindow& w_;
};

TableWindow::TableWindow() : links_(std::make_unique<Links>(*this)) {}

// The view goes before the data object (which the analysis window deletes next): while Qt
// takes a view down its header still asks the model, and the model reads the data object.
TableWindow::~TableWindow() { delete view_; }

void TableWindow::prepareLayout() {
  bar_ = new LegendBar(this, *links_);
  addLegends(*bar_);
  setLegendStrip(bar_);
  int top = 0;
  if (hasCaption()) {
    caption_ = new CaptionStrip(this, 0, 10, false);
    LayoutRule rule;
    rule.window = caption_;
    rule.fixedHeight = true;
    rule.heightOrMargin = kCaptionHeight;
    addLayoutRule(rule);
    top = kCaptionHeight;
  }
  view_ = new TableView(this, createModel(), headerHeight());
  LayoutRule rule;
  rule.window = view_;
  rule.y = static_cast<std::int16_t>(top);
  rule.heightOrMargin = static_cast<std::int16_t>(footerHeight());
  addLayoutRule(rule);
  setFocusControl(view_);
}

void TableWindow::showData() {
  std::optional<std::int64_t> keep =
      keptRow_ ? keptRow_ : (view_ != nullptr ? view_->selectedKey() : std::nullopt);
  keptRow_.reset();
  LegendWindow::showData();
  if (caption_ != nullptr) caption_->setCaptionText(captionText());
  attachData(data());
  if (keep && view_ != nullptr) view_->selectKey(*keep);
}

bool TableWindow::rebuildData() {
  if (view_ != nullptr) keptRow_ = view_->selectedKey();
  // The model never keeps the object about to be deleted, even while a failed window waits
  // to close.
  attachData(nullptr);
  const bool rebuilt = LegendWindow::rebuildData();
  attachData(data());
  return rebuilt;
}

int TableWindow::legendCount() const { return bar_ != nullptr ? bar_->count() : 0; }

}  // namespace meron
