/*
 * Reads an instrument's stored records in whole blocks, the low bit of its number choosing the
 * company's shares file or its rights file. One lambda serves both: it reads into the caller's
 * buffer and passes on a pointer, which the next block's read overwrites or invalidates, so a
 * callback must finish with the bytes before returning.
 */
#include "db/quote_blocks.h"

#include "db/company.h"
#include "db/company_event.h"
#include "db/database.h"
#include "db/quote_record.h"
#include "db/record_file.h"
#include "util/messages.h"

namespace meron {

bool ReadQuoteBlocks(Database& db, InstrumentNo no, std::vector<std::uint8_t>& buffer,
                     const std::function<void(const QuoteBlock&)>& each) {
  Company* company = db.company(no);
  if (company == nullptr) FatalError(60);
  auto readBlock = [&](RecordFile& file, int index, int firstSession, int count) {
    if (count <= 0) return true;
    const std::size_t size = static_cast<std::size_t>(count) * QuoteRecord::kSize;
    // Grown, never shrunk nor cleared: every byte used is read first.
    if (buffer.size() < size) buffer.resize(size);
    if (!file.read(index, count, buffer.data())) return false;
    each({firstSession, count, buffer.data()});
    return true;
  };
  if ((no & 1) == 0) {
    RecordFile& file = company->sharesFile();
    return file.count() == 0 || readBlock(file, 0, file.firstKey(), file.count());
  }
  // The issues share one rights file, each starting at its own rightsBase.
  for (const CompanyEvent& e : company->events()) {
    if (e.kind != EventKind::Rights) continue;
    if (!readBlock(company->rightsFile(), e.rightsBase, e.rightsFirstSession, e.rightsSessionCount))
      return false;
  }
  return true;
}

}  // namespace meron
