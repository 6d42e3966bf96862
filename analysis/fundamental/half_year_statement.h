// HalfYearStatement: one company's half-year statements, the data object of kind 35. The
// stored half-years (the records of June and December) are loaded once, their flows turned
// from year-to-date into the half-year's own; a first stored half-year that is a second half
// has nothing to subtract and is wholly unknown. The rows of the company's layout (bank or
// enterprise) come from the string table: three statements (0 balance sheet, 1 sources and uses
// of funds, 2 profit and loss), each with a left and a right column of at most 16 rows; each
// row names the value it shows and the total it is a part of.
//
// compute() fills every row for two periods, from the record's fields: the chosen half-year
// P (`position`), the comparison type (param1: 0 "O 2L" the last two years, 1 "O 2P" the last
// two half-years, 2 "1P 2L" the first halves and 3 "2P 2L" the second halves of the last two
// years) and the display mode (param2: 0 nominal, 1 "Struktura" as a percent of the row's
// total, 2 "Dynamika" as a percent of the same value one step earlier: a half-year for type
// 1, a year otherwise). Type 0 sums the two halves of each year for the flow statements and
// labels the columns with the years. Periods before January 1990 move the pair forward.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "analysis/framework/analysis_data.h"
#include "analysis/framework/window_params.h"
#include "util/types.h"

namespace meron {

class Database;

struct StatementRow {
  std::string caption;  // empty: the layout has no such row
  int value = -1;       // record index of the row's value
  int base = -1;        // record index of its total; -1 for none
  Real older = kMissingValue;
  Real newer = kMissingValue;
};

class HalfYearStatement : public AnalysisData {
 public:
  static constexpr int kStatements = 3;
  static constexpr int kRows = 16;
  static constexpr int kTypes = 4;

  explicit HalfYearStatement(const WindowParams& params) : params_(params) {}
  // False for an unknown company, an unreadable file or a row text outside the code scheme.
  bool build(Database& database);
  void compute() override;
  DataTable table() const override;

  const WindowParams& params() const { return params_; }
  bool isBank() const { return bank_; }
  int type() const;
  int displayMode() const;
  int olderPeriod() const { return older_; }
  int newerPeriod() const { return newer_; }
  bool yearly() const { return yearly_; }
  bool nonNominal() const { return displayMode() != 0; }
  const std::string& olderLabel() const { return olderLabel_; }
  const std::string& newerLabel() const { return newerLabel_; }
  // The rows of a column: up to the last row with a caption.
  int rowCount(int statement, bool right) const;
  const StatementRow& row(int statement, bool right, int r) const;

  // The loaded records (75 values each) from half-year firstLoaded().
  int firstLoaded() const { return first_; }
  const std::vector<std::vector<Real>>& loaded() const { return loaded_; }

 private:
  using Column = std::array<StatementRow, kRows>;
  Column& column(int statement, bool right) {
    return columns_[static_cast<std::size_t>(statement * 2 + (right ? 1 : 0))];
  }
  const Column& column(int statement, bool right) const {
    return columns_[static_cast<std::size_t>(statement * 2 + (right ? 1 : 0))];
  }
  Real stored(int half, int index) const;
  // The value of `index` for `half`, summed over its year when the columns are yearly.
  Real valueOf(int statement, int half, int index) const;
  Real shown(int statement, int half, int value, int base) const;

  const WindowParams& params_;
  bool bank_ = false;
  int first_ = 0;
  std::vector<std::vector<Real>> loaded_;
  std::array<Column, kStatements * 2> columns_{};
  int older_ = 0;
  int newer_ = 0;
  bool yearly_ = false;
  std::string olderLabel_;
  std::string newerLabel_;
};

}  // namespace meron
