/*
 * Models a pending change to a record file as a kept prefix of the disk file with written extents
 * laid over it, and turns sets of such changes into bytes and back. Writes, cuts and removals
 * adjust the extents, the kept length and the final length together; read() puts the three
 * together again, filling with zeros what neither source covers. encodeChanges() stores the state,
 * and decodeChanges() rebuilds it field by field, checking each value before it is used. The
 * extents stay sorted with a gap between neighbours, which both write() and the decoder depend on.
 */
#include "db/file_change.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "db/data_folder.h"
#include "util/le_codec.h"

namespace meron {

namespace {

// The length of a file whose bytes on disk are whatever they are (a change read back from the
// journal, to be carried out on any state of the file).
constexpr std::uint64_t kAnyLength = std::numeric_limits<std::uint64_t>::max();

constexpr std::uint8_t kRemovedFlag = 1;
constexpr std::uint8_t kCutFlag = 2;

// These kinds have a single file for the whole database, numbered 0.
bool isSmallStore(FileKind kind) {
  return kind == FileKind::Sum || kind == FileKind::Cas || kind == FileKind::Ses ||
         kind == FileKind::For || kind == FileKind::Als;
}

// Appends at the end of `out`, keeping the low 32 bits of `v`.
void putU32At(std::vector<std::uint8_t>* out, std::uint64_t v) {
  std::uint8_t bytes[4];
  putU32(bytes, static_cast<std::uint32_t>(v));
  out->insert(out->end(), bytes, bytes + 4);
}

// Reads forward through a byte range it does not own. The position never passes the end, so `n_ -
// at_` cannot wrap, and comparing that remainder avoids the overflow that adding a large count to
// the position could bring. A failed read moves nothing.
class Reader {
 public:
  Reader(const std::uint8_t* p, std::size_t n) : p_(p), n_(n) {}
  bool u8(std::uint8_t* v) {
    if (n_ - at_ < 1) return false;
    *v = p_[at_++];
    return true;
  }
  bool u16(std::uint16_t* v) {
    if (n_ - at_ < 2) return false;
    *v = getU16(p_ + at_);
    at_ += 2;
    return true;
  }
  bool u32(std::uint32_t* v) {
    if (n_ - at_ < 4) return false;
    *v = getU32(p_ + at_);
    at_ += 4;
    return true;
  }
  // Returns a pointer into the input itself, so the bytes must be copied if they are to outlive
  // it.
  const std::uint8_t* take(std::size_t n) {
    if (n_ - at_ < n) return nullptr;
    const std::uint8_t* at = p_ + at_;
    at_ += n;
    return at;
  }
  bool done() const { return at_ == n_; }

