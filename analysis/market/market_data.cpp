#include "analysis/market/market_data.h"

#include <algorithm>
#include <cmath>

#include "analysis/technical/split_adjustment.h"
#include "db/company.h"
#include "db/database.h"
#include "db/quote_record.h"
#include "db/sessions.h"
#include "util/le_codec.h"
#include "util/processor_features.h"

namespace meron {

namespace {

// The move of a session against the previous quoted one, as kept per company.
constexpr std::int8_t kNoMove = 0;
constexpr std::int8_t kAdvance = 1;
constexpr std::int8_t kDecline = 2;
constexpr std::int8_t kUnchanged = 3;
static_assert(kUnchanged - 2 == kAdvance && kUnchanged - 1 == kDecline);

bool isCountedBlock(const CompanyEvent& e) {
  return e.kind == EventKind::Rights && e.rightsFirstSession > 0 && e.rightsSessionCount > 0;
}

int blockLast(const CompanyEvent& e) { return e.rightsFirstSession + e.rightsSessionCount - 1; }

std::uint64_t mantissaOf(const std::uint8_t* p) {
  return static_cast<std::uint64_t>(getU32(p + 4)) << 32 | getU32(p);
}

// The sign and exponent of the missing mark: over a nonzero mantissa, no price (valueOrder
// refuses it), so the record moves nothing and the one before it stays the one compared with.
constexpr std::uint16_t kMissingSignExp = 0xC3E3;

// The moves of records k, k + 1, ... before `end` against the last price before each, as long
// as each is a price with the sign and exponent of that one (`signExp`, of a sound positive
// value) and its integer bit, whose mantissa is as far from it as ordering by mantissas needs
// (equal, or more than `gap` apart where splits divide the prices), or the missing mark: the
// common case, prices moving within one binade, now and then a session without one. Returns the
// first record it left; *taken is the last price it took (unchanged when none), *previous its
// mantissa. Without dividing splits every pair orders by its mantissas, and the test of the
// distance goes.
template <bool kDivided>
int sameBinadeMovesIn(const std::uint8_t* records, int k, int end, std::uint16_t signExp,
                      std::uint64_t gap, std::uint64_t* previous, int* taken, std::int8_t* moves) {
  std::uint64_t before = *previous;
  int last = *taken;
  const std::uint8_t* p = records + static_cast<std::size_t>(k) * QuoteRecord::kSize;
  for (; k < end; ++k, p += QuoteRecord::kSize) {
    const std::uint64_t mantissa = mantissaOf(p);
    const std::uint16_t own = getU16(p + 8);
    if (own != signExp) {
      if (own == kMissingSignExp && mantissa != 0) continue;
      break;
    }
    if ((mantissa >> 63) == 0) break;
    if constexpr (kDivided) {
      const std::uint64_t apart = mantissa > before ? mantissa - before : before - mantissa;
      if (apart != 0 && apart <= gap) break;
    }
    // No branch on the order: successive prices rise and fall as good as at random.
    const int rose = static_cast<int>(mantissa > before);
    const int fell = static_cast<int>(mantissa < before);
    moves[k] = static_cast<std::int8_t>(kUnchanged - (rose << 1) - fell);
    before = mantissa;
    last = k;
  }
  *previous = before;
  *taken = last;
  return k;
}

int sameBinadeMoves(const std::uint8_t* records, int k, int end, std::uint16_t signExp,
                    std::uint64_t gap, std::uint64_t* previous, int* taken, std::int8_t* moves) {
  return gap == 0 ? sameBinadeMovesIn<false>(records, k, end, signExp, gap, previous, taken, moves)
                  : sameBinadeMovesIn<true>(records, k, end, signExp, gap, previous, taken, moves);
}

// Adds `sign` to the count of the move of each session 1 .. n - 1 of a run.
inline void addMovesOneByOne(int* advances, int* declines, int* unchanged, const std::int8_t* moves,
                             std::size_t n, int sign) {
  // Apart, so that the loop runs over whole vectors of moves at once.
  for (std::size_t k = 1; k < n; ++k) {
    advances[k] += sign * (moves[k] == kAdvance);
    declines[k] += sign * (moves[k] == kDecline);
    unchanged[k] += sign * (moves[k] == kUnchanged);
  }
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// The same loop, in the wider vectors.
__attribute__((target("avx2"))) void addMovesByEights(int* advances, int* declines, int* unchanged,
                                                      const std::int8_t* moves, std::size_t n,
                                                      int sign) {
  addMovesOneByOne(advances, declines, unchanged, moves, n, sign);
}
#endif

void addMoves(int* advances, int* declines, int* unchanged, const std::int8_t* moves, std::size_t n,
              int sign) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  if (haveWideVectors()) {
    addMovesByEights(advances, declines, unchanged, moves, n, sign);
    return;
  }
#endif
  addMovesOneByOne(advances, declines, unchanged, moves, n, sign);
}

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

void MarketData::countRun(const Company& company, int from, int to, int upTo, CompanyPart& part) {
  const int n = to - from + 1;
  const std::uint8_t* records = bytes_.data();
  auto record = [records](int k) {
    return records + static_cast<std::size_t>(k) * QuoteRecord::kSize;
  };

  // The prices are compared as the split adjustment leaves them, mostly without decoding them.
  // The splits cut the run into stretches whose rows are divided by the same steps: in a
  // stretch no step divides, two stored values order as their encodings; where d steps divide,
  // the divisions keep the order of two values of one sign and exponent whose mantissas lie
  // more than 2^(d + 1) apart (each rounding can close the gap by at most one unit of the
  // last place, and each division by at most half of it); every other pair, and every pair
  // across a cut, is decoded and divided.
  const SplitSteps splits(company, database_.sessions(), upTo);
  std::vector<int> cuts;  // the first row of each stretch after the first
  for (const SplitSteps::Step& step : splits.steps()) {
    const int cut = step.lastSession - from + 1;
    if (cut > 0 && cut < n) cuts.push_back(cut);
  }
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  auto dividingSteps = [&](int k) {
    int d = 0;
    for (const SplitSteps::Step& step : splits.steps()) d += step.lastSession >= from + k;
    return d;
  };
  auto adjusted = [&](int k) { return splits.adjusted(getValue(record(k)), from + k); };
  auto compare = [](Real a, Real b) { return static_cast<int>(a > b) - static_cast<int>(a < b); };

  CompanyPart::Run run;
  run.first = from;
  run.moves.assign(static_cast<std::size_t>(n), kNoMove);
  std::int8_t* moves = run.moves.data();

  std::size_t nextCut = 0;
  int stretch = 0;
  int dividing = dividingSteps(0);
  std::uint64_t gap = dividing == 0   ? 0
                      : dividing < 62 ? std::uint64_t{1} << (dividing + 1)
                                      : ~std::uint64_t{0};
  bool havePrevious = false;
  int previous = 0;
  int previousStretch = 0;
  bool previousPlain = false;
  std::uint64_t previousMantissa = 0;
  std::uint16_t previousSignExp = 0;
  for (int k = 0; k < n; ++k) {
    if (nextCut < cuts.size() && k == cuts[nextCut]) {
      ++nextCut;
      ++stretch;
      dividing = dividingSteps(k);
      gap = dividing == 0   ? 0
            : dividing < 62 ? std::uint64_t{1} << (dividing + 1)
                            : ~std::uint64_t{0};
    }
    if (havePrevious && previousPlain && stretch == previousStretch &&
        (previousSignExp & 0x8000) == 0) {
      const int end = nextCut < cuts.size() ? cuts[nextCut] : n;
      const int stop = sameBinadeMoves(records, k, end, previousSignExp, gap, &previousMantissa,
                                       &previous, moves);
      if (stop > k) {
        k = stop - 1;
        continue;
      }
    }
    const std::uint8_t* p = record(k);
    const std::uint64_t mantissa = mantissaOf(p);
    const std::uint16_t signExp = getU16(p + 8);
    const int exponent = signExp & 0x7FFF;
    // A sound number well inside the sensible range; anything else is looked at closely.
    const bool plain = (mantissa >> 63) != 0 && exponent > kSmallestValueExponent &&
                       exponent < kLargestValueExponent;
    ValueOrder key;
    if (!plain && !valueOrder(p, &key)) continue;
    if (havePrevious) {
      int order;
      if (stretch == previousStretch && plain && previousPlain && signExp == previousSignExp) {
        const std::uint64_t apart =
            mantissa > previousMantissa ? mantissa - previousMantissa : previousMantissa - mantissa;
        if (apart == 0 || apart > gap) {
          order = static_cast<int>(mantissa > previousMantissa) -
                  static_cast<int>(mantissa < previousMantissa);
          if ((signExp & 0x8000) != 0) order = -order;
        } else {
          order = compare(adjusted(k), adjusted(previous));
        }
      } else if (stretch == previousStretch && dividing == 0) {
        ValueOrder previousKey;
        valueOrder(record(previous), &previousKey);
        if (plain) valueOrder(p, &key);
        order = compareOrder(key, previousKey);
      } else {
        order = compare(adjusted(k), adjusted(previous));
      }
      // No branch on the order: successive prices rise and fall as good as at random.
      moves[k] = static_cast<std::int8_t>(kUnchanged - 2 * (order > 0) - (order < 0));
    }
    havePrevious = true;
    previous = k;
    previousStretch = stretch;
    previousPlain = plain;
    previousMantissa = mantissa;
    previousSignExp = signExp;
  }
  addRun(run, 1);
  part.runs.push_back(std::move(run));
}

bool MarketData::countCompany(Company& company, CompanyPart& part) {
  const QuotedRange market = database_.quotedRange(kWig);
  const QuotedRange own = database_.quotedRange(company.number());
  if (own.first > 0) {
    const int from = std::max<int>(own.first, market.first);
    const int to = std::min<int>(own.last, market.last);
    if (from < to) {
      bytes_.resize(static_cast<std::size_t>(to - from + 1) * QuoteRecord::kSize);
      if (!company.sharesFile().read(from - company.sharesFile().firstKey(), to - from + 1,
                                     bytes_.data()))
        return false;
      countRun(company, from, to, own.last, part);
    }
  }
  std::uint8_t blank[QuoteRecord::kSize];
  QuoteRecord().encode(blank);
  for (const CompanyEvent& e : company.events()) {
    if (!isCountedBlock(e)) continue;
    const int from = std::max<int>(e.rightsFirstSession, market.first);
    const int to = std::min<int>(blockLast(e), market.last);
    if (from >= to) continue;
    // As the quotation reads of the rights place them: every block over these sessions, in
    // event order, over blank records.
    bytes_.resize(static_cast<std::size_t>(to - from + 1) * QuoteRecord::kSize);
    for (int k = 0; k <= to - from; ++k)
      std::copy(blank, blank + QuoteRecord::kSize, bytes_.begin() + k * QuoteRecord::kSize);
    for (const CompanyEvent& b : company.events()) {
      if (b.kind != EventKind::Rights || b.rightsSessionCount <= 0) continue;
      const int first = std::max<int>(from, b.rightsFirstSession);
      const int last = std::min<int>(to, b.rightsFirstSession + b.rightsSessionCount - 1);
      if (first > last) continue;
      if (!company.rightsFile().read(
              b.rightsBase + (first - b.rightsFirstSession), last - first + 1,
              bytes_.data() + static_cast<std::size_t>(first - from) * QuoteRecord::kSize)) {
        // What this company counted so far goes again.
        addPart(part, -1);
        return false;
      }
    }
    countRun(company, from, to, blockLast(e), part);
  }
  return true;
}

void MarketData::addRun(const CompanyPart::Run& run, int sign) {
  const std::size_t end = static_cast<std::size_t>(run.first) - 1 + run.moves.size();
  if (advances_.size() < end) {
    advances_.resize(end);
    declines_.resize(end);
    unchanged_.resize(end);
  }
  addMoves(advances_.data() + (run.first - 1), declines_.data() + (run.first - 1),
           unchanged_.data() + (run.first - 1), run.moves.data(), run.moves.size(), sign);
}

void MarketData::addPart(const CompanyPart& part, int sign) {
  for (const CompanyPart::Run& run : part.runs) addRun(run, sign);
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
    const bool filesKept = found != parts_.end() &&
                           found->second.shares == company->sharesFile().version() &&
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
    // Counting adds the new part to the totals; the old one goes.
    if (!countCompany(*company, counted)) return false;
    ++lastCounted_;
    if (found != parts_.end()) addPart(found->second, -1);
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
  rangeBreadth_.resize(count);
  for (std::size_t k = 0; k < count; ++k) {
    const std::size_t s = static_cast<std::size_t>(market.first) - 1 + k;
    if (s < advances_.size()) rangeBreadth_[k] = {advances_[s], declines_[s], unchanged_[s]};
  }
  line_.resize(count);
  line_[0] = 0;
  for (std::size_t k = 1; k < count; ++k) {
    const Breadth& b = rangeBreadth_[k];
    const Real c = 100.0L * (b.advances - b.declines) / (b.unchanged + 1);
    line_[k] = c > 0 ? line_[k - 1] + std::sqrt(c) : line_[k - 1] - std::sqrt(-c);
  }
}

}  // namespace meron
