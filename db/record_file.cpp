#include "db/record_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "db/data_folder.h"
#include "db/file_io.h"
#include "util/le_codec.h"
#include "util/messages.h"

namespace meron {

namespace {

constexpr int kSizes[] = {2, 6, 36, 38, 22, 750, 30, 26};
constexpr const char* kExtensions[] = {"SUM", "CAS", "SES", "LTD", "NOT", "FIN", "FOR", "ALS"};

// A system failure of an open: a missing file reads as a damaged database (2), every other
// cause as a failed database operation (4), so the user always gets one of the two messages.
bool reportOpenFailure(int savedErrno) {
  ReportAppError(savedErrno == ENOENT ? 2 : 4);
  return false;
}

}  // namespace

int recordSizeOf(FileKind kind) { return kSizes[static_cast<int>(kind)]; }
const char* extensionOf(FileKind kind) { return kExtensions[static_cast<int>(kind)]; }

RecordFile::RecordFile(DataFolder& folder, FileKind kind, int number)
    : folder_(folder), kind_(kind), number_(number), recordSize_(recordSizeOf(kind)) {
  putU16(header_.data(), kRecordFileMagic);
  putI16(header_.data() + 2, static_cast<std::int16_t>(kind));
  putI16(header_.data() + 4, static_cast<std::int16_t>(number));
  putU16(header_.data() + 6, static_cast<std::uint16_t>(recordSize_));
}

RecordFile::~RecordFile() {
  if (fd_ >= 0) close();
}

std::string RecordFile::path() const { return folder_.pathOf(kind_, number_); }

int RecordFile::count() const { return getU16(header_.data() + 8); }
int RecordFile::firstKey() const { return getI16(header_.data() + 10); }
void RecordFile::setCount(int n) { putU16(header_.data() + 8, static_cast<std::uint16_t>(n)); }
void RecordFile::setFirstKey(int key) { putI16(header_.data() + 10, static_cast<std::int16_t>(key)); }

std::uint64_t RecordFile::expectedLength() const {
  return static_cast<std::uint64_t>(count()) * static_cast<std::uint64_t>(recordSize_) + kHeaderSize;
}

bool RecordFile::failIo() {
  if (fd_ >= 0) {
    fileio::closeFd(fd_);
    fd_ = -1;
  }
  ReportAppError(4);
  return false;
}

bool RecordFile::ensureOpen() {
  if (fd_ >= 0) return true;
  fd_ = fileio::openExisting(path());
  if (fd_ < 0) return reportOpenFailure(errno);
  return true;
}

void RecordFile::close() {
  if (fd_ < 0) return;
  std::int64_t length = fileio::length(fd_);
  if (length < 0 || static_cast<std::uint64_t>(length) != expectedLength()) FatalError(118);
  fileio::closeFd(fd_);
  fd_ = -1;
}

bool RecordFile::loadHeader() {
  int fd = fileio::openExisting(path());
  if (fd < 0) return reportOpenFailure(errno);
  std::array<std::uint8_t, kHeaderSize> read{};
  if (!fileio::readAt(fd, 0, read.data(), kHeaderSize)) {
    fileio::closeFd(fd);
    ReportAppError(4);
    return false;
  }
  if (std::memcmp(read.data(), header_.data(), 8) != 0) {
    fileio::closeFd(fd);
    return false;
  }
  std::array<std::uint8_t, kHeaderSize> previous = header_;
  header_ = read;
  std::int64_t length = fileio::length(fd);
  std::uint64_t expected = expectedLength();
  bool ok = length >= 0 && static_cast<std::uint64_t>(length) == expected;
  // Whole records beyond the count are what an append or a truncation leaves when it is
  // interrupted between the records and the header: the header is the commit point, so they
  // are cut away. Anything else is damage.
  if (!ok && length > 0 && static_cast<std::uint64_t>(length) > expected &&
      (static_cast<std::uint64_t>(length) - expected) % static_cast<std::uint64_t>(recordSize_) == 0) {
    ok = fileio::resize(fd, expected) && fileio::sync(fd);
  }
  fileio::closeFd(fd);
  if (!ok) header_ = previous;
  return ok;
}

bool RecordFile::create() {
  if (fd_ >= 0) close();
  setCount(0);
  setFirstKey(0);
  std::fill(header_.begin() + 12, header_.end(), 0);
  int fd = fileio::createEmpty(path());
  if (fd < 0) {
    ReportAppError(4);
    return false;
  }
  fd_ = fd;
  if (!writeHeaderOpen()) return false;
  if (!fileio::sync(fd_)) return failIo();
  close();
  return true;
}

bool RecordFile::writeHeaderOpen() {
  if (!fileio::writeAt(fd_, 0, header_.data(), kHeaderSize)) return failIo();
  return true;
}

bool RecordFile::writeHeader() {
  bool wasOpen = fd_ >= 0;
  if (!ensureOpen()) return false;
  if (!writeHeaderOpen()) return false;
  if (!wasOpen) close();
  return true;
}

bool RecordFile::read(int index, int n, void* buffer) {
  if (n <= 0) return true;
  bool wasOpen = fd_ >= 0;
  if (!ensureOpen()) return false;
  std::uint64_t offset = kHeaderSize + static_cast<std::uint64_t>(index) * recordSize_;
  if (!fileio::readAt(fd_, offset, buffer, static_cast<std::size_t>(n) * recordSize_)) return failIo();
  if (!wasOpen) close();
  return true;
}

bool RecordFile::openAt(int index) {
  if (!ensureOpen()) return false;
  nextIndex_ = index;
  return true;
}

bool RecordFile::readNext(void* buffer) {
  if (fd_ < 0) return false;
  std::uint64_t offset = kHeaderSize + static_cast<std::uint64_t>(nextIndex_) * recordSize_;
  if (!fileio::readAt(fd_, offset, buffer, recordSize_)) return failIo();
  ++nextIndex_;
  return true;
}

bool RecordFile::readAll(std::vector<std::uint8_t>* records) {
  records->assign(static_cast<std::size_t>(count()) * recordSize_, 0);
  return read(0, count(), records->data());
}

// Appends records behind the counted ones, then commits them with the header.
bool RecordFile::append(const std::vector<std::uint8_t>& records, int newFirstKeyIfEmpty) {
  int added = static_cast<int>(records.size() / recordSize_);
  if (added == 0) return true;
  if (!ensureOpen()) return false;
  if (!fileio::writeAt(fd_, expectedLength(), records.data(), records.size())) return failIo();
  if (!fileio::sync(fd_)) return failIo();
  if (count() == 0) setFirstKey(newFirstKeyIfEmpty);
  setCount(count() + added);
  if (!writeHeaderOpen()) return false;
  close();
  return true;
}

// Writes the whole new contents to DANE/unique, flushes it and renames it over the file, so a
// crash at any point leaves the old file or the new one.
bool RecordFile::writeImage(const std::string& path, const std::vector<std::uint8_t>& records,
                            int firstKey) const {
  int fd = fileio::createEmpty(path);
  if (fd < 0) return false;
  std::array<std::uint8_t, kHeaderSize> image = header_;
  putU16(image.data() + 8, static_cast<std::uint16_t>(records.size() / recordSize_));
  putI16(image.data() + 10, static_cast<std::int16_t>(firstKey));
  bool ok = fileio::writeAt(fd, 0, image.data(), kHeaderSize) &&
            (records.empty() || fileio::writeAt(fd, kHeaderSize, records.data(), records.size())) &&
            fileio::sync(fd);
  fileio::closeFd(fd);
  return ok;
}

void RecordFile::adoptImage(int count, int firstKey) {
  setCount(count);
  setFirstKey(firstKey);
}

// Writes the whole new contents to DANE/unique, flushes it and renames it over the file, so a
// crash at any point leaves the old file or the new one.
bool RecordFile::rewrite(const std::vector<std::uint8_t>& records, int newFirstKey) {
  if (fd_ >= 0) close();
  std::string temporary = folder_.inDane("unique");
  if (!writeImage(temporary, records, newFirstKey) || !fileio::renameOver(temporary, path()) ||
      !fileio::syncDirectoryOf(path())) {
    fileio::removeFile(temporary);
    ReportAppError(4);
    return false;
  }
  adoptImage(static_cast<int>(records.size() / recordSize_), newFirstKey);
  return true;
}

bool RecordFile::write(int index, int n, const void* buffer, bool truncateAfter) {
  if (n <= 0) return truncateAfter ? truncate(index) : true;
  const auto* bytes = static_cast<const std::uint8_t*>(buffer);
  std::size_t size = static_cast<std::size_t>(n) * recordSize_;
  int oldCount = count();
  if (index == oldCount) return append(std::vector<std::uint8_t>(bytes, bytes + size), firstKey());
  if (n == 1 && index < oldCount && !(truncateAfter && index + 1 < oldCount)) {
    bool wasOpen = fd_ >= 0;
    if (!ensureOpen()) return false;
    std::uint64_t offset = kHeaderSize + static_cast<std::uint64_t>(index) * recordSize_;
    if (!fileio::writeAt(fd_, offset, bytes, size)) return failIo();
    if (!wasOpen) close();
    return true;
  }
  std::vector<std::uint8_t> records;
  if (!readAll(&records)) return false;
  std::size_t start = static_cast<std::size_t>(index) * recordSize_;
  std::size_t end = start + size;
  if (end > records.size()) records.resize(end);
  if (truncateAfter && end < records.size()) records.resize(end);
  std::memcpy(records.data() + start, bytes, size);
  return rewrite(records, firstKey());
}

bool RecordFile::truncate(int n) {
  if (n >= count()) return true;
  if (n < 0) n = 0;
  if (!ensureOpen()) return false;
  // The header is the commit point: a crash after it leaves whole uncounted records, which
  // loadHeader cuts away.
  setCount(n);
  if (!writeHeaderOpen()) return false;
  if (!fileio::resize(fd_, expectedLength())) return failIo();
  close();
  return true;
}

bool RecordFile::extendTo(int n, const void* blank, int keyIfEmpty) {
  if (n <= count()) return true;
  std::vector<std::uint8_t> records(static_cast<std::size_t>(n - count()) * recordSize_);
  for (std::size_t at = 0; at < records.size(); at += recordSize_)
    std::memcpy(records.data() + at, blank, recordSize_);
  return append(records, keyIfEmpty);
}

bool RecordFile::insertCopies(int index, int n, const void* record, int keyIfEmpty) {
  if (n <= 0) return true;
  if (index >= count()) return extendTo(index + n, record, keyIfEmpty);
  std::vector<std::uint8_t> records;
  if (!readAll(&records)) return false;
  std::vector<std::uint8_t> copies(static_cast<std::size_t>(n) * recordSize_);
  for (std::size_t at = 0; at < copies.size(); at += recordSize_)
    std::memcpy(copies.data() + at, record, recordSize_);
  records.insert(records.begin() + static_cast<std::ptrdiff_t>(index) * recordSize_, copies.begin(),
                 copies.end());
  return rewrite(records, index == 0 ? firstKey() - n : firstKey());
}

bool RecordFile::insertRecords(int index, int n, const void* records, int keyIfEmpty) {
  if (n <= 0) return true;
  const auto* bytes = static_cast<const std::uint8_t*>(records);
  std::vector<std::uint8_t> added(bytes, bytes + static_cast<std::size_t>(n) * recordSize_);
  if (index >= count()) return append(added, keyIfEmpty);
  std::vector<std::uint8_t> all;
  if (!readAll(&all)) return false;
  all.insert(all.begin() + static_cast<std::ptrdiff_t>(index) * recordSize_, added.begin(), added.end());
  return rewrite(all, index == 0 ? firstKey() - n : firstKey());
}

bool RecordFile::deleteRange(int index, int n) {
  if (count() - index - n < 0) FatalError(43);
  if (n <= 0) return true;
  if (index + n == count() && index > 0) return truncate(index);
  std::vector<std::uint8_t> records;
  if (!readAll(&records)) return false;
  auto from = records.begin() + static_cast<std::ptrdiff_t>(index) * recordSize_;
  records.erase(from, from + static_cast<std::ptrdiff_t>(n) * recordSize_);
  return rewrite(records, index == 0 ? firstKey() + n : firstKey());
}

bool RecordFile::readKey(int key, int n, void* buffer) {
  if (n < 0 || key < firstKey() || key + n > firstKey() + count()) FatalError(64);
  return read(key - firstKey(), n, buffer);
}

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

bool RecordFile::coverKey(int key, const void* blank) {
  if (count() == 0) return true;
  if (key < firstKey()) return insertCopies(0, firstKey() - key, blank, key);
  if (key > firstKey() + count()) return extendTo(key - firstKey(), blank, firstKey());
  return true;
}

bool RecordFile::dropKeysBelow(int key) {
  if (count() == 0 || firstKey() >= key) return true;
  return deleteRange(0, std::min(key - firstKey(), count()));
}

bool RecordFile::dropKeysAbove(int key) {
  if (count() == 0 || lastKey() <= key) return true;
  return truncate(std::max(0, key - firstKey() + 1));
}

bool RecordFile::remove() {
  if (fd_ >= 0) {
    fileio::closeFd(fd_);
    fd_ = -1;
  }
  if (!fileio::removeFile(path())) {
    ReportAppError(4);
    return false;
  }
  return true;
}

}  // namespace meron
