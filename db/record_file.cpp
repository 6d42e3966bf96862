/*
 * Keeps a count and first key in a header image in memory and turns record operations into byte
 * writes staged in a ChangeScope. Insertions, deletions and the key operations reduce to a few
 * primitives: append, replaceTail, write and truncate. Those join the file to the change first,
 * then alter the header image, then stage it with the matching file length, and finish() commits.
 * Reads go through readBytes(), which asks the journal while changes are pending and otherwise
 * reads the disk. loadHeader() or create() has to run before the count means anything.
 */
#include "db/record_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "db/data_folder.h"
#include "db/file_change.h"
#include "db/file_layer.h"
#include "db/journal.h"
#include "util/le_codec.h"
#include "util/messages.h"

namespace meron {

namespace {

// Both tables are indexed by the FileKind value, so their order must follow the enum: Not is 4,
// which gives 22 bytes and "NOT".
constexpr int kSizes[] = {2, 6, 36, 38, 22, 750, 30, 26};
constexpr const char* kExtensions[] = {"SUM", "CAS", "SES", "LTD", "NOT", "FIN", "FOR", "ALS"};

// A system failure of an open: a missing file reads as a damaged database (2), every other
// cause as a failed database operation (4), so the user always gets one of the two messages.
bool reportOpenFailure(int savedErrno) {
  ReportAppError(savedErrno == ENOENT ? 2 : 4);
  return false;
}

// An operation stages into the open change of the file's folder, or into one of its own that
// it commits here.
bool finish(ChangeScope& scope) { return commitOrReport(scope); }

}  // namespace

int recordSizeOf(FileKind kind) { return kSizes[static_cast<int>(kind)]; }
const char* extensionOf(FileKind kind) { return kExtensions[static_cast<int>(kind)]; }

// Bytes 0 to 7 identify the file: magic, kind, number and record size. loadHeader() compares them
// with those on disk, so they must be set before any load.
RecordFile::RecordFile(DataFolder& folder, FileKind kind, int number)
    : folder_(folder),
      kind_(kind),
      number_(number),
      recordSize_(recordSizeOf(kind)),
      version_(folder.nextVersion()) {
  putU16(header_.data(), kRecordFileMagic);
  putI16(header_.data() + 2, static_cast<std::int16_t>(kind));
  putI16(header_.data() + 4, static_cast<std::int16_t>(number));
  putU16(header_.data() + 6, static_cast<std::uint16_t>(recordSize_));
}

RecordFile::~RecordFile() {
  // close() still asks the journal about pending changes, so it has to come before forget().
  if (fd_ >= 0) close();
  folder_.journal().forget(*this);
}

// The new version number makes anything derived from the dropped state count as stale.
void RecordFile::restoreHeader(const std::array<std::uint8_t, kHeaderSize>& header) {
  header_ = header;
  touch();
}

void RecordFile::touch() { version_ = folder_.nextVersion(); }

std::string RecordFile::path() const { return folder_.pathOf(kind_, number_); }
std::string RecordFile::name() const { return DataFolder::nameOf(kind_, number_); }
FileLayer& RecordFile::files() const { return folder_.files(); }

// The count is stored as an unsigned 16-bit number, the first key as a signed one, so keys may be
// negative but counts may not.
int RecordFile::count() const { return getU16(header_.data() + 8); }
int RecordFile::firstKey() const { return getI16(header_.data() + 10); }
void RecordFile::setCount(int n) { putU16(header_.data() + 8, static_cast<std::uint16_t>(n)); }
void RecordFile::setFirstKey(int key) {
  putI16(header_.data() + 10, static_cast<std::int16_t>(key));
}

// Three records of 22 bytes give 37 + 66 = 103. It follows the count in memory, so its result
// changes as soon as setCount() is called.
std::uint64_t RecordFile::expectedLength() const {
  return static_cast<std::uint64_t>(count()) * static_cast<std::uint64_t>(recordSize_) +
         kHeaderSize;
}

bool RecordFile::pending() const { return folder_.journal().pending(kind_, number_); }

// Closes the descriptor directly, not through close(), whose length check could end in a fatal
// error on a file that has just failed.
bool RecordFile::failIo() {
  if (fd_ >= 0) {
    files().close(fd_);
    fd_ = -1;
  }
  ReportAppError(4);
  return false;
}

bool RecordFile::ensureOpen() {
  if (fd_ >= 0) return true;
  fd_ = files().open(path(), FileLayer::Open::ReadOnly);
  if (fd_ < 0) return reportOpenFailure(errno);
  return true;
}

void RecordFile::close() {
  if (fd_ < 0) return;
  // While changes are pending on the file, the file on disk is the one before them.
  if (!pending()) {
    std::int64_t length = files().length(fd_);
    // The comparison uses the header in memory, so a caller about to change the count with no
    // change pending must close the file first.
    if (length < 0 || static_cast<std::uint64_t>(length) != expectedLength()) FatalError(118);
  }
  files().close(fd_);
  fd_ = -1;
}

// Central read path by byte offset. With changes pending, the journal gets a callback that reads
// the file on disk, and the file is opened only if that callback runs.
bool RecordFile::readBytes(std::uint64_t offset, std::size_t n, void* buffer) {
  auto* out = static_cast<std::uint8_t*>(buffer);
  if (pending()) {
    bool reported = false;
    bool ok = folder_.journal().readPending(
        kind_, number_, offset, n, out, [&](std::uint64_t at, std::size_t k, std::uint8_t* into) {
          if (!ensureOpen()) {
            // ensureOpen() has already reported its failure; the flag keeps failIo() from
            // reporting a second one for the same read.
            reported = true;
            return false;
          }
          return files().readAt(fd_, at, into, k);
        });
    if (!ok) return reported ? false : failIo();
    return true;
  }
  if (!ensureOpen()) return false;
  if (!files().readAt(fd_, offset, out, n)) return failIo();
  return true;
}

// Checks everything on a local copy and replaces header_ only at the end, so a refused file leaves
// the image in memory as it was. It uses a descriptor of its own because close() would measure the
// file against the old count.
bool RecordFile::loadHeader(std::string* why) {
  auto refuse = [&](const std::string& what) {
    if (why != nullptr) *why = what;
    return false;
  };
  std::array<std::uint8_t, kHeaderSize> read{};
  std::uint64_t length = 0;
  if (pending()) {
    int fd = -1;
    // Starts true so that a failure without any attempt to open the disk file is not taken for a
    // failed open.
    bool opened = true;
    length = folder_.journal().pendingLength(kind_, number_);
    bool ok =
        length >= kHeaderSize &&
        folder_.journal().readPending(kind_, number_, 0, kHeaderSize, read.data(),
                                      [&](std::uint64_t at, std::size_t k, std::uint8_t* into) {
                                        if (fd < 0)
                                          fd = files().open(path(), FileLayer::Open::ReadOnly);
                                        opened = fd >= 0;
                                        return opened && files().readAt(fd, at, into, k);
                                      });
    files().close(fd);
    if (!ok) {
      // A pending length of 0 or a failed open reads as a missing file; other failures count as a
      // failed operation.
      ReportAppError(opened && length > 0 ? 4 : 2);
      return refuse(opened && length > 0 ? "shorter than its header" : "missing");
    }
  } else {
    int fd = files().open(path(), FileLayer::Open::ReadOnly);
    if (fd < 0) {
      // Saved at once, since later calls may overwrite errno before the message is built.
      int error = errno;
      reportOpenFailure(error);
      return refuse(error == ENOENT ? "missing"
                                    : std::string("cannot be opened: ") + std::strerror(error));
    }
    std::int64_t size = files().length(fd);
    bool ok = size >= kHeaderSize && files().readAt(fd, 0, read.data(), kHeaderSize);
    files().close(fd);
    if (!ok) {
      ReportAppError(4);
      return refuse("shorter than its header");
    }
    length = static_cast<std::uint64_t>(size);
  }
  // Only the identifying bytes are compared; count, first key and the kind-specific data are taken
  // over from the file.
  if (std::memcmp(read.data(), header_.data(), 8) != 0)
    return refuse("its header is not that of " + name());
  // The length must match exactly in both directions: a count of 2 in a file of 6-byte records
  // requires 37 + 12 = 49 bytes.
  const std::uint64_t counted = kHeaderSize + static_cast<std::uint64_t>(getU16(read.data() + 8)) *
                                                  static_cast<std::uint64_t>(recordSize_);
  if (length != counted)
    return refuse("its length (" + std::to_string(length) + " bytes) disagrees with its header (" +
                  std::to_string(getU16(read.data() + 8)) + " records, " + std::to_string(counted) +
                  " bytes)");
  header_ = read;
  touch();
  return true;
}

// Writes the header and sets the length together. Setting the length is also what cuts off old
// records when the count has dropped.
void RecordFile::stageHeader(FileChange& change) const {
  change.write(0, header_.data(), kHeaderSize);
  change.setLength(expectedLength());
}

bool RecordFile::create() {
  // Closed while the old count still matches the old length; after setCount(0) the check in
  // close() could fail.
  if (fd_ >= 0) close();
  ChangeScope scope(folder_);
  // The file joins the change before its header is altered, so that the journal can hand the
  // earlier header back through restoreHeader() if the change is dropped. The other operations
  // keep the same order.
  FileChange& change = scope.of(*this);
  setCount(0);
  setFirstKey(0);
  // Clears the kind-specific bytes 12 to 36, which rewrite() in contrast keeps.
  std::fill(header_.begin() + 12, header_.end(), 0);
  change.setLength(0);
  stageHeader(change);
  return finish(scope);
}

// Stages the header without setting a length, so it suits changes to the kind-specific data but
// not to the count.
bool RecordFile::writeHeader() {
  ChangeScope scope(folder_);
  scope.of(*this).write(0, header_.data(), kHeaderSize);
  return finish(scope);
}

bool RecordFile::rewrite(const std::vector<std::uint8_t>& records, int newFirstKey) {
  if (fd_ >= 0) close();
  ChangeScope scope(folder_);
  FileChange& change = scope.of(*this);
  // The count comes from dividing the bytes by the record size, so the input must consist of whole
  // records.
  setCount(static_cast<int>(records.size() / recordSize_));
  setFirstKey(newFirstKey);
  // Cut first: whatever the file held before, nothing of it stays.
  change.setLength(0);
  change.write(0, header_.data(), kHeaderSize);
  if (!records.empty()) change.write(kHeaderSize, records.data(), records.size());
  change.setLength(expectedLength());
  return finish(scope);
}

// The index is not checked against the count; readKey() does that for keys. A file that was open
// before the call stays open, so a read between openAt() and close() does not end the sequence.
bool RecordFile::read(int index, int n, void* buffer) {
  if (n <= 0) return true;
  bool wasOpen = fd_ >= 0;
  std::uint64_t offset = kHeaderSize + static_cast<std::uint64_t>(index) * recordSize_;
  if (!readBytes(offset, static_cast<std::size_t>(n) * recordSize_, buffer)) return false;
  if (!wasOpen) close();
  return true;
}

bool RecordFile::openAt(int index) {
  // With changes pending nothing is opened here, since readBytes() opens the file if the journal
  // needs it.
  if (!pending() && !ensureOpen()) return false;
  nextIndex_ = index;
  return true;
}

bool RecordFile::readNext(void* buffer) {
  std::uint64_t offset = kHeaderSize + static_cast<std::uint64_t>(nextIndex_) * recordSize_;
  if (!readBytes(offset, static_cast<std::size_t>(recordSize_), buffer)) return false;
  // Advances only after a successful read, so a failed call leaves the position on the same
  // record.
  ++nextIndex_;
  return true;
}

bool RecordFile::readAll(std::vector<std::uint8_t>* records) {
  records->assign(static_cast<std::size_t>(count()) * recordSize_, 0);
  return read(0, count(), records->data());
}

// Appends records behind the counted ones; the header counts them in the same change.
bool RecordFile::append(const std::vector<std::uint8_t>& records, int newFirstKeyIfEmpty) {
  int added = static_cast<int>(records.size() / recordSize_);
  if (added == 0) return true;
  ChangeScope scope(folder_);
  FileChange& change = scope.of(*this);
  // The write offset is the end under the old count, so this must come before setCount().
  change.write(expectedLength(), records.data(), records.size());
  if (count() == 0) setFirstKey(newFirstKeyIfEmpty);
  setCount(count() + added);
  stageHeader(change);
  return finish(scope);
}

// Same steps as append(), but the caller's buffer is moved into the change, which spares a copy of
// a large batch.
bool RecordFile::appendRecords(std::vector<std::uint8_t> records, int keyIfEmpty) {
  int added = static_cast<int>(records.size() / recordSize_);
  if (added == 0) return true;
  ChangeScope scope(folder_);
  FileChange& change = scope.of(*this);
  change.write(expectedLength(), std::move(records));
  if (count() == 0) setFirstKey(keyIfEmpty);
  setCount(count() + added);
  stageHeader(change);
  return finish(scope);
}

// With 10 records, index 4 and a tail of 3, the count becomes 7 and the length staged with the
// header cuts off the rest. An empty tail just cuts at index.
bool RecordFile::replaceTail(int index, const std::vector<std::uint8_t>& tail, int newFirstKey) {
  ChangeScope scope(folder_);
  FileChange& change = scope.of(*this);
  std::uint64_t offset = kHeaderSize + static_cast<std::uint64_t>(index) * recordSize_;
  if (!tail.empty()) change.write(offset, tail.data(), tail.size());
  setCount(index + static_cast<int>(tail.size() / recordSize_));
  setFirstKey(newFirstKey);
  stageHeader(change);
  return finish(scope);
}

bool RecordFile::write(int index, int n, const void* buffer, bool truncateAfter) {
  if (n <= 0) return truncateAfter ? truncate(index) : true;
  const auto* bytes = static_cast<const std::uint8_t*>(buffer);
  std::size_t size = static_cast<std::size_t>(n) * recordSize_;
  ChangeScope scope(folder_);
  FileChange& change = scope.of(*this);
  change.write(kHeaderSize + static_cast<std::uint64_t>(index) * recordSize_, bytes, size);
  // The header is staged only when the count changes. With 10 records, writing 3 at index 8 raises
  // the count to 11; writing 2 at index 4 leaves it at 10, or makes it 6 with truncateAfter.
  if (index + n > count() || (truncateAfter && index + n < count())) {
    setCount(index + n);
    stageHeader(change);
  }
  return finish(scope);
}

// Only shortens: n at or above the count does nothing and a negative n empties the file. The first
// key stays, even when no record is left.
bool RecordFile::truncate(int n) {
  if (n >= count()) return true;
  if (n < 0) n = 0;
  ChangeScope scope(folder_);
  FileChange& change = scope.of(*this);
  setCount(n);
  stageHeader(change);
  return finish(scope);
}

// Fills up to a total of n records with copies of blank, which must point to one full record.
bool RecordFile::extendTo(int n, const void* blank, int keyIfEmpty) {
  if (n <= count()) return true;
  std::vector<std::uint8_t> records(static_cast<std::size_t>(n - count()) * recordSize_);
  for (std::size_t at = 0; at < records.size(); at += recordSize_)
    std::memcpy(records.data() + at, blank, recordSize_);
  return append(records, keyIfEmpty);
}

bool RecordFile::insertCopies(int index, int n, const void* record, int keyIfEmpty) {
  if (n <= 0) return true;
  // Beyond the end, the gap is filled with the same record: with 5 records, 2 copies at index 8
  // extend the file to 10, adding 5 copies.
  if (index >= count()) return extendTo(index + n, record, keyIfEmpty);
  std::vector<std::uint8_t> copies(static_cast<std::size_t>(n) * recordSize_);
  for (std::size_t at = 0; at < copies.size(); at += recordSize_)
    std::memcpy(copies.data() + at, record, recordSize_);
  return insertRecords(index, n, copies.data(), keyIfEmpty);
}

// Reads the records behind the insertion point and writes them back after the new ones. At index 0
// the first key drops, so the old records keep their keys: first key 10 becomes 7 after 3
// insertions. In the middle, later records move up by n keys.
bool RecordFile::insertRecords(int index, int n, const void* records, int keyIfEmpty) {
  if (n <= 0) return true;
  const auto* bytes = static_cast<const std::uint8_t*>(records);
  std::vector<std::uint8_t> added(bytes, bytes + static_cast<std::size_t>(n) * recordSize_);
  if (index >= count()) return append(added, keyIfEmpty);
  std::vector<std::uint8_t> tail(static_cast<std::size_t>(count() - index) * recordSize_);
  if (!read(index, count() - index, tail.data())) return false;
  added.insert(added.end(), tail.begin(), tail.end());
  return replaceTail(index, added, index == 0 ? firstKey() - n : firstKey());
}

bool RecordFile::deleteRange(int index, int n) {
  if (count() - index - n < 0) FatalError(43);
  if (n <= 0) return true;
  // Deleting at the end only needs a cut. Deleting everything from index 0 takes the longer way
  // because the first key must still move: 5 records from key 10 leave an empty file with first
  // key 15.
  if (index + n == count() && index > 0) return truncate(index);
  std::vector<std::uint8_t> tail(static_cast<std::size_t>(count() - index - n) * recordSize_);
  if (!read(index + n, count() - index - n, tail.data())) return false;
  return replaceTail(index, tail, index == 0 ? firstKey() + n : firstKey());
}

// The whole range must lie within the stored keys; reaching past either end is fatal rather than a
// false return.
bool RecordFile::readKey(int key, int n, void* buffer) {
  if (n < 0 || key < firstKey() || key + n > firstKey() + count()) FatalError(64);
  return read(key - firstKey(), n, buffer);
}

// An empty file takes the key as its first. Otherwise the key may replace a record or lie directly
// behind the last one, where write() appends it; a gap on either side is fatal, so coverKey() must
// close it beforehand.
bool RecordFile::storeAtKey(int key, const void* record) {
  if (count() == 0) {
    std::vector<std::uint8_t> one(static_cast<const std::uint8_t*>(record),
                                  static_cast<const std::uint8_t*>(record) + recordSize_);
    return append(one, key);
  }
  if (key < firstKey()) FatalError(57);
  if (key > firstKey() + count()) FatalError(58);
  return write(key - firstKey(), 1, record, false);
}

// Prepares a non-empty file for storeAtKey(). With keys 10 to 14, key 7 puts three blanks in
// front, including 7 itself, while key 17 adds only 15 and 16 and leaves 17 to be appended.
bool RecordFile::coverKey(int key, const void* blank) {
  if (count() == 0) return true;
  if (key < firstKey()) return insertCopies(0, firstKey() - key, blank, key);
  if (key > firstKey() + count()) return extendTo(key - firstKey(), blank, firstKey());
  return true;
}

bool RecordFile::dropKeysBelow(int key) {
  if (count() == 0 || firstKey() >= key) return true;
  // Limited to the count: with keys 10 to 14, dropping below 30 deletes five records and leaves
  // first key 15, not 30.
  return deleteRange(0, std::min(key - firstKey(), count()));
}

bool RecordFile::dropKeysAbove(int key) {
  if (count() == 0 || lastKey() <= key) return true;
  // With first key 10, keeping up to 12 leaves 3 records; a key below the first would give a
  // negative count, so it becomes 0.
  return truncate(std::max(0, key - firstKey() + 1));
}

// Closes without the length check, as the file is going away. The header in memory keeps its
// values.
bool RecordFile::remove() {
  if (fd_ >= 0) {
    files().close(fd_);
    fd_ = -1;
  }
  ChangeScope scope(folder_);
  scope.of(*this).remove();
  return finish(scope);
}

}  // namespace meron
