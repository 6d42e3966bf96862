#include "db/cross_section.h"

#include <algorithm>
#include <cstring>

#include "db/database.h"
#include "db/quote_fields.h"
#include "db/session_record.h"
#include "util/messages.h"

namespace meron {

namespace {

constexpr int kQuoteSize = QuoteRecord::kSize;
constexpr int kNotStored = -1;

bool isIndex(InstrumentNo no) { return no == kWig || no == kWig20; }
bool isRights(InstrumentNo no) { return (no & 1) != 0; }

// Where the quotation of session n lies in the file of instrument `no` of `company`: its record
// index, or kNotStored.
int recordIndexOf(const Company& company, InstrumentNo no, int n) {
  if (!isRights(no)) {
    const RecordFile& file = company.sharesFile();
    return file.contains(n) ? n - file.firstKey() : kNotStored;
  }
  // Rights blocks never share a session.
  for (const CompanyEvent& e : company.events()) {
    if (e.kind == EventKind::Rights && e.rightsSessionCount > 0 && n >= e.rightsFirstSession &&
        n < e.rightsFirstSession + e.rightsSessionCount)
      return e.rightsBase + (n - e.rightsFirstSession);
  }
  return kNotStored;
}

// The reads of one pass: the record indices asked of the current file and its bytes, kept
// between instruments so that the pass allocates once.
class RecordGather {
 public:
  explicit RecordGather(std::size_t sessions)
      : at_(sessions), order_(sessions), bytes_(sessions * kQuoteSize) {}

  int& at(std::size_t j) { return at_[j]; }
  const std::uint8_t* record(std::size_t j) const { return bytes_.data() + j * kQuoteSize; }

  // Reads the records at every index asked (kNotStored asks nothing) with the file open once,
  // each run of adjacent indices in one read.
  bool read(RecordFile& file) {
    order_.clear();
    for (std::size_t j = 0; j < at_.size(); ++j)
      if (at_[j] != kNotStored) order_.push_back(j);
    if (order_.empty()) return true;
    std::sort(order_.begin(), order_.end(),
              [this](std::size_t a, std::size_t b) { return at_[a] < at_[b]; });
    if (!file.openAt(at_[order_.front()])) return false;
    bool ok = true;
    for (std::size_t r = 0; ok && r < order_.size();) {
      std::size_t end = r + 1;
      while (end < order_.size() && at_[order_[end]] == at_[order_[end - 1]] + 1) ++end;
      const int first = at_[order_[r]];
      const int n = static_cast<int>(end - r);
      run_.resize(static_cast<std::size_t>(n) * kQuoteSize);
      ok = file.read(first, n, run_.data());
      for (; ok && r < end; ++r)
        std::memcpy(bytes_.data() + order_[r] * kQuoteSize,
                    run_.data() + static_cast<std::size_t>(at_[order_[r]] - first) * kQuoteSize,
                    kQuoteSize);
    }
    file.close();
    return ok;
  }

 private:
  std::vector<int> at_;
  std::vector<std::size_t> order_;
  std::vector<std::uint8_t> bytes_;
  std::vector<std::uint8_t> run_;
};

// The index rows read from the session records, once per pass.
bool readIndexRecords(Database& database, const std::vector<int>& sessions, bool wigWanted,
                      std::vector<SessionRecord>* records) {
  if (wigWanted && !database.ensureMarketTotals()) return false;
  SessionIndex& index = database.sessions();
  records->assign(sessions.size(), SessionRecord());
  for (std::size_t j = 0; j < sessions.size(); ++j) {
    const int n = sessions[j];
    if (n >= 1 && n <= index.length() && !index.readRecord(n, &(*records)[j])) return false;
  }
  return true;
}

}  // namespace

bool readCrossSection(Database& database, const InstrumentList& list,
                      const std::vector<int>& sessions, QuoteFields fields,
                      std::vector<std::vector<QuoteRecord>>* out) {
  const std::size_t visible = static_cast<std::size_t>(
      std::count_if(list.items.begin(), list.items.end(),
                    [](const InstrumentListItem& item) { return item.visible; }));
  out->assign(sessions.size(), std::vector<QuoteRecord>(visible));
  RecordGather gather(sessions.size());
  std::vector<SessionRecord> indexRecords;
  bool indexRecordsRead = false;
  std::size_t k = 0;
  for (const InstrumentListItem& item : list.items) {
    if (!item.visible) continue;
    const InstrumentNo no = item.number;
    if (isIndex(no)) {
      // The exchange turnover is brought up to date only when it is asked for.
      if (!indexRecordsRead &&
          !readIndexRecords(database, sessions, fields.turnovers, &indexRecords))
        return false;
      indexRecordsRead = true;
      for (std::size_t j = 0; j < sessions.size(); ++j) {
        const SessionRecord& r = indexRecords[j];
        QuoteRecord& q = (*out)[j][k];
        if (r.isBlank()) continue;
        if (fields.prices) q.price = no == kWig ? r.wig : r.wig20;
        if (fields.turnovers && no == kWig) q.turnover = r.turnover;
      }
      ++k;
      continue;
    }
    Company* company = database.company(no);
    if (company == nullptr) FatalError(60);
    for (std::size_t j = 0; j < sessions.size(); ++j)
      gather.at(j) = recordIndexOf(*company, no, sessions[j]);
    if (!gather.read(isRights(no) ? company->rightsFile() : company->sharesFile())) return false;
    for (std::size_t j = 0; j < sessions.size(); ++j) {
      if (gather.at(j) == kNotStored) continue;
      QuoteRecord& q = (*out)[j][k];
      decodeQuoteFields(gather.record(j), fields.prices ? &q.price : nullptr,
                        fields.turnovers ? &q.turnover : nullptr, fields.notes ? &q.note : nullptr);
    }
    ++k;
  }
  return true;
}

}  // namespace meron
