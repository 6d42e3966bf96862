// Journal: the write-ahead journal of one database, the file DANE/DZIENNIK beside the record
// files. It is derived state, part of no record layout. A change of the database (a session
// with all its quotations, a company with its files, an event with its rights block, a store
// update, a batch of many sessions) is staged in memory while it is built (ChangeScope), then
// written as one entry holding all its effects, with a checksum, and made durable with one
// flush: from then on it counts. The record files are brought up to date by the checkpoint,
// which carries out every change since the last one (each file written once, however many
// changes touched it), flushes the files and only then clears the journal; until then the
// changes are kept in memory, and every read of a record file sees them. The checkpoint runs
// before a change once the journal has grown past a limit, and when the database closes.
//
// File: a header, u32 "DZJ1", u32 0, u64 generation, then the entries of that generation
// numbered from 0. Entry: u32 "DZW1", u64 generation, u32 sequence, u32 payload size, the
// payload (the change set, db/file_change.h), u32 CRC-32C of everything from the generation on.
// Clearing writes a header with a new generation; the bytes behind it are what an earlier
// journal left, they do not count, and new entries are written over them, so the file keeps its
// blocks and a change's flush carries its entry only.
//
// Opening (recover) redoes every complete entry, each verified first (checksum, names inside
// DANE, ranges within the files' limits), and drops an incomplete tail: the only writes an
// open ever makes, apart from removing dead leftovers of interrupted changes ("*.new",
// "commit.tmp", "unique"). A complete entry that fails its checks, a complete entry behind a
// broken one, or a change list "DANE/commit" of an earlier version make the database damaged,
// and then nothing at all is written. A read-only folder never writes: its journal keeps the
// entries it found, and every change made on it, as a view of the files in memory.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "db/file_change.h"
#include "db/record_file.h"
#include "util/status.h"

namespace meron {

class DataFolder;

inline constexpr const char* kJournalName = "DZIENNIK";

class Journal {
 public:
  // The next change checkpoints first once the journal holds more than this many bytes.
  static constexpr std::size_t kCheckpointBytes = 4u << 20;
  // The journal file's header.
  static constexpr std::size_t kHeaderBytes = 16;

  explicit Journal(DataFolder& folder);
  ~Journal();
  Journal(const Journal&) = delete;
  Journal& operator=(const Journal&) = delete;

  // What an open would find, found without writing anything.
  struct Findings {
    Status damage;                       // not ok: the database must not be opened
    int completeChanges = 0;             // entries waiting to be carried out
    bool incompleteTail = false;         // bytes of an entry that never counted
    std::vector<std::string> leftovers;  // dead files of interrupted changes, by name
  };
  Findings inspect();

  // At open: read-write, redoes, drops, checkpoints and removes the dead leftovers; read-only,
  // takes the entries into its view. Not ok: damaged, and nothing was written.
  Status recover();

  // Flushes the record files changed since the last checkpoint and clears the journal.
  Status checkpoint();
  // At the folder's end: a last checkpoint, and the journal cut to its header, so the next open
  // reads no bytes of earlier generations.
  void close();

  // Whether the open change or a counted change not yet carried out touches the file; then its
  // bytes are read with readPending and its length is pendingLength.
  bool pending(FileKind kind, int number) const;
  std::uint64_t pendingLength(FileKind kind, int number) const;
  bool readPending(FileKind kind, int number, std::uint64_t offset, std::size_t n,
                   std::uint8_t* out, const FileChange::DiskReader& readDisk) const;
  // Bytes of the entries that count now, and of the last entry written.
  std::size_t size() const { return size_ > kHeaderBytes ? size_ - kHeaderBytes : 0; }
  std::size_t lastEntrySize() const { return lastEntrySize_; }

  // A record file that goes away during a change takes no part in its rollback.
  void forget(const RecordFile& file);

  // The bytes of the journal's header and of one entry holding `payload` (an encoded change
  // set), as the journal writes them.
  static std::vector<std::uint8_t> fileHeader(std::uint64_t generation);
  static std::vector<std::uint8_t> frameEntry(const std::vector<std::uint8_t>& payload,
                                              std::uint64_t generation, std::uint32_t sequence);

 private:
  friend class ChangeScope;

  void begin();
  FileChange& join(RecordFile& file);
  Status end(bool committed);
  Status write(const ChangeSet& changes);
  Status apply(const ChangeSet& changes);
  Status loadView(const std::vector<ChangeSet>& entries);
  void rollBack();
  struct Reading {
    std::size_t fileSize = 0;
    bool headerWhole = false;
    std::uint64_t generation = 0;
    std::size_t validEnd = 0;  // just past the last entry that counts
    bool incompleteTail = false;
  };
  Status readEntries(std::vector<ChangeSet>* entries, Reading* reading);
  std::vector<std::string> deadLeftovers(bool* foreignCommitList);
  std::string path() const;
  void renewGeneration();

  DataFolder& folder_;
  int fd_ = -1;
  std::size_t size_ = 0;  // the header and the entries that count; 0 without a header
  std::size_t fileLength_ = 0;
  std::size_t lastEntrySize_ = 0;
  std::vector<std::uint8_t> entryBuffer_;
  std::uint64_t generation_ = 0;
  std::uint32_t sequence_ = 0;

  // The open change: what it does to each file, on top of the view.
  int depth_ = 0;
  bool failed_ = false;
  ChangeSet changes_;
  std::vector<std::pair<RecordFile*, std::array<std::uint8_t, kHeaderSize>>> originals_;
  std::map<FileId, const RecordFile*> joinedBy_;

  // What the changes that count and are not yet carried out do to the files on disk (on a
  // read-only folder, every change the journal holds and every one made since).
  ChangeSet view_;

  // Since the last checkpoint: the files carried out, and whether one was created or removed.
  std::set<FileId> dirty_;
  bool namesChanged_ = false;
};

// One change of a database. Everything staged through it (RecordFile's changing operations do
// this themselves) becomes one journal entry at commit(). Scopes nest: an inner one joins the
// change of the outer one and its commit only says it is done. A scope that ends without its
// commit drops the whole change and puts back every joined file's header.
class ChangeScope {
 public:
  explicit ChangeScope(DataFolder& folder);
  ~ChangeScope();
  ChangeScope(const ChangeScope&) = delete;
  ChangeScope& operator=(const ChangeScope&) = delete;

  // The file's part of the change; joining keeps its header for a rollback, so join a file
  // before editing its in-memory header.
  FileChange& of(RecordFile& file);
  // The outermost scope writes, flushes and carries out the change (failed status 81 with the
  // file when the system fails it: nothing changed unless the journal already holds it, in
  // which case the change stands and the next open completes it).
  Status commit();

 private:
  Journal& journal_;
  bool ended_ = false;
};

// Commits the scope; a failure goes to the application's error operation (code 4) and gives
// false. For the stores, which speak through that operation.
bool commitOrReport(ChangeScope& scope);

}  // namespace meron
