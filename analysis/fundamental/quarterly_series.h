// QuarterlySeries: one company's quarterly figures, the data object of the quarterly table
// (kind 33) and chart (34). Each stored quarter (the record of its last month) is loaded once,
// its flows turned from year-to-date into the quarter's own (PeriodSeries; stocks stay as
// stated; a first stored quarter other than the first of its year keeps only its stocks), and
// expanded into 23 slots: slots 0-2 the monthly values, then the quarterly values K0... (14 for
// an enterprise, 19 for a bank), for an enterprise slot 17 the other current assets
// K0 - K1 - K2 (unknown unless all three are known), the rest unknown. The items of the
// company's layout (18 for an enterprise, 22 for a bank, from the string table) name the slots.
//
// The period table is PeriodSeries' over quarters; the chart shows the slot of the item
// selected in the record (`instrument3`; an index beyond the layout's items selects item 0).
#pragma once

#include <string>
#include <vector>

#include "analysis/fundamental/period_series.h"

namespace meron {

struct ItemDescriptor {
  std::string caption;
  int slot = 0;     // the expanded slot of the value
  int subItem = 0;  // 0 for a main item, else the ordinal under the main item before it
};

class QuarterlySeries : public PeriodSeries {
 public:
  static constexpr int kSlots = 23;
  static constexpr int kOtherCurrentAssetsSlot = 17;

  explicit QuarterlySeries(const WindowParams& params) : PeriodSeries(params, 3) {}
  bool build(Database& database);
  DataTable table() const override;

  int itemCount() const { return static_cast<int>(items_.size()); }
  // Item i of the company's layout; -1 the item the record selects.
  const ItemDescriptor& item(int i) const;
  int selectedItem() const;
  // The caption a legend shows: a sub-item's follows the caption of its main item.
  std::string fullCaption(int i) const;
  // The range of the selected item's slot.
  void computeItemRange();

  // The 23 slots of one converted quarterly record (22 values).
  static Values expand(const Values& record, bool bank);

 protected:
  std::string labelOf(int quarter, bool shortForm) const override;
  std::vector<bool> stockFlags(bool bank) const override;

 private:
  std::vector<ItemDescriptor> items_;
};

}  // namespace meron
