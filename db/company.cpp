/*
 * Holds one company: its header data, its list of events and the record files of its shares and
 * rights. load() checks the events once, and the rest relies on what it established: the Entry
 * comes first and only there, and a Leave can only be last. Share counts, circulation, split
 * factors and dividends are not stored as such but worked out by walking the events, forwards or
 * backwards, up to a date. describeEvent() turns single events into display lines, with the caller
 * carrying the running totals from one event to the next.
 */
#include "db/company.h"

#include <cstring>

#include "util/calendar.h"
#include "util/cp1250.h"
#include "util/le_codec.h"
#include "util/messages.h"
#include "util/number_format.h"

namespace meron {

namespace {

// LTD header data, as offsets into the kind-specific bytes (header offset - 12).
constexpr int kNameOffset = 0;
constexpr int kNameWidth = 21;
constexpr int kFloorOffset = 21;
constexpr int kRightsFloorOffset = 22;
constexpr int kBankOffset = 23;

// Used for shares and rights alike; load() refuses a company whose header has any other floor.
bool validFloor(int floor) { return floor >= 1 && floor <= 3; }

}  // namespace

// The rights' quotations are a file of their own under the next number, so company 12 has its
// rights under 13.
Company::Company(DataFolder& folder, InstrumentNo number)
    : number_(number),
      ltd_(folder, FileKind::Ltd, number),
      shares_(folder, FileKind::Not, number),
      rights_(folder, FileKind::Not, number + 1),
      financials_(folder, number) {}

std::string Company::name() const { return getText(ltd_.headerData() + kNameOffset, kNameWidth); }
int Company::floor() const { return ltd_.headerData()[kFloorOffset]; }
int Company::rightsFloor() const { return ltd_.headerData()[kRightsFloorOffset]; }
bool Company::isBank() const { return getI16(ltd_.headerData() + kBankOffset) != 0; }

// The setters change only the header data held in memory; none of them writes the file.
void Company::setName(const std::string& name) {
  putText(ltd_.headerData() + kNameOffset, kNameWidth, name);
}
void Company::setFloor(int floor) {
  ltd_.headerData()[kFloorOffset] = static_cast<std::uint8_t>(floor);
}
void Company::setRightsFloor(int floor) {
  ltd_.headerData()[kRightsFloorOffset] = static_cast<std::uint8_t>(floor);
}
void Company::setBank(bool bank) { putI16(ltd_.headerData() + kBankOffset, bank ? 1 : 0); }

bool Company::load(std::string* file, std::string* why) {
  // `file` is set before each attempt, so on failure it names the file at fault. It is set back to
  // the LTD file afterwards because the remaining checks are about that file's contents.
  for (RecordFile* f : {&ltd_, &shares_, &rights_, &financials_.file()}) {
    *file = f->name();
    if (!f->loadHeader(why)) return false;
  }
  *file = ltd_.name();
  if (!validFloor(floor())) {
    *why = "floor " + std::to_string(floor()) + " of the shares is not 1 to 3";
    return false;
  }
  if (!validFloor(rightsFloor())) {
    *why = "floor " + std::to_string(rightsFloor()) + " of the rights is not 1 to 3";
    return false;
  }
  return loadEvents(why);
}

bool Company::loadEvents(std::string* why) {
  auto refuse = [&](int record, const std::string& what) {
    *why = "record " + std::to_string(record) + ": " + what;
    return false;
  };
  std::vector<std::uint8_t> records;
  if (!ltd_.readAll(&records)) {
    *why = "cannot be read";
    return false;
  }
  events_.clear();
  int n = ltd_.count();
  if (n == 0) {
    *why = "no events (the Entry is missing)";
    return false;
  }
  events_.reserve(n);
  // All events are decoded before any is checked, so after a refusal events_ still holds the
  // unchecked list, and the company must not be used.
  for (int i = 0; i < n; ++i)
    events_.push_back(CompanyEvent::decode(&records[i * kEventRecordSize]));
  for (int i = 0; i < n; ++i) {
    const CompanyEvent& event = events_[i];
    // The unsigned comparison also catches negative kinds, which turn into large numbers.
    if (static_cast<std::uint16_t>(event.kind) > static_cast<std::uint16_t>(EventKind::Rights))
      return refuse(i,
                    "event kind " + std::to_string(static_cast<int>(event.kind)) + " is unknown");
    // One test for both rules: it fails when record 0 is not an Entry and when any later record is
    // one.
    if ((event.kind == EventKind::Entry) != (i == 0))
      return refuse(i, i == 0 ? "the first event is not the Entry" : "a second Entry");
    if (event.kind == EventKind::Leave && i != n - 1)
      return refuse(i, "a Leave that is not the last event");
    if (event.kind == EventKind::Rights) {
      // The block must lie wholly within the rights file: base 30 with 20 sessions needs at least
      // 50 records there.
      if (event.rightsSessionCount < 0 || event.rightsBase < 0 || event.rightsFirstSession < 0 ||
          event.rightsBase + event.rightsSessionCount > rights_.count())
        return refuse(i, "a rights block outside " + rights_.name());
    }
  }
  return true;
}

std::vector<std::uint8_t> Company::encodedEvents() const {
  std::vector<std::uint8_t> records(events_.size() * kEventRecordSize);
  for (std::size_t i = 0; i < events_.size(); ++i)
    events_[i].encode(&records[i * kEventRecordSize]);
  return records;
}

// Rewrites the whole list from record 0, so a change anywhere in the events is saved the same way.
bool Company::writeEvents() {
  std::vector<std::uint8_t> records = encodedEvents();
  return ltd_.write(0, eventCount(), records.data(), true);
}

// Starts at 1 so that nothing is placed before the Entry. A new event goes ahead of those with the
// same date: with dates 10, 20, 20, 30 a new 20 gets position 1. With no such date it goes at the
// end, even after a Leave.
int Company::insertPosition(DayNo date) const {
  for (int i = 1; i < eventCount(); ++i)
    if (events_[i].date >= date) return i;
  return eventCount();
}

DayNo Company::entryDate() const {
  // Every loaded company has an Entry, so its absence here is an inconsistency of the program and
  // not a state to report to the caller.
  if (events_.empty() || events_[0].kind != EventKind::Entry) FatalError(5);
  return events_[0].date;
}

// Only the last event needs looking at, since loadEvents() accepts a Leave nowhere else. kNoDate
// means still listed.
DayNo Company::leaveDate() const {
  if (events_.empty() || events_.back().kind != EventKind::Leave) return kNoDate;
  return events_.back().date;
}

// Both the day of entry and the day of leaving count as listed.
bool Company::isListed(DayNo date) const {
  DayNo leave = leaveDate();
  return entryDate() <= date && (leave == kNoDate || date <= leave);
}

namespace {
// Compares whole periods instead of days, so a company listed for even one day of a period counts:
// entering on the last day of month 50 makes it listed in month 50. `convert` must number periods
// in ascending order of date.
template <typename Convert>
bool listedInPeriod(const Company& company, int period, Convert convert) {
  DayNo leave = company.leaveDate();
  return static_cast<int>(convert(company.entryDate())) <= period &&
         (leave == kNoDate || period <= static_cast<int>(convert(leave)));
}
}  // namespace

bool Company::isListedInMonth(int month) const { return listedInPeriod(*this, month, monthNo); }
bool Company::isListedInQuarter(int quarter) const {
  return listedInPeriod(*this, quarter, quarterNo);
}
bool Company::isListedInHalfYear(int half) const { return listedInPeriod(*this, half, halfYearNo); }
bool Company::isListedInYear(int year) const { return listedInPeriod(*this, year, yearIndex); }

Real Company::sharesAt(DayNo date) const {
  if (events_.empty() || events_[0].shares == kUnknownCount) return kMissingValue;
  // Whole shares in 64 bits; should splits ever carry the count past them, the exact product
  // continues as an extended real (its 64-bit mantissa holds every such count exactly up to
  // 2^64).
  std::int64_t count = events_[0].shares;
  Real wide = 0;
  bool isWide = false;
  // Stops at the first event after the date, which relies on the events being in date order.
  // Events of the date itself are included. A split multiplies what has built up so far: 1,000,000
  // shares, an issue of 500,000 and then a split of 2 give 3,000,000.
  for (int i = 1; i < eventCount() && events_[i].date <= date; ++i) {
    const CompanyEvent& event = events_[i];
    if (event.kind == EventKind::Issue) {
      if (event.shares == kUnknownCount) return kMissingValue;
      if (isWide ||
          __builtin_add_overflow(count, static_cast<std::int64_t>(event.shares), &count)) {
        if (!isWide) wide = static_cast<Real>(count - event.shares);
        isWide = true;
        wide += event.shares;
      }
    } else if (event.kind == EventKind::Split) {
      // The product has its own variable so that `count` still holds the old value to continue
      // from when the multiplication overflows.
      std::int64_t product = 0;
      if (isWide ||
          __builtin_mul_overflow(count, static_cast<std::int64_t>(event.splitRatio), &product)) {
        if (!isWide) wide = static_cast<Real>(count);
        isWide = true;
        wide *= event.splitRatio;
      } else {
        count = product;
      }
    }
  }
  return isWide ? wide : static_cast<Real>(count);
}

// Goes back from the newest event and takes the first percent that applies on the date. An Entry
// or Issue without a percent is passed over, so an older event can still supply it; a Circulation
// event always decides. When nothing states a percent, all shares count as circulating.
Real Company::circulationAt(DayNo date) const {
  for (int i = eventCount() - 1; i >= 0; --i) {
    const CompanyEvent& event = events_[i];
    if (event.date > date) continue;
    if ((event.kind == EventKind::Entry || event.kind == EventKind::Issue) &&
        !isMissing(event.circulationPercent))
      return event.circulationPercent;
    if (event.kind == EventKind::Circulation) return event.circulationPercent;
  }
  return 100;
}

// Both ends are included and no split gives 1. Splits of 2 and 5 within the period give 10.
Real Company::splitFactor(DayNo from, DayNo to) const {
  Real factor = 1;
  for (const CompanyEvent& event : events_)
    if (event.kind == EventKind::Split && from <= event.date && event.date <= to)
      factor *= event.splitRatio;
  return factor;
}

// Works backwards from the newest event. The first dividend met that is dated strictly before the
// reference date fixes the payment year, and the earlier ones of that same year are added. With
// dividends of 0.80 in year 7, then 1.00 and 0.50 in year 8, and a reference date in year 9, the
// sum is 1.50 and the financial year is 7, one before the payment. With no dividend the result
// keeps its initial values.
DividendsOfYear Company::dividendsOfYear(DayNo referenceDate) const {
  DividendsOfYear result;
  int paymentYear = -1;
  for (int i = eventCount() - 1; i >= 1; --i) {
    const CompanyEvent& event = events_[i];
    if (event.kind != EventKind::Dividend) continue;
    if (paymentYear < 0) {
      if (event.date >= referenceDate) continue;
      paymentYear = yearIndex(event.date);
      result.sum = event.dividend;
    } else if (yearIndex(event.date) == paymentYear) {
      // One unknown dividend makes the whole year's sum missing, and it stays so whatever is added
      // later.
      result.sum = isMissing(result.sum) || isMissing(event.dividend) ? kMissingValue
                                                                      : result.sum + event.dividend;
    }
  }
  if (paymentYear >= 0) result.financialYear = paymentYear - 1;
  return result;
}

DividendsOfYear Company::dividendsForYear(int year) const {
  return dividendsOfYear(dayNo(1, 12, kFirstYear + year));
}

// An open end covers every date from the start of the rights on. If several blocks cover the date,
// the earliest in the list is returned.
int Company::rightsCovering(DayNo date) const {
  for (int i = 0; i < eventCount(); ++i) {
    const CompanyEvent& event = events_[i];
    if (event.kind == EventKind::Rights && event.date <= date &&
        (event.rightsEnd == kNoDate || event.rightsEnd >= date))
      return i;
  }
  return -1;
}

int Company::rightsIssueCount() const {
  int n = 0;
  for (const CompanyEvent& event : events_) n += event.kind == EventKind::Rights;
  return n;
}

bool Company::hasQuotedRights() const {
  for (const CompanyEvent& event : events_)
    if (event.kind == EventKind::Rights && event.rightsEnd == kNoDate) return true;
  return false;
}

int Company::lastRightsIndex() const {
  for (int i = eventCount() - 1; i >= 0; --i)
    if (events_[i].kind == EventKind::Rights) return i;
  return -1;
}

// New rights quotations go right after the last block: base 30 with 20 sessions gives 50. With no
// Rights event the first block starts at 0.
int Company::nextRightsBase() const {
  int last = lastRightsIndex();
  return last < 0 ? 0 : events_[last].rightsBase + events_[last].rightsSessionCount;
}

}  // namespace meron

