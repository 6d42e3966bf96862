#include "analysis/market/market_data.h"

#include <algorithm>
#include <cmath>

#include "analysis/technical/split_adjustment.h"
#include "db/company.h"
#include "db/database.h"
#include "db/quote_record.h"
#include "db/sessions.h"
#include "util/le_codec.h"

namespace meron {

namespace {

// The move of a session against the previous quoted one, as kept per company.
constexpr std::int8_t kNoMove = 0;
constexpr std::int8_t kAdvance = 1;
constexpr std::int8_t kDecline = 2;
constexpr std::int8_t kUnchanged = 3;

bool isCountedBlock(const CompanyEvent& e) {
  return e.kind == EventKind::Rights && e.rightsFirstSession > 0 && e.rightsSessionCount > 0;
}

int blockLast(const CompanyEvent& e) { return e.rightsFirstSession + e.rightsSessionCount - 1; }

}  // namespace

MarketData::MarketData(Database& database) : database_(database) {}

MarketData::~MarketData() = default;

MarketData& MarketData::of(Database& database) { return database.derived<MarketData>(); }

std::vector<int> MarketData::sessionInputs(const Company& company) const {
  const QuotedRange market = database_.quotedRange(kWig);
  const QuotedRange own = database_.quotedRange(company.number());
  std::vector<int> inputs;
  if (own.first > 0) {
    inputs.push_back(std::max<int>(own.first, market.first));
    inputs.push_back(std::min<int>(own.last, market.last));
  }
  for (const CompanyEvent& e : company.events()) {
    if (e.kind == EventKind::Split) inputs.push_back(database_.sessions().numberBefore(e.date));
    if (!isCountedBlock(e)) continue;
    inputs.push_back(std::max<int>(e.rightsFirstSession, market.first));
    inputs.push_back(std::min<int>(blockLast(e), market.last));
  }
  return inputs;
}

bool MarketData::countCompany(Company& company, CompanyPart& part) {
  const QuotedRange market = database_.quotedRange(kWig);
  // Reads the prices of sessions from ... to of one quotation file's records into prices_.
  auto readPrices = [&](RecordFile& file, int index, int from, int to) {
    const int n = to - from + 1;
    bytes_.resize(static_cast<std::size_t>(n) * QuoteRecord::kSize);
    if (!file.read(index, n, bytes_.data())) return false;
    for (int k = 0; k < n; ++k)
      prices_[static_cast<std::size_t>(k)] = getValue(bytes_.data() + static_cast<std::size_t>(k) * QuoteRecord::kSize);
    return true;
  };
  // Counts the moves of sessions from + 1 ... to of prices_ (session from at index 0).
  auto countRun = [&](int from, int to) {
    CompanyPart::Run run;
    run.first = from;
    run.moves.assign(static_cast<std::size_t>(to - from + 1), kNoMove);
    Real previous = prices_[0];
    for (int k = 1; k <= to - from; ++k) {
      const Real price = prices_[static_cast<std::size_t>(k)];
      if (isMissing(price)) continue;
      if (!isMissing(previous))
        run.moves[static_cast<std::size_t>(k)] = price > previous   ? kAdvance
                                                 : price < previous ? kDecline
                                                                    : kUnchanged;
      previous = price;
    }
    part.runs.push_back(std::move(run));
  };

  const QuotedRange own = database_.quotedRange(company.number());
  if (own.first > 0) {
    const int from = std::max<int>(own.first, market.first);
    const int to = std::min<int>(own.last, market.last);
    if (from < to) {
      prices_.assign(static_cast<std::size_t>(to - from + 1), kMissingValue);
      if (!readPrices(company.sharesFile(), from - company.sharesFile().firstKey(), from, to))
        return false;
      adjustForSplits(company, database_.sessions(), prices_, static_cast<SessionNo>(from), own.last);
      countRun(from, to);
    }
  }
  for (const CompanyEvent& e : company.events()) {
    if (!isCountedBlock(e)) continue;
    const int from = std::max<int>(e.rightsFirstSession, market.first);
    const int to = std::min<int>(blockLast(e), market.last);
    if (from >= to) continue;
    // As the quotation reads of the rights place them: every block over these sessions, in
    // event order.
    std::vector<Real> run(static_cast<std::size_t>(to - from + 1), kMissingValue);
    for (const CompanyEvent& b : company.events()) {
      if (b.kind != EventKind::Rights || b.rightsSessionCount <= 0) continue;
      const int first = std::max<int>(from, b.rightsFirstSession);
      const int last = std::min<int>(to, b.rightsFirstSession + b.rightsSessionCount - 1);
      if (first > last) continue;
      prices_.resize(static_cast<std::size_t>(last - first + 1));
      if (!readPrices(company.rightsFile(), b.rightsBase + (first - b.rightsFirstSession), first, last))
        return false;
      std::copy(prices_.begin(), prices_.end(), run.begin() + (first - from));
    }
    prices_ = std::move(run);
    adjustForSplits(company, database_.sessions(), prices_, static_cast<SessionNo>(from), blockLast(e));
    countRun(from, to);
  }
  return true;
}

void MarketData::addPart(const CompanyPart& part, int sign) {
  for (const CompanyPart::Run& run : part.runs) {
    const std::size_t end = static_cast<std::size_t>(run.first) - 1 + run.moves.size();
    if (totals_.size() < end) totals_.resize(end);
    for (std::size_t k = 1; k < run.moves.size(); ++k) {
      Breadth& b = totals_[static_cast<std::size_t>(run.first) - 1 + k];
      switch (run.moves[k]) {
        case kAdvance: b.advances += sign; break;
        case kDecline: b.declines += sign; break;
        case kUnchanged: b.unchanged += sign; break;
        default: break;
      }
    }
  }
}

bool MarketData::updateBreadth() {
  const std::uint64_t sessions = database_.sessions().file().version();
  const bool sessionsMoved = sessions != breadthSessionsVersion_;
  for (auto& entry : parts_) entry.second.seen = false;
  lastCounted_ = 0;
  for (InstrumentNo no : database_.companyOrder()) {
    Company* company = database_.company(no);
    if (company == nullptr) continue;
    auto found = parts_.find(no);
    const bool filesKept = found != parts_.end() && found->second.shares == company->sharesFile().version() &&
                           found->second.rights == company->rightsFile().version() &&
                           found->second.events == company->ltdFile().version();
    if (filesKept && !sessionsMoved) {
      found->second.seen = true;
      continue;
    }
    std::vector<int> inputs = sessionInputs(*company);
    if (filesKept && inputs == found->second.inputs) {
      found->second.seen = true;
      continue;
    }
    CompanyPart counted;
    counted.shares = company->sharesFile().version();
    counted.rights = company->rightsFile().version();
    counted.events = company->ltdFile().version();
    counted.inputs = std::move(inputs);
    counted.seen = true;
    if (!countCompany(*company, counted)) return false;
    ++lastCounted_;
    if (found != parts_.end()) addPart(found->second, -1);
    addPart(counted, 1);
    parts_[no] = std::move(counted);
    lineStale_ = true;
  }
  for (auto at = parts_.begin(); at != parts_.end();) {
    if (at->second.seen) {
      ++at;
      continue;
    }
    addPart(at->second, -1);
    at = parts_.erase(at);
    lineStale_ = true;
  }
  if (sessionsMoved) lineStale_ = true;
  breadthSessionsVersion_ = sessions;
  if (lineStale_) buildLine();
  return true;
}

void MarketData::buildLine() {
  lineStale_ = false;
  const QuotedRange market = database_.quotedRange(kWig);
  first_ = market.first;
  rangeBreadth_.clear();
  line_.clear();
  if (market.empty()) return;
  const std::size_t count = static_cast<std::size_t>(market.last - market.first + 1);
  if (totals_.size() < static_cast<std::size_t>(market.last)) totals_.resize(static_cast<std::size_t>(market.last));
  const auto from = totals_.begin() + (market.first - 1);
  rangeBreadth_.assign(from, from + static_cast<std::ptrdiff_t>(count));
  line_.resize(count);
  line_[0] = 0;
  for (std::size_t k = 1; k < count; ++k) {
    const Breadth& b = rangeBreadth_[k];
    const Real c = 100.0L * (b.advances - b.declines) / (b.unchanged + 1);
    line_[k] = c > 0 ? line_[k - 1] + std::sqrt(c) : line_[k - 1] - std::sqrt(-c);
  }
}

}  // namespace meron
