// The data object of the company presentation (window kind 1): the event list of the company in
// `instrument`, one entry per event in event order, as describeEvent words it with the
// company's share floor and bank flag and the running totals starting unknown.
#pragma once

#include <string>
#include <vector>

#include "analysis/framework/analysis_data.h"
#include "analysis/framework/window_params.h"

namespace meron {

class Database;

struct PresentedEvent {
  int lineCount = 2;  // the description's leading digit: 2 or 3 lines in the list
  std::string date;
  std::string name;
  std::vector<std::string> details;  // the description's parts, one per further line
};

class CompanyPresentationData : public AnalysisData {
 public:
  explicit CompanyPresentationData(const WindowParams& params) : params_(params) {}
  // False when the company is not in the database.
  bool build(Database& database);
  const std::vector<PresentedEvent>& events() const { return events_; }
  // One row per event: its date, its name and its further lines joined by "; ".
  DataTable table() const override;

 private:
  const WindowParams& params_;
  std::vector<PresentedEvent> events_;
};

}  // namespace meron
