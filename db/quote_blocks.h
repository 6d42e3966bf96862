// The stored quotation records of a share or of its subscription rights as they lie in their
// file (QuoteRecord's 22 bytes each), block by block: for a reader that works from the bytes
// themselves rather than from decoded values (the spreadsheet export makes its texts straight
// from the stored prices). A share's records are one block; the rights have one per issue,
// never sharing a session, with sessions between them that hold nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "util/types.h"

namespace meron {

class Database;

struct QuoteBlock {
  int firstSession = 0;  // the session of the first record; one record per session number
  int count = 0;
  const std::uint8_t* records = nullptr;
};

// Calls `each` with every block of `no` (a company's shares or rights, never an index), in
// session order, each read whole into `buffer` (reused from call to call, so that its pages
// stay mapped). False when a read failed: the file has reported it, and `each` has seen the
// blocks before.
bool ReadQuoteBlocks(Database& db, InstrumentNo no, std::vector<std::uint8_t>& buffer,
                     const std::function<void(const QuoteBlock&)>& each);

}  // namespace meron
