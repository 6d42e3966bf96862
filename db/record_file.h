// RecordFile: one data file of fixed-size records behind a 37-byte header, the only way the
// stores touch the disk. Records are addressed by index (from 0) or by key (index + first key).
// The header image in memory is the authority; every operation that changes the count rewrites
// the header with it.
//
// Changes go through the journal of the file's folder (db/journal.h): an operation stages its
// bytes in the open change of the folder (ChangeScope), or, when none is open, makes a change of
// its own. Reads see the file as the open change and the counted changes not yet carried out
// leave it. So a crash leaves the file, and every other file of the same change, as it was
// before the change or as it is after it.
//
// Reading opens the file for reading only and closes it again (except between openAt and
// close); every close of a file no change is pending on checks that its length agrees with the
// header (FATAL 118 otherwise). Failures of the system are reported through ReportAppError (a
// missing file 2, anything else 4) before false is returned.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace meron {

class DataFolder;
class FileChange;
class FileLayer;

enum class FileKind : std::int16_t {
  Sum = 0,
  Cas = 1,
  Ses = 2,
  Ltd = 3,
  Not = 4,
  Fin = 5,
  For = 6,
  Als = 7
};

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

  // DIR/DANE/PLIK%04d.%s of the owner's folder, and the name alone.
  std::string path() const;
  std::string name() const;
  DataFolder& folder() const { return folder_; }

  FileKind kind() const { return kind_; }
  int number() const { return number_; }
  int recordSize() const { return recordSize_; }
  int count() const;
  int firstKey() const;
  int lastKey() const { return firstKey() + count() - 1; }

  // The 25 bytes of kind-specific header data (offsets 12 to 36 of the header). Changes take
  // effect on disk with writeHeader() (join the file to the change first when it has one).
  std::uint8_t* headerData() { return header_.data() + 12; }
  const std::uint8_t* headerData() const { return header_.data() + 12; }
  const std::array<std::uint8_t, kHeaderSize>& header() const { return header_; }

  // Reads and checks the header: false, saying why, when the file is missing or unreadable
  // (reported as 2 or 4), its first 8 bytes are not this file's or its length disagrees with
  // the header (not reported: the caller reports a damaged database). Nothing is ever cut or
  // repaired.
  bool loadHeader(std::string* why = nullptr);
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
  // Appends whole records given as bytes (an empty file's first key becomes keyIfEmpty).
  bool appendRecords(std::vector<std::uint8_t> records, int keyIfEmpty);

  bool contains(int key) const {
    return count() > 0 && key >= firstKey() && key < firstKey() + count();
  }
  bool readKey(int key, int n, void* buffer);
  bool storeAtKey(int key, const void* record);
  bool coverKey(int key, const void* blank);
  bool dropKeysBelow(int key);
  bool dropKeysAbove(int key);
  bool remove();

  // All records of the file.
  bool readAll(std::vector<std::uint8_t>* records);
  // The whole file anew: its in-memory header (kind-specific data included) with the count and
  // first key of `records`, then the records. Creates a file that does not exist.
  bool rewrite(const std::vector<std::uint8_t>& records, int firstKey);

  // For the journal: the header the file had before a change that was dropped.
  void restoreHeader(const std::array<std::uint8_t, kHeaderSize>& header);

  // What the file holds, as a number: it changes whenever the file may have changed (its
  // header loaded, the file joined to a change, a change dropped), and no other file of the
  // folder, not even one made anew under the same name, ever has the same. What is derived
  // from a file stays good while its version stays.
  std::uint64_t version() const { return version_; }
  // For the journal: the file takes part in a change.
  void touch();

 private:
  void setCount(int n);
  void setFirstKey(int key);
  std::uint64_t expectedLength() const;
  FileLayer& files() const;
  bool pending() const;
  bool ensureOpen();
  bool readBytes(std::uint64_t offset, std::size_t n, void* buffer);
  bool append(const std::vector<std::uint8_t>& records, int newFirstKeyIfEmpty);
  // Replaces the records from `index` on by `tail`, with the new count and first key.
  bool replaceTail(int index, const std::vector<std::uint8_t>& tail, int newFirstKey);
  void stageHeader(FileChange& change) const;
  bool failIo();

  DataFolder& folder_;
  FileKind kind_;
  int number_;
  int recordSize_;
  int fd_ = -1;
  int nextIndex_ = 0;
  std::uint64_t version_;
  std::array<std::uint8_t, kHeaderSize> header_{};
};

}  // namespace meron
