#include "dialogs/company_presentation.h"

#include <QFontMetrics>
#include <QShortcut>
#include <QVBoxLayout>

#include "app/platform/deferred_destruction.h"
#include "app/platform/fonts.h"
#include "db/database.h"
#include "dialogs/company_dialogs.h"
#include "dialogs/maintenance_commands.h"
#include "util/messages.h"

namespace meron {

namespace {

int lineHeight() { return QFontMetrics(ApplicationFont()).height(); }

// The data of the refresh codes that name a company.
InstrumentNo companyOfNotice(const RefreshNotice& notice) {
  if (notice.data == nullptr) return kNoInstrument;
  switch (notice.code) {
    case kRefreshCompanyName:
    case kRefreshCompanyDeleted:
    case kRefreshEventChanged:
      return *static_cast<const InstrumentNo*>(notice.data);
    case kRefreshEvent:
      return static_cast<const EventRecord*>(notice.data)->company;
    case kRefreshEventDeleted:
      return static_cast<const DeletedEventNotice*>(notice.data)->company;
    default:
      return kNoInstrument;
  }
}

// "DATA" above the dates, "WYDARZENIE" above the event names.
class EventHeader : public HeaderStrip {
 public:
  explicit EventHeader(QWidget* parent) : HeaderStrip(parent, 912) { setLines(false, true); }
  int partX(int i) const override { return i == 0 ? 5 : 80; }
  int partAlign(int) const override { return kAlignLeft; }
};

}  // namespace

std::vector<EventLines> PresentationLines(const Database& db, InstrumentNo company) {
  std::vector<EventLines> lines;
  const Company* found = db.company(company);
  if (found == nullptr) return lines;
  Real shares = kMissingValue, circulation = kMissingValue;
  for (const CompanyEvent& event : found->events()) {
    QString text = QString::fromStdString(
        describeEvent(event, found->floor(), found->isBank(), shares, circulation));
    EventLines item;
    item.lineCount = text.startsWith(QLatin1Char('2')) ? 2 : 3;
    QStringList parts = text.mid(1).split(QLatin1Char('\t'));
    item.date = parts.value(0);
    item.name = parts.value(1);
    item.details = parts.mid(2);
    lines.push_back(std::move(item));
  }
  return lines;
}

EventListBox::EventListBox(QWidget* parent) : OwnerDrawList(parent) {}

void EventListBox::setLines(std::vector<EventLines> lines) {
  int keep = currentRow();
  lines_ = std::move(lines);
  clear();
  for (const EventLines& item : lines_) addItem(item.date + QLatin1Char(' ') + item.name);
  if (keep >= 0 && keep < count()) setCurrentRow(keep);
}

int EventListBox::itemHeight(int item) const {
  bool twoLines = item >= 0 && item < static_cast<int>(lines_.size()) &&
                  lines_[static_cast<size_t>(item)].lineCount == 2;
  return lineHeight() * (twoLines ? 5 : 7) / 2;
}

void EventListBox::drawItemContent(DrawingSurface& surface, const QRect& rect, int item) {
  if (item < 0 || item >= static_cast<int>(lines_.size())) return;
  const EventLines& lines = lines_[static_cast<size_t>(item)];
  int height = lineHeight();
  // The first line sits a fifteenth of the way down; the details follow a font line apart.
  int y = (14 * rect.top() + rect.bottom()) / 15;
  surface.setFont(ApplicationBoldFont());
  surface.text(rect.left() + 5, y, lines.date);
  surface.text(rect.left() + 80, y, lines.name);
  surface.setFont(ApplicationFont());
  for (int i = 0; i < lines.details.size() && i < lines.lineCount - 1; ++i)
    surface.text(rect.left() + 30, y + height * (i + 1), lines.details[i]);
}

CompanyPresentation::CompanyPresentation(QWidget* parent, InstrumentNo company)
    : QWidget(parent), company_(static_cast<InstrumentNo>(company & ~1)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  header_ = new EventHeader(this);
  header_->setMinimumHeight(lineHeight() + 4);
  layout->addWidget(header_);
  list_ = new EventListBox(this);
  layout->addWidget(list_, 1);
  // Until the window's toolbar buttons are there: a double click edits, Delete deletes.
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { editSelected(); });
  auto* remove = new QShortcut(QKeySequence::Delete, list_);
  connect(remove, &QShortcut::activated, this, [this] { deleteSelected(); });
  if (rebuildData()) showData();
}

QString CompanyPresentation::caption() const {
  Database* db = Database::instance();
  std::string name = db != nullptr ? db->instrumentName(company_) : std::string();
  return QString::fromStdString(FormatText(LoadText(400), name));
}

void CompanyPresentation::editSelected() {
  int row = list_->currentRow();
  if (row < 0) return;
  EditEventCommand(this, company_, row);
}

void CompanyPresentation::deleteSelected() {
  int row = list_->currentRow();
  if (row < 0) return;
  DeleteEventCommand(this, company_, row);
}

bool CompanyPresentation::concerns(const RefreshNotice& notice) const {
  InstrumentNo named = companyOfNotice(notice);
  if (named == kNoInstrument || (named & ~1) != company_) return false;
  if (notice.code == kRefreshCompanyDeleted) {
    // Nothing is left to present; closing is the answer, not a failed rebuild.
    QWidget* frame = parentWidget() != nullptr ? parentWidget() : const_cast<CompanyPresentation*>(this);
    DestroyLater(frame);
    return false;
  }
  return true;
}

bool CompanyPresentation::rebuildData() {
  Database* db = Database::instance();
  if (db == nullptr || db->company(company_) == nullptr) return false;
  lines_ = PresentationLines(*db, company_);
  return true;
}

void CompanyPresentation::showData() {
  setWindowTitle(caption());
  list_->setLines(lines_);
}

}  // namespace meron
