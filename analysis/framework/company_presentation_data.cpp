/*
 * Turns a company's events into dates, names and detail lines for a list. build() gets one line of
 * text per event from describeEvent, reads the line count from its first character and cuts the
 * rest at tabs. table() joins the details into one cell again.
 */
#include "analysis/framework/company_presentation_data.h"

#include "db/database.h"

namespace meron {

namespace {

// Empty text still gives one empty part, so parts[0] exists for any input; a, tab, tab, b gives
// "a", "" and "b".
std::vector<std::string> splitAtTabs(const std::string& text) {
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (c == '\t')
      parts.emplace_back();
    else
      parts.back() += c;
  }
  return parts;
}

}  // namespace

bool CompanyPresentationData::build(Database& database) {
  events_.clear();
  const Company* company = database.company(params_.instrument);
  if (company == nullptr) return false;
  // Declared outside the loop so that the running totals can carry over from one event to the
  // next.
  Real shares = kMissingValue, circulation = kMissingValue;
  for (const CompanyEvent& event : company->events()) {
    std::string line =
        describeEvent(event, company->floor(), company->isBank(), shares, circulation);
    std::vector<std::string> parts = splitAtTabs(line.substr(1));
    PresentedEvent presented;
    presented.lineCount = line[0] == '2' ? 2 : 3;
    presented.date = parts[0];
    if (parts.size() > 1) presented.name = parts[1];
    // The min keeps the start inside the vector: with a single part it is 1, which equals end()
    // and leaves the details empty.
    presented.details.assign(
        parts.begin() + std::min<std::ptrdiff_t>(2, static_cast<std::ptrdiff_t>(parts.size())),
        parts.end());
    events_.push_back(std::move(presented));
  }
  return true;
}

DataTable CompanyPresentationData::table() const {
  DataTable table;
  table.columns = {
      {"date", ValueKind::kText}, {"event", ValueKind::kText}, {"details", ValueKind::kText}};
  for (const PresentedEvent& event : events_) {
    std::string details;
    for (const std::string& part : event.details) details += (details.empty() ? "" : "; ") + part;
    table.rows.push_back({event.date, event.name, details});
  }
  return table;
}

}  // namespace meron
