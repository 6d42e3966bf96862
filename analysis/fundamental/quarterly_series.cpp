/*
 * Prepares one company's quarterly figures for display. build() loads the converted records,
 * spreads each into a fixed slot layout, then reads the item list that names the slots. Later
 * lookups go from an item to its slot and from there to a column of the period table, so captions,
 * the chart range and the exported rows all depend on items_.
 */
#include "analysis/fundamental/quarterly_series.h"

#include <algorithm>
#include <cstdio>

#include "db/financial_items.h"
#include "db/financial_record.h"
#include "util/calendar.h"
#include "util/value_math.h"

namespace meron {

namespace {

constexpr int kEnterpriseQuarterlyValues = 14;
constexpr int kBankQuarterlyValues = 19;
constexpr int kEnterpriseStocks = 5;  // K0-K4
constexpr int kBankStocks = 9;        // K0-K8

}  // namespace

PeriodSeries::Values QuarterlySeries::expand(const Values& record, bool bank) {
  Values slots(kSlots, kMissingValue);
  const int used =
      kFirstQuarterlyIndex + (bank ? kBankQuarterlyValues : kEnterpriseQuarterlyValues);
  // The record's own length also bounds the copy, so a short record leaves its remaining slots
  // missing.
  for (int v = 0; v < used && v < static_cast<int>(record.size()); ++v)
    slots[static_cast<std::size_t>(v)] = record[static_cast<std::size_t>(v)];
  if (!bank) {
    const Real currentAssets = slots[kFirstQuarterlyIndex];
    const Real inventory = slots[kFirstQuarterlyIndex + 1];
    const Real receivables = slots[kFirstQuarterlyIndex + 2];
    // For example, K0 = 100, K1 = 30 and K2 = 50 give 20.
    slots[kOtherCurrentAssetsSlot] = ValueDiff(ValueDiff(currentAssets, inventory), receivables);
  }
  return slots;
}

std::vector<bool> QuarterlySeries::stockFlags(bool bank) const {
  std::vector<bool> stocks(kFirstHalfYearIndex, false);
  const int count = bank ? kBankStocks : kEnterpriseStocks;
  for (int k = 0; k < count; ++k) stocks[static_cast<std::size_t>(kFirstQuarterlyIndex + k)] = true;
  return stocks;
}

bool QuarterlySeries::build(Database& database) {
  if (!load(database, kFirstHalfYearIndex, true)) return false;
  const bool bank = isBank();
  expandLoaded([bank](const Values& r) { return expand(r, bank); });
  // expandLoaded() takes the width from the first record, so with nothing loaded the width would
  // stay that of the stored layout.
  setWidth(kSlots);
  items_.clear();
  // Clamping keeps each slot inside the expanded record; a negative sub-item number becomes 0,
  // which makes the entry a main item.
  for (const QuarterlyItem& q : quarterlyItems(bank))
    items_.push_back({q.caption, std::clamp(q.index, 0, kSlots - 1), std::max(q.subItem, 0)});
  return true;
}

int QuarterlySeries::selectedItem() const {
  const int selected = params().instrument3;
  return selected >= 0 && selected < itemCount() ? selected : 0;
}

const ItemDescriptor& QuarterlySeries::item(int i) const {
  static const ItemDescriptor kNone;
  if (i == -1) i = selectedItem();
  return i >= 0 && i < itemCount() ? items_[static_cast<std::size_t>(i)] : kNone;
}

std::string QuarterlySeries::fullCaption(int i) const {
  if (i == -1) i = selectedItem();
  const ItemDescriptor& own = item(i);
  if (own.subItem == 0) return own.caption;
  // The nearest main item before the sub-item gives the prefix, joined without a separator.
  for (int m = i - 1; m >= 0; --m)
    if (item(m).subItem == 0) return item(m).caption + own.caption;
  return own.caption;
}

void QuarterlySeries::computeItemRange() {
  std::vector<bool> columns(kSlots, false);
  columns[static_cast<std::size_t>(item(-1).slot)] = true;
  computeRange(columns);
}

std::string QuarterlySeries::labelOf(int quarter, bool) const {
  if (quarter < 0 || quarter == kUnknown16) return {};
  return quarterLabel(static_cast<QuarterNo>(quarter), true);
}

DataTable QuarterlySeries::table() const {
  DataTable t;
  t.columns = {{"position", ValueKind::kCount}, {"label", ValueKind::kText}};
  for (const ItemDescriptor& d : items_) {
    char name[32];
    std::snprintf(name, sizeof name, "item_%02d_%02d", d.slot, d.subItem);
    t.columns.push_back({name, ValueKind::kReal});
  }
  for (int q = 0; q < periodCount(); ++q) {
    // q counts from the oldest period, p from the newest: with 8 periods, q = 0 reads p = 7.
    // periodLabel() takes q, while periodNumber() and value() take p.
    const int p = periodCount() - q - 1;
    std::vector<DataCell> row{Real(periodNumber(p)), periodLabel(q, true)};
    for (const ItemDescriptor& d : items_) row.emplace_back(value(p, d.slot));
    t.rows.push_back(std::move(row));
  }
  return t;
}

}  // namespace meron