namespace meron {

namespace {

std::string sharesText(Real shares) {
  if (isMissing(shares)) return kUnknownText;
  // Shown in millions with up to ten significant digits, so 2,500,000 shares print as 2.5 and the
  // unit.
  return FormatText("%.10Lg%s", shares / 1e6L, " " + unitName(6));
}

std::string amountText(Real x) {
  if (isMissing(x)) return kUnknownText;
  return formatAmount(x, 3, 0, true) + unitText(3, 0);
}

Real sharesOf(std::int32_t count) {
  return count == kUnknownCount ? kMissingValue : static_cast<Real>(count);
}

}  // namespace

// The running values belong to the caller and are updated here, so the events must be passed in
// order from the Entry, which sets both. Starting in the middle, or skipping an event, would show
// wrong totals on the lines after it.
std::string describeEvent(const CompanyEvent& event, int floor, bool bank, Real& runningShares,
                          Real& runningCirculation) {
  int kind = static_cast<int>(event.kind);
  // Checked before use because the kind's number is also the offset of its texts, one run starting
  // at 707 and another at 700.
  if (kind < 0 || kind > static_cast<int>(EventKind::Rights)) FatalError(25);
  std::string format = LoadText(707 + kind);
  std::string description;
  switch (event.kind) {
    case EventKind::Entry:
      runningShares = sharesOf(event.shares);
      runningCirculation = event.circulationPercent;
      description =
          FormatText(format, floor, std::string(bank ? "TAK" : "NIE"), sharesText(runningShares),
                     amountText(event.nominalPrice), amountText(event.issuePrice),
                     formatPercent1(event.circulationPercent));
      break;
    case EventKind::Issue:
      if (!isMissing(runningShares) && event.shares != kUnknownCount) runningShares += event.shares;
      // An Issue without a percent leaves the previous one in force, as circulationAt() does.
      if (!isMissing(event.circulationPercent)) runningCirculation = event.circulationPercent;
      description =
          FormatText(format, sharesText(sharesOf(event.shares)), amountText(event.issuePrice),
                     sharesText(runningShares), formatPercent1(runningCirculation));
      break;
    case EventKind::Split:
      if (!isMissing(runningShares)) runningShares *= event.splitRatio;
      description = FormatText(format, static_cast<int>(event.splitRatio),
                               sharesText(runningShares), formatPercent1(runningCirculation));
      break;
    case EventKind::Dividend: description = FormatText(format, amountText(event.dividend)); break;
    case EventKind::Circulation:
      runningCirculation = event.circulationPercent;
      description = FormatText(format, formatPercent1(runningCirculation));
      break;
    case EventKind::Leave: description = format; break;
    case EventKind::Rights: {
      std::string ratio = FormatText("%d:%d", static_cast<int>(event.rightsRatioA),
                                     static_cast<int>(event.rightsRatioB));
      std::string end = event.rightsEnd == kNoDate ? LoadText(850) : longDate(event.rightsEnd);
      description = FormatText(format, ratio, amountText(event.issuePrice), end);
      break;
    }
  }
  bool twoLines = event.kind == EventKind::Entry || event.kind == EventKind::Issue ||
                  event.kind == EventKind::Split;
  std::string line = std::string(twoLines ? "3" : "2") + shortDate(event.date) + "\t" +
                     LoadText(700 + kind) + "\t" + description;
  // Stored values can be as long as a real prints (a percent of 1e300 has 300 digits), so a
  // long line is cut to the 255 bytes of a line rather than treated as an inconsistency.
  std::string stored = utf8ToCp1250(line);
  if (stored.size() > 255) line = cp1250ToUtf8(stored.substr(0, 255));
  return line;
}

}  // namespace meron
