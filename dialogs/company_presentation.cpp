/*
 * Presents one company's events as an owner-drawn list under a fixed header, and turns two of its
 * buttons into an edit or a deletion of the selected event. Data flows one way: showData hands the
 * presented events to the list, which keeps them and measures and paints its items from them. The
 * buttons leave that list alone and pass the selected row on as the event index, so rows must
 * stand in the order of the company's events. A stored change comes back as a refresh notice,
 * which isAffected matches to the window's company.
 */
#include "dialogs/company_presentation.h"

#include <QFontMetrics>

#include "analysis/framework/ui/window_host.h"
#include "db/database.h"
#include "dialogs/company_dialogs.h"
#include "platform/fonts.h"
#include "util/messages.h"
#include "widgets/maintenance_task.h"

namespace meron {

namespace {

int lineHeight() { return QFontMetrics(ApplicationFont()).height(); }

// "DATA" above the dates, "WYDARZENIE" above the event names.
class EventHeader : public HeaderStrip {
 public:
  explicit EventHeader(QWidget* parent) : HeaderStrip(parent, 912) { setLines(false, true); }
  // The 5 and 80 repeat the offsets at which drawItemContent paints the date and the name; change
  // both places together or the headings leave their columns.
  int partX(int i) const override { return i == 0 ? 5 : 80; }
  int partAlign(int) const override { return kAlignLeft; }
};

// The company a refresh notice names, or 94.
InstrumentNo companyOfNotice(const RefreshNotice& notice) {
  switch (notice.code) {
    case kRefreshCompanyName:
    case kRefreshCompanyDeleted:
    case kRefreshEventChanged:
    case kRefreshEvent:
    case kRefreshEventDeleted: return notice.changed.company;
    default: return kNoInstrument;
  }
}

}  // namespace

// Items of two and of three lines share the list, so the heights cannot be uniform.
EventListBox::EventListBox(QWidget* parent) : OwnerDrawList(parent) { setUniformItemSizes(false); }

void EventListBox::setEvents(std::vector<PresentedEvent> events) {
  // Read before clear(), which drops the selection. The position is kept, not the event: after row
  // 2 of five is deleted, the event that followed it is selected; after the last row is deleted,
  // nothing is reselected.
  int keep = selectedRow();
  events_ = std::move(events);
  clear();
  for (const PresentedEvent& event : events_)
    addItem(QString::fromStdString(event.date + " " + event.name));
  if (keep >= 0 && keep < count()) setCurrentRow(keep);
}

int EventListBox::itemHeight(int item) const {
  bool twoLines = item >= 0 && item < static_cast<int>(events_.size()) &&
                  events_[static_cast<size_t>(item)].lineCount == 2;
  // Half a line of space is added to two or three lines. Multiplying before halving keeps the
  // half: a line height of 16 gives 40 or 56. A row outside events_ gets the taller height.
  return lineHeight() * (twoLines ? 5 : 7) / 2;
}

void EventListBox::drawItemContent(DrawingSurface& surface, const QRect& rect, int item) {
  if (item < 0 || item >= static_cast<int>(events_.size())) return;
  const PresentedEvent& event = events_[static_cast<size_t>(item)];
  int y = (14 * rect.top() + rect.bottom()) / 15;
  surface.setFont(ApplicationBoldFont());
  surface.text(rect.left() + 5, y, QString::fromStdString(event.date));
  surface.text(rect.left() + 80, y, QString::fromStdString(event.name));
  surface.setFont(ApplicationFont());
  // lineCount includes the heading line, so 3 allows two details, and fewer are drawn when details
  // is shorter.
  for (size_t i = 0; i < event.details.size() && static_cast<int>(i) < event.lineCount - 1; ++i)
    surface.text(rect.left() + 30, y + lineHeight() * static_cast<int>(i + 1),
                 QString::fromStdString(event.details[i]));
}

CompanyPresentation::CompanyPresentation() {
  addButton(kEditButton);
  addButton(kDeleteButton);
  addGap();
  for (int id : {10, 12, 13, 14, 11}) addButton(id);
  addGap();
  header_ = new EventHeader(this);
  list_ = new EventListBox(this);
  setFocusControl(list_);
  // A double click edits the event, as the edit button does.
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { handleButton(kEditButton); });
}

QString CompanyPresentation::getTitle() const {
  return QString::fromStdString(FormatText(LoadText(400), instrumentName(params().instrument)));
}

bool CompanyPresentation::isAffected(const RefreshNotice& notice) const {
  InstrumentNo named = companyOfNotice(notice);
  // Clearing the lowest bit makes a company and its rights one: 200 and 201 both compare as 200,
  // so a notice about the rights reaches the company's window too.
  if (named == kNoInstrument || (named & ~1) != (params().instrument & ~1)) return false;
  if (notice.code == kRefreshCompanyDeleted) {
    // Nothing is left to present: the window goes, which is no failed rebuild to report.
    const_cast<CompanyPresentation*>(this)->closeWindow();
    return false;
  }
  return true;
}

void CompanyPresentation::showData() {
  AnalysisWindow::showData();
  auto* presented = dynamic_cast<CompanyPresentationData*>(data());
  list_->setEvents(presented != nullptr ? presented->events() : std::vector<PresentedEvent>());
}

void CompanyPresentation::layoutChildren(int width, int height) {
  int headerHeight = lineHeight() + 4;
  header_->setGeometry(0, 0, width, headerHeight);
  list_->setGeometry(0, headerHeight, width, std::max(0, height - headerHeight));
}

bool CompanyPresentation::handleButton(int id) {
  if (id != kEditButton && id != kDeleteButton) return false;
  int row = list_->selectedRow();
  MaintenanceContext* context = host() != nullptr ? host()->maintenance() : nullptr;
  // A press with no row selected or no maintenance context does nothing but still counts as
  // handled.
  if (row < 0 || context == nullptr) return true;
  if (id == kEditButton)
    EditCompanyEvent(*context, this, params().instrument, row);
  else
    DeleteCompanyEvent(*context, this, params().instrument, row);
  return true;
}

}  // namespace meron
