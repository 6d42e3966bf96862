/*
 * Values the account's holdings and lays the result out as a table. build() reads the database
 * once and fills the rows, the cash and a running total that starts at the cash. table() and the
 * accessors then work from those members alone, so build() has to succeed first.
 */
#include "analysis/framework/account_data.h"

#include <cstdio>

#include "db/database.h"
#include "db/quote_record.h"
#include "util/calendar.h"

namespace meron {

namespace {

std::string isoDate(DayNo day) {
  if (day == kNoDate) return {};
  const CalendarDate d = splitDay(day);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
  return text;
}

}  // namespace

bool AccountData::build(Database& database) {
  rows_.clear();
  const HoldingsStore& account = database.holdings();
  cash_ = account.cash();
  total_ = cash_;
  for (const Holding& holding : account.holdings()) {
    AccountRow row;
    row.instrument = holding.instrument;
    row.name = database.instrumentName(holding.instrument);
    row.count = holding.shares;
    QuoteRecord last;
    // A failed read returns with the rows and the total only partly filled, so the object must be
    // dropped, as makeAndBuild does.
    if (!database.lastQuote(holding.instrument, &last, &row.priceDay)) return false;
    if (row.priceDay != kNoDate) {
      row.price = last.price;
      // With cash of 1000, 10 shares at 25 give a value of 250 and raise the total to 1250;
      // sharesValue() then returns 250.
      row.value = static_cast<Real>(row.count) * row.price;
      total_ += row.value;
    }
    rows_.push_back(std::move(row));
  }
  return true;
}

DataTable AccountData::table() const {
  DataTable table;
  table.columns = {{"instrument", ValueKind::kCount}, {"name", ValueKind::kText},
                   {"count", ValueKind::kCount},      {"price", ValueKind::kReal},
                   {"price_date", ValueKind::kText},  {"value", ValueKind::kReal}};
  for (const AccountRow& row : rows_)
    table.rows.push_back({static_cast<Real>(row.instrument), row.name, static_cast<Real>(row.count),
                          row.price, isoDate(row.priceDay), row.value});
  auto totalRow = [&table](const char* label, Real amount) {
    table.rows.push_back(
        {kMissingValue, std::string(label), kMissingValue, kMissingValue, std::string(), amount});
  };
  totalRow("Wartość akcji", sharesValue());
  totalRow("Stan konta", cash_);
  totalRow("Razem", total_);
  return table;
}

}  // namespace meron