 private:
  const std::uint8_t* p_;
  std::size_t n_;
  std::size_t at_ = 0;
};

}  // namespace

bool validFileNumber(FileKind kind, int number) {
  if (isSmallStore(kind)) return number == 0;
  if (number < 100 || number > 9999) return false;
  // Odd numbers are allowed for quotations alone: 101 is valid for Not and refused for other
  // kinds, while 100 is valid for both.
  return kind == FileKind::Not || number % 2 == 0;
}

std::uint64_t largestFileLength(FileKind kind) {
  // The record count in the header has 16 bits, hence at most 65535 records.
  return kHeaderSize + 0xFFFFull * static_cast<std::uint64_t>(recordSizeOf(kind));
}

// With kAnyLength the whole disk file is kept, whatever its size, and the final length starts at 0
// until the decoder sets it.
FileChange::FileChange(std::uint64_t diskLength)
    : diskLength_(diskLength),
      diskKept_(diskLength),
      length_(diskLength == kAnyLength ? 0 : diskLength) {}

// Merges the new bytes with the extents they overlap or adjoin, the new bytes winning. With
// extents 10-19 and 25-29, writing 7 bytes at 18 ends at 25, so both are taken in and a single
// extent 10-29 remains.
void FileChange::write(std::uint64_t offset, const std::uint8_t* bytes, std::size_t n) {
  // Cleared before the empty case returns, so even a write of no bytes turns a removed file back
  // into an existing, empty one.
  removed_ = false;
  if (n == 0) return;
  const std::uint64_t end = offset + n;
  // The extents the write touches or adjoins; the first of them grows to hold them all.
  auto first = extents_.upper_bound(offset);
  // upper_bound skips an extent that starts at or before `offset`, so the one before must be
  // looked at too; `>=` also takes one that ends exactly there.
  if (first != extents_.begin()) {
    auto before = std::prev(first);
    if (before->first + before->second.size() >= offset) first = before;
  }
  auto last = first;
  while (last != extents_.end() && last->first <= end) ++last;
  if (first == last) {
    extents_.emplace(offset, std::vector<std::uint8_t>(bytes, bytes + n));
  } else if (first->first <= offset) {
    // The first extent starts early enough to keep its key, so it grows in place. Old bytes are
    // copied before the new ones, which must overwrite them.
    std::vector<std::uint8_t>& grown = first->second;
    const std::uint64_t start = first->first;
    std::uint64_t stop = std::max<std::uint64_t>(end, start + grown.size());
    for (auto it = std::next(first); it != last; ++it)
      stop = std::max<std::uint64_t>(stop, it->first + it->second.size());
    grown.resize(static_cast<std::size_t>(stop - start));
    for (auto it = std::next(first); it != last; ++it)
      std::memcpy(grown.data() + (it->first - start), it->second.data(), it->second.size());
    std::memcpy(grown.data() + (offset - start), bytes, n);
    extents_.erase(std::next(first), last);
  } else {
    // The merged extent starts before the first old one, so its map key changes and it has to be
    // built anew and inserted after the old ones are erased.
    std::uint64_t stop = end;
    for (auto it = first; it != last; ++it)
      stop = std::max<std::uint64_t>(stop, it->first + it->second.size());
    std::vector<std::uint8_t> merged(static_cast<std::size_t>(stop - offset));
    for (auto it = first; it != last; ++it)
      std::memcpy(merged.data() + (it->first - offset), it->second.data(), it->second.size());
    std::memcpy(merged.data(), bytes, n);
    extents_.erase(first, last);
    extents_.emplace(offset, std::move(merged));
  }
  length_ = std::max(length_, end);
}

// Bytes that overlap, adjoin or are empty go through the copying write(), which merges them;
// otherwise the vector is moved in without a copy.
void FileChange::write(std::uint64_t offset, std::vector<std::uint8_t>&& bytes) {
  const std::uint64_t end = offset + bytes.size();
  auto after = extents_.lower_bound(offset);
  bool touches = after != extents_.end() && after->first <= end;
  if (after != extents_.begin()) {
    auto before = std::prev(after);
    touches = touches || before->first + before->second.size() >= offset;
  }
  if (touches || bytes.empty()) {
    write(offset, bytes.data(), bytes.size());
    return;
  }
  removed_ = false;
  extents_.emplace(offset, std::move(bytes));
  length_ = std::max(length_, end);
}

void FileChange::setLength(std::uint64_t length) {
  removed_ = false;
  if (length < length_) {
    auto from = extents_.lower_bound(length);
    extents_.erase(from, extents_.end());
    // Extents do not overlap, so after the erase just the last one can reach past the new end.
    if (!extents_.empty()) {
      auto& [start, bytes] = *std::prev(extents_.end());
      if (start + bytes.size() > length) bytes.resize(static_cast<std::size_t>(length - start));
    }
    // The kept part stays cut even if the file grows again. A 100-byte file set to 60 and then
    // back to 100 reads zeros from 60 on, not its old bytes.
    diskKept_ = std::min(diskKept_, length);
  }
  length_ = length;
}

// Nothing on disk counts any more, so a later write starts a fresh file, and cut() then gives 0 if
// the disk file held bytes.
void FileChange::remove() {
  removed_ = true;
  extents_.clear();
  diskKept_ = 0;
  length_ = 0;
}

// The cut comes first, to drop earlier bytes that `later` threw away before it wrote its own. The
// final length comes last, because `later` may end in zeros that no extent holds.
void FileChange::follow(const FileChange& later) {
  if (later.removed_) {
    remove();
    return;
  }
  if (std::optional<std::uint64_t> kept = later.cut()) setLength(*kept);
  for (const auto& [offset, bytes] : later.extents_) write(offset, bytes.data(), bytes.size());
  setLength(later.length_);
}

std::optional<std::uint64_t> FileChange::cut() const {
  if (diskKept_ < diskLength_) return diskKept_;
  return std::nullopt;
}

// Layers the kept disk bytes, then zeros, then the extents. With 60 bytes kept and a length of
// 100, reading 20 bytes at 50 takes 10 from disk and clears 10 before the extents are copied over.
// `out` may be partly filled when the disk read fails.
bool FileChange::read(std::uint64_t offset, std::size_t n, std::uint8_t* out,
                      const DiskReader& readDisk) const {
  if (offset + n > length_) return false;
  const std::uint64_t end = offset + n;
  std::uint64_t fromDisk = offset < diskKept_ ? std::min(end, diskKept_) - offset : 0;
  if (fromDisk > 0 && !readDisk(offset, static_cast<std::size_t>(fromDisk), out)) return false;
  std::memset(out + fromDisk, 0, static_cast<std::size_t>(n - fromDisk));
  auto it = extents_.upper_bound(offset);
  // The extent starting at or before `offset` may reach into the range; if it ends earlier, the
  // start and stop test below skips it.
  if (it != extents_.begin()) --it;
  for (; it != extents_.end() && it->first < end; ++it) {
    const std::uint64_t start = std::max(offset, it->first);
    const std::uint64_t stop = std::min<std::uint64_t>(end, it->first + it->second.size());
    if (start < stop)
      std::memcpy(out + (start - offset), it->second.data() + (start - it->first),
                  static_cast<std::size_t>(stop - start));
  }
  return true;
}

// Per file: u8 kind, u8 flags (1 removed, 2 cut), u16 number, [u32 bytes kept], u32 length,
// u32 extent count, then per extent u32 offset, u32 size and the bytes.
void encodeChanges(const ChangeSet& changes, std::vector<std::uint8_t>* out) {
  // Counts 16 bytes for the fixed fields of each file and 8 for those of each extent, so appending
  // large extents does not keep reallocating. What `out` already holds is kept.
  std::size_t size = out->size();
  for (const auto& [id, change] : changes) {
    size += 16;
    for (const auto& [offset, bytes] : change.extents()) size += 8 + bytes.size();
  }
  out->reserve(size + 4);
  for (const auto& [id, change] : changes) {
    std::optional<std::uint64_t> kept = change.cut();
    std::uint8_t flags = change.removed() ? kRemovedFlag : (kept ? kCutFlag : 0);
    out->push_back(static_cast<std::uint8_t>(id.kind));
    out->push_back(flags);
    std::uint8_t number[2];
    putU16(number, static_cast<std::uint16_t>(id.number));
    out->insert(out->end(), number, number + 2);
    // A removed file's entry ends after its number, 4 bytes in total.
    if (change.removed()) continue;
    if (kept) putU32At(out, *kept);
    putU32At(out, change.length());
    putU32At(out, change.extents().size());
    for (const auto& [offset, bytes] : change.extents()) {
      putU32At(out, offset);
      putU32At(out, bytes.size());
      out->insert(out->end(), bytes.begin(), bytes.end());
    }
  }
}

// Stops at the first fault; `out` then still holds the files decoded before it, so it is of use
// only when the status is good.
Status decodeChanges(const std::uint8_t* bytes, std::size_t n, ChangeSet* out) {
  out->clear();
  Reader in(bytes, n);
  auto bad = [](const std::string& what) { return damagedStatus("", what); };
  while (!in.done()) {
    std::uint8_t kindByte = 0, flags = 0;
    std::uint16_t numberBits = 0;
    if (!in.u8(&kindByte) || !in.u8(&flags) || !in.u16(&numberBits))
      return bad("a file's change is cut short");
    if (kindByte > static_cast<std::uint8_t>(FileKind::Als)) return bad("a file of no known kind");
    FileKind kind = static_cast<FileKind>(kindByte);
    // Read as signed, so 65535 becomes -1 and is refused as a file number.
    int number = static_cast<std::int16_t>(numberBits);
    if (!validFileNumber(kind, number)) return bad("a file number that names no record file");
    std::string name = DataFolder::nameOf(kind, number);
    FileId id{kind, number};
    if (out->count(id)) return bad(name + " is changed twice in one change");
    if ((flags & ~(kRemovedFlag | kCutFlag)) != 0 || flags == (kRemovedFlag | kCutFlag))
      return bad(name + ": unknown flags");
    FileChange change(kAnyLength);
    if (flags & kRemovedFlag) {
      change.remove();
      out->emplace(id, std::move(change));
      continue;
    }
    const std::uint64_t largest = largestFileLength(kind);
    const int size = recordSizeOf(kind);
    std::uint32_t kept = 0, length = 0, extents = 0;
    if ((flags & kCutFlag) && !in.u32(&kept)) return bad(name + ": change cut short");
    if (!in.u32(&length) || !in.u32(&extents)) return bad(name + ": change cut short");
    // The length must be the header plus whole records: with 32-byte records, 64 bytes after the
    // header pass and 70 do not.
    if (length < kHeaderSize || length > largest ||
        (length - kHeaderSize) % static_cast<std::uint32_t>(size) != 0)
      return bad(name + ": a length no file of its kind can have");
    if (kept > largest) return bad(name + ": a cut beyond what its kind can hold");
    if (flags & kCutFlag) change.diskKept_ = kept;
    bool headerWritten = false;
    std::uint64_t previousEnd = 0;
    for (std::uint32_t e = 0; e < extents; ++e) {
      std::uint32_t offset = 0, count = 0;
      if (!in.u32(&offset) || !in.u32(&count)) return bad(name + ": change cut short");
      const std::uint8_t* data = in.take(count);
      if (data == nullptr) return bad(name + ": change cut short");
      // Added in 64 bits, since two 32-bit values could wrap round and seem to fit.
      if (count == 0 || static_cast<std::uint64_t>(offset) + count > length)
        return bad(name + ": bytes beyond the file's end");
      // Adjoining extents are refused as well as overlapping ones, because write() would have
      // merged them. The first extent is exempt, as it may start at 0.
      if (e > 0 && offset <= previousEnd) return bad(name + ": bytes out of order");
      previousEnd = static_cast<std::uint64_t>(offset) + count;
      if (offset < kHeaderSize) {
        // An extent that touches the header must hold it whole, so the fields read below are
        // within its bytes.
        if (offset != 0 || count < kHeaderSize) return bad(name + ": a header written in part");
        std::uint16_t records = getU16(data + 8);
        if (getU16(data) != kRecordFileMagic ||
            getI16(data + 2) != static_cast<std::int16_t>(kind) ||
            getI16(data + 4) != static_cast<std::int16_t>(number) || getU16(data + 6) != size ||
            kHeaderSize + static_cast<std::uint64_t>(records) * static_cast<std::uint64_t>(size) !=
                length)
          return bad(name + ": a header that does not fit the file");
        headerWritten = true;
      }
      change.extents_.emplace(offset, std::vector<std::uint8_t>(data, data + count));
    }
    // If the cut takes away part of the old header, a new one must be among the extents, or the
    // file would begin with zeros.
    if ((flags & kCutFlag) && kept < kHeaderSize && !headerWritten)
      return bad(name + ": a file without its header");
    change.length_ = length;
    out->emplace(id, std::move(change));
  }
  return Status();
}

}  // namespace meron
