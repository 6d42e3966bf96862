// RecordFile: one data file of fixed-size records behind a 37-byte header, the only way the
// stores touch the disk. Records are addressed by index (from 0) or by key (index + first key).
// No handle stays open between operations (except between openAt and close), and every close
// checks that the file length agrees with the header (FATAL 118 otherwise).
//
// Crash rule: a process that dies inside any operation leaves the file holding either its old
// or its new contents. One record overwritten in place is a single write; appends write the
// records before the header that counts them, truncations the header before the cut (loadHeader
// trims whole records that a header does not count); every other change writes a temporary file
// DANE/unique of the file's own folder, flushes it and renames it over the file.
//
// Failures of the system are reported through ReportAppError (a missing file 2, anything else
// 4) before false is returned.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace meron {

class DataFolder;

enum class FileKind : std::int16_t { Sum = 0, Cas = 1, Ses = 2, Ltd = 3, Not = 4, Fin = 5, For = 6, Als = 7 };

inline constexpr int kHeaderSize = 37;
inline constexpr std::uint16_t kRecordFileMagic = 0x1234;

int recordSizeOf(FileKind kind);
const char* extensionOf(FileKind kind);

class RecordFile {
 public:
  // A file of the folder's DANE; the folder must outlive the object.
  RecordFile(DataFolder& folder, FileKind kind, int number);
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  // DIR/DANE/PLIK%04d.%s of the owner's folder.
  std::string path() const;
  DataFolder& folder() const { return folder_; }

  FileKind kind() const { return kind_; }
  int number() const { return number_; }
  int recordSize() const { return recordSize_; }
  int count() const;
  int firstKey() const;
  int lastKey() const { return firstKey() + count() - 1; }

  // The 25 bytes of kind-specific header data (offsets 12 to 36 of the header). Changes take
  // effect on disk with writeHeader().
  std::uint8_t* headerData() { return header_.data() + 12; }
  const std::uint8_t* headerData() const { return header_.data() + 12; }
  const std::array<std::uint8_t, kHeaderSize>& header() const { return header_; }

  bool loadHeader();
  bool create();
  bool writeHeader();

  bool read(int index, int n, void* buffer);
  bool openAt(int index);
  bool readNext(void* buffer);
  void close();

  bool write(int index, int n, const void* buffer, bool truncateAfter);
  bool truncate(int n);
  bool extendTo(int n, const void* blank, int keyIfEmpty);
  bool insertCopies(int index, int n, const void* record, int keyIfEmpty);
  // Inserts n different records, given one after another, before record index, in one step;
  // at or beyond the count they are appended (an empty file's first key becomes keyIfEmpty),
  // at index 0 the first key drops by n.
  bool insertRecords(int index, int n, const void* records, int keyIfEmpty);
  bool deleteRange(int index, int n);

  bool contains(int key) const { return count() > 0 && key >= firstKey() && key < firstKey() + count(); }
  bool readKey(int key, int n, void* buffer);
  bool storeAtKey(int key, const void* record);
  bool coverKey(int key, const void* blank);
  bool dropKeysBelow(int key);
  bool dropKeysAbove(int key);
  bool remove();

  // All records of the file.
  bool readAll(std::vector<std::uint8_t>* records);
  // For changes of several files (db/file_batch.h): writes this file's header, with the count
  // and first key of `records`, and the records to `path`, flushed; neither the file nor the
  // in-memory header changes. adoptImage takes that header once the image replaced the file.
  bool writeImage(const std::string& path, const std::vector<std::uint8_t>& records,
                  int firstKey) const;
  void adoptImage(int count, int firstKey);

 private:
  void setCount(int n);
  void setFirstKey(int key);
  std::uint64_t expectedLength() const;
  bool ensureOpen();
  bool writeHeaderOpen();
  bool append(const std::vector<std::uint8_t>& records, int newFirstKeyIfEmpty);
  bool rewrite(const std::vector<std::uint8_t>& records, int newFirstKey);
  bool failIo();

  DataFolder& folder_;
  FileKind kind_;
  int number_;
  int recordSize_;
  int fd_ = -1;
  int nextIndex_ = 0;
  std::array<std::uint8_t, kHeaderSize> header_{};
};

}  // namespace meron
