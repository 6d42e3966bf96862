// The data object of the turnover chart (window kind 29): one company's shares drawn like the
// average order chart, with the company's turnover for the bars and the shares it traded,
// turnover / (2 x price) on prices split-adjusted to the share of the window's session, for
// the line. Each row holds the turnover, the volume's whole part as the count and the volume
// itself as the average. The volume is kept real; its whole part is unknown where it is beyond
// a 32-bit count, as it is where the turnover or the price is unknown or the price is 0. Rights
// and the indices have no turnover chart: their data are empty.
#pragma once

#include <cstdint>

#include "analysis/market/orders_data.h"

namespace meron {

class TurnoverChartData : public OrdersData {
 public:
  using OrdersData::OrdersData;
  // False when a read fails.
  bool build(Database& database);
  // Session, date, turnover and volume, one row per session of the range up to the window's.
  DataTable table() const override;

  Real volumeAt(int session) const { return rowAt(session).average; }
  std::int32_t wholeVolumeAt(int session) const { return rowAt(session).orders; }
};

}  // namespace meron
