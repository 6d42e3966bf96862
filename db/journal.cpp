#include "db/journal.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>

#include "db/data_folder.h"
#include "db/file_layer.h"
#include "util/crc32c.h"
#include "util/le_codec.h"
#include "util/messages.h"

namespace meron {

namespace {

constexpr std::uint32_t kFileMagic = 0x314A5A44;          // "DZJ1"
constexpr std::size_t kFileHead = Journal::kHeaderBytes;  // magic, 0, generation
constexpr std::uint32_t kEntryMagic = 0x31575A44;         // "DZW1"
constexpr std::size_t kEntryHead = 20;  // magic, generation, sequence, payload size
constexpr std::size_t kEntryTail = 4;   // CRC-32C
// A journal grown far past the checkpoint limit (by one large change) gives back its space.
constexpr std::size_t kLongestKept = 2 * Journal::kCheckpointBytes;

std::uint64_t generationAt(const std::uint8_t* p) {
  return static_cast<std::uint64_t>(getU32(p)) | static_cast<std::uint64_t>(getU32(p + 4)) << 32;
}

struct EntryView {
  std::uint64_t generation;
  std::uint32_t sequence;
  const std::uint8_t* payload;
  std::size_t payloadSize;
  std::size_t end;  // offset just past the entry
};

// A whole entry with a sound checksum at `at`.
bool entryAt(const std::vector<std::uint8_t>& bytes, std::size_t at, EntryView* entry) {
  if (bytes.size() - at < kEntryHead + kEntryTail) return false;
  const std::uint8_t* p = bytes.data() + at;
  if (getU32(p) != kEntryMagic) return false;
  std::uint64_t size = getU32(p + 16);
  if (size > bytes.size() - at - kEntryHead - kEntryTail) return false;
  std::uint32_t sum = crc32c(p + 4, static_cast<std::size_t>(kEntryHead - 4 + size));
  if (getU32(p + kEntryHead + size) != sum) return false;
  entry->generation = generationAt(p + 4);
  entry->sequence = getU32(p + 12);
  entry->payload = p + kEntryHead;
  entry->payloadSize = static_cast<std::size_t>(size);
  entry->end = at + kEntryHead + static_cast<std::size_t>(size) + kEntryTail;
  return true;
}

// Fills in the head of the entry that starts at `start` of `entry` (its payload after the head,
// up to the end), and appends the checksum.
void sealEntry(std::vector<std::uint8_t>& entry, std::size_t start, std::uint64_t generation,
               std::uint32_t sequence) {
  std::uint8_t* head = entry.data() + start;
  putU32(head, kEntryMagic);
  putU32(head + 4, static_cast<std::uint32_t>(generation));
  putU32(head + 8, static_cast<std::uint32_t>(generation >> 32));
  putU32(head + 12, sequence);
  putU32(head + 16, static_cast<std::uint32_t>(entry.size() - start - kEntryHead));
  std::uint8_t sum[4];
  putU32(sum, crc32c(head + 4, entry.size() - start - 4));
  entry.insert(entry.end(), sum, sum + 4);
}

bool endsWith(const std::string& name, const std::string& end) {
  return name.size() > end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0;
}

// What the record file store of an earlier version staged: images beside the files, a change
// list being written, and the temporary file of a rewrite. None of them takes effect without a
// change list "commit".
bool isStagingLeftover(const std::string& name) {
  return endsWith(name, ".new") || name == "commit.tmp" || name == "unique";
}

Status failed(const std::string& file, const char* what) {
  return failedStatus(
      file, std::string(what) + (errno != 0 ? std::string(": ") + std::strerror(errno) : ""));
}

}  // namespace

Journal::Journal(DataFolder& folder) : folder_(folder) { renewGeneration(); }

Journal::~Journal() { folder_.files().close(fd_); }

std::string Journal::path() const { return folder_.inDane(kJournalName); }

void Journal::renewGeneration() {
  std::random_device random;
  generation_ = static_cast<std::uint64_t>(random()) << 32 | random();
  sequence_ = 0;
}

std::vector<std::uint8_t> Journal::frameEntry(const std::vector<std::uint8_t>& payload,
                                              std::uint64_t generation, std::uint32_t sequence) {
  std::vector<std::uint8_t> entry(kEntryHead);
  entry.insert(entry.end(), payload.begin(), payload.end());
  sealEntry(entry, 0, generation, sequence);
  return entry;
}

// ---- Reading the journal ----

std::vector<std::uint8_t> Journal::fileHeader(std::uint64_t generation) {
  std::vector<std::uint8_t> header(kFileHead, 0);
  putU32(header.data(), kFileMagic);
  putU32(header.data() + 8, static_cast<std::uint32_t>(generation));
  putU32(header.data() + 12, static_cast<std::uint32_t>(generation >> 32));
  return header;
}

// The journal file: its header names the generation of the entries that count, which follow it
// numbered from 0. Whatever lies behind them (entries of earlier generations, a torn entry) does
// not count.
Status Journal::readEntries(std::vector<ChangeSet>* entries, Reading* reading) {
  entries->clear();
  *reading = Reading();
  FileLayer& files = folder_.files();
  if (!files.exists(path())) return Status();
  int fd = files.open(path(), FileLayer::Open::ReadOnly);
  if (fd < 0) return failed(kJournalName, "cannot be opened");
  std::int64_t length = files.length(fd);
  std::vector<std::uint8_t> bytes(length > 0 ? static_cast<std::size_t>(length) : 0);
  bool read = length >= 0 && (bytes.empty() || files.readAt(fd, 0, bytes.data(), bytes.size()));
  files.close(fd);
  if (!read) return failed(kJournalName, "cannot be read");
  reading->fileSize = bytes.size();

  EntryView entry{};
  if (bytes.size() < kFileHead || getU32(bytes.data()) != kFileMagic) {
    // A header that never became whole: the journal was being made, and no entry can count.
    for (std::size_t p = 0; p < bytes.size(); ++p)
      if (entryAt(bytes, p, &entry)) return damagedStatus(kJournalName, "the header is damaged");
    reading->incompleteTail = !bytes.empty();
    return Status();
  }
  const std::uint64_t generation = generationAt(bytes.data() + 8);
  reading->generation = generation;
  reading->headerWhole = true;
  std::size_t at = kFileHead;
  std::uint32_t next = 0;
  while (at < bytes.size() && entryAt(bytes, at, &entry) && entry.generation == generation &&
         entry.sequence == next) {
    ChangeSet changes;
    Status decoded = decodeChanges(entry.payload, entry.payloadSize, &changes);
    if (!decoded.ok())
      return damagedStatus(
          kJournalName, "change " + std::to_string(entries->size() + 1) + ": " + decoded.detail());
    entries->push_back(std::move(changes));
    ++next;
    at = entry.end;
  }
  reading->validEnd = at;
  // A head of this journal's next entry that is not followed by the whole entry: torn.
  reading->incompleteTail = bytes.size() - at >= kEntryHead &&
                            getU32(bytes.data() + at) == kEntryMagic &&
                            generationAt(bytes.data() + at + 4) == generation;
  // Only the last entry can be torn: a whole entry of this journal further on means that
  // something in between was damaged, and that is not for an open to decide.
  for (std::size_t p = at + 1; p < bytes.size(); ++p) {
    if (entryAt(bytes, p, &entry) && entry.generation == generation && entry.sequence >= next)
      return damagedStatus(kJournalName,
                           "a complete change follows a damaged one at byte " + std::to_string(at));
  }
  return Status();
}

std::vector<std::string> Journal::deadLeftovers(bool* foreignCommitList) {
  std::vector<std::string> names, dead;
  *foreignCommitList = false;
  if (!folder_.files().list(folder_.dane(), &names)) return dead;
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    if (name == "commit") *foreignCommitList = true;
    if (isStagingLeftover(name)) dead.push_back(name);
  }
  return dead;
}

Journal::Findings Journal::inspect() {
  Findings findings;
  bool commitList = false;
  findings.leftovers = deadLeftovers(&commitList);
  if (commitList) {
    findings.damage = damagedStatus(
        "commit", "a list of changes left by an earlier version of the program, never carried out");
    return findings;
  }
  std::vector<ChangeSet> entries;
  Reading reading;
  findings.damage = readEntries(&entries, &reading);
  findings.completeChanges = static_cast<int>(entries.size());
  findings.incompleteTail = reading.incompleteTail;
  return findings;
}

// ---- Recovery ----

Status Journal::recover() {
  view_.clear();
  bool commitList = false;
  std::vector<std::string> dead = deadLeftovers(&commitList);
  // Carrying out such a list would replace or delete files on the word of a file nobody
  // checked; leaving it is the only sound choice, and the user must hear of it.
  if (commitList)
    return damagedStatus(
        "commit", "a list of changes left by an earlier version of the program, never carried out");
  std::vector<ChangeSet> entries;
  Reading reading;
  Status read = readEntries(&entries, &reading);
  if (!read.ok()) return read;

  Status loaded = loadView(entries);
  if (!loaded.ok()) return loaded;
  if (folder_.readOnly()) return Status();
  FileLayer& files = folder_.files();
  // New entries follow the ones found, in their generation: a journal that holds none is left
  // as it is, and one that holds some is cleared by the checkpoint, once the changes are carried
  // out and the files flushed, a torn tail with them.
  fileLength_ = reading.fileSize;
  if (reading.headerWhole) {
    generation_ = reading.generation;
    sequence_ = static_cast<std::uint32_t>(entries.size());
    size_ = reading.validEnd;
  }
  if (!entries.empty()) {
    if (fd_ < 0) fd_ = files.open(path(), FileLayer::Open::ReadWrite);
    if (fd_ < 0) return failed(kJournalName, "cannot be opened");
    Status cleared = checkpoint();
    if (!cleared.ok()) return cleared;
  }
  for (const std::string& name : dead)
    if (!files.remove(folder_.inDane(name))) return failed(name, "cannot be removed");
  return Status();
}

// Each file's entries are carried out, in order, on what the file holds now; whatever part of
// them an interrupted checkpoint carried out already, the result is the same.
Status Journal::loadView(const std::vector<ChangeSet>& entries) {
  FileLayer& files = folder_.files();
  for (const ChangeSet& changes : entries) {
    for (const auto& [id, change] : changes) {
      auto at = view_.find(id);
      if (at == view_.end()) {
        std::uint64_t onDisk = 0;
        errno = 0;
        int fd = files.open(folder_.pathOf(id.kind, id.number), FileLayer::Open::ReadOnly);
        if (fd >= 0) {
          std::int64_t length = files.length(fd);
          files.close(fd);
          if (length < 0)
            return failed(DataFolder::nameOf(id.kind, id.number), "cannot be measured");
          onDisk = static_cast<std::uint64_t>(length);
        } else if (errno != ENOENT) {
          return failed(DataFolder::nameOf(id.kind, id.number), "cannot be opened");
        }
        at = view_.emplace(id, FileChange(onDisk)).first;
      }
      at->second.follow(change);
    }
  }
  return Status();
}

// ---- Changes ----

void Journal::begin() {
  if (depth_++ > 0) return;
  failed_ = false;
  changes_.clear();
  originals_.clear();
  joinedBy_.clear();
}

FileChange& Journal::join(RecordFile& file) {
  // Every operation that changes a file joins it first, so the version moves with each one.
  file.touch();
  FileId id{file.kind(), file.number()};
  auto at = changes_.find(id);
  if (at != changes_.end()) {
    // The object that joined first holds the header to put back; another one for the same file
    // (rare) is kept too.
    if (joinedBy_[id] != &file && std::none_of(originals_.begin(), originals_.end(),
                                               [&](const auto& o) { return o.first == &file; }))
      originals_.emplace_back(&file, file.header());
    return at->second;
  }
  originals_.emplace_back(&file, file.header());
  joinedBy_[id] = &file;
  // The change starts from the file as the counted changes leave it, or as it is on disk,
  // where its header in memory says how long it is.
  auto seen = view_.find(id);
  const std::uint64_t length =
      seen != view_.end()
          ? seen->second.length()
          : kHeaderSize + static_cast<std::uint64_t>(file.count()) * file.recordSize();
  return changes_.emplace(id, FileChange(length)).first->second;
}

void Journal::forget(const RecordFile& file) {
  if (depth_ == 0) return;
  std::erase_if(originals_, [&](const auto& o) { return o.first == &file; });
  std::erase_if(joinedBy_, [&](const auto& j) { return j.second == &file; });
}

void Journal::rollBack() {
  for (auto& [file, header] : originals_) file->restoreHeader(header);
  changes_.clear();
  originals_.clear();
  joinedBy_.clear();
}

Status Journal::end(bool committed) {
  if (!committed) failed_ = true;
  if (--depth_ > 0) return Status();
  if (failed_) {
    rollBack();
    return committed ? failedStatus("", "a part of the change failed") : Status();
  }
  ChangeSet changes = std::move(changes_);
  changes_.clear();
  if (!changes.empty() && !folder_.readOnly()) {
    Status written = write(changes);
    if (!written.ok()) {
      rollBack();
      return written;
    }
  }
  originals_.clear();
  joinedBy_.clear();
  for (auto& [id, change] : changes) {
    auto seen = view_.find(id);
    if (seen == view_.end())
      view_.emplace(id, std::move(change));
    else
      seen->second.follow(change);
  }
  return Status();
}

Status Journal::write(const ChangeSet& changes) {
  // The checkpoint that a long journal calls for runs before the next change, not inside the
  // one that made it long.
  if (size() > kCheckpointBytes) {
    Status cleared = checkpoint();
    if (!cleared.ok()) return cleared;
  }
  // A journal without its header gets it with its first entry, in the same write.
  const bool headed = size_ >= kFileHead;
  // The buffer of the last entry is used again: a large change does not pay for fresh memory.
  std::vector<std::uint8_t>& entry = entryBuffer_;
  entry.clear();
  if (!headed) {
    std::vector<std::uint8_t> header = fileHeader(generation_);
    entry.insert(entry.end(), header.begin(), header.end());
  }
  const std::size_t start = entry.size();
  entry.resize(start + kEntryHead);
  encodeChanges(changes, &entry);
  sealEntry(entry, start, generation_, sequence_);

  FileLayer& files = folder_.files();
  bool created = false;
  if (fd_ < 0) {
    fd_ = files.open(path(), FileLayer::Open::ReadWrite);
    if (fd_ < 0 && errno == ENOENT) {
      fd_ = files.open(path(), FileLayer::Open::Create);
      created = true;
    }
    if (fd_ < 0) return failed(kJournalName, "cannot be opened");
    std::int64_t length = files.length(fd_);
    if (length < 0) return failed(kJournalName, "cannot be measured");
    fileLength_ = static_cast<std::size_t>(length);
  }
  const std::size_t at = headed ? size_ : 0;
  errno = 0;
  bool ok = files.writeAt(fd_, at, entry.data(), entry.size()) &&
            (!folder_.durable() || files.sync(fd_)) &&
            (!created || !folder_.durable() || files.syncDirectory(folder_.dane()));
  if (!ok) {
    Status why = failed(kJournalName, "cannot be written");
    // What reached the file of the entry must not count: its head is wiped.
    const std::uint8_t none[4] = {};
    if (files.writeAt(fd_, at + start, none, sizeof none) && folder_.durable()) files.sync(fd_);
    return why;
  }
  size_ = at + entry.size();
  fileLength_ = std::max(fileLength_, size_);
  lastEntrySize_ = entry.size() - start;
  ++sequence_;
  return Status();
}

Status Journal::apply(const ChangeSet& changes) {
  FileLayer& files = folder_.files();
  for (const auto& [id, change] : changes) {
    const std::string path = folder_.pathOf(id.kind, id.number);
    const std::string name = DataFolder::nameOf(id.kind, id.number);
    errno = 0;
    if (change.removed()) {
      if (!files.remove(path)) return failed(name, "cannot be removed");
      namesChanged_ = true;
      dirty_.erase(id);
      continue;
    }
    int fd = files.open(path, FileLayer::Open::ReadWrite);
    if (fd < 0 && errno == ENOENT) {
      fd = files.open(path, FileLayer::Open::Create);
      namesChanged_ = true;
    }
    if (fd < 0) return failed(name, "cannot be opened");
    std::optional<std::uint64_t> kept = change.cut();
    bool ok = !kept || files.resize(fd, *kept);
    std::uint64_t reached = kept ? *kept : change.diskLength();
    for (const auto& [offset, bytes] : change.extents()) {
      if (!ok) break;
      ok = files.writeAt(fd, offset, bytes.data(), bytes.size());
      reached = std::max<std::uint64_t>(reached, offset + bytes.size());
    }
    if (ok && reached != change.length()) ok = files.resize(fd, change.length());
    files.close(fd);
    if (!ok) return failed(name, "cannot be written");
    dirty_.insert(id);
  }
  return Status();
}

Status Journal::checkpoint() {
  if (folder_.readOnly() || depth_ > 0) return Status();
  FileLayer& files = folder_.files();
  Status applied = apply(view_);
  if (!applied.ok()) return applied;
  view_.clear();
  if (folder_.durable()) {
    for (const FileId& id : dirty_) {
      errno = 0;
      int fd = files.open(folder_.pathOf(id.kind, id.number), FileLayer::Open::ReadOnly);
      if (fd < 0) return failed(DataFolder::nameOf(id.kind, id.number), "cannot be opened");
      bool ok = files.sync(fd);
      files.close(fd);
      if (!ok) return failed(DataFolder::nameOf(id.kind, id.number), "cannot be flushed");
    }
    if (namesChanged_ && !files.syncDirectory(folder_.dane()))
      return failed("DANE", "cannot be flushed");
    // Without waiting for the disk the files stay listed, for the flush that ends a build.
    dirty_.clear();
    namesChanged_ = false;
  }
  if (size_ > kFileHead) {
    // Cleared by a header of a new generation: the file keeps its blocks, so the next change's
    // flush writes its entry over them and no more. Flushed here, not with that change.
    renewGeneration();
    std::vector<std::uint8_t> header = fileHeader(generation_);
    errno = 0;
    bool ok = fd_ >= 0 && files.writeAt(fd_, 0, header.data(), header.size()) &&
              (fileLength_ <= kLongestKept || files.resize(fd_, kFileHead)) &&
              (!folder_.durable() || files.sync(fd_));
    if (!ok) return failed(kJournalName, "cannot be cleared");
    if (fileLength_ > kLongestKept) fileLength_ = kFileHead;
    size_ = kFileHead;
  }
  return Status();
}

void Journal::close() {
  if (folder_.readOnly() || !checkpoint().ok()) return;
  if (fd_ >= 0 && size_ == kFileHead && fileLength_ > kFileHead &&
      folder_.files().resize(fd_, kFileHead))
    fileLength_ = kFileHead;
}

bool Journal::pending(FileKind kind, int number) const {
  FileId id{kind, number};
  return (depth_ > 0 && changes_.count(id) != 0) || view_.count(id) != 0;
}

std::uint64_t Journal::pendingLength(FileKind kind, int number) const {
  FileId id{kind, number};
  if (depth_ > 0) {
    auto at = changes_.find(id);
    if (at != changes_.end()) return at->second.length();
  }
  auto seen = view_.find(id);
  return seen == view_.end() ? 0 : seen->second.length();
}

bool Journal::readPending(FileKind kind, int number, std::uint64_t offset, std::size_t n,
                          std::uint8_t* out, const FileChange::DiskReader& readDisk) const {
  FileId id{kind, number};
  auto seen = view_.find(id);
  const FileChange* counted = seen == view_.end() ? nullptr : &seen->second;
  FileChange::DiskReader below = readDisk;
  if (counted != nullptr)
    below = [&](std::uint64_t at, std::size_t k, std::uint8_t* into) {
      return counted->read(at, k, into, readDisk);
    };
  if (depth_ > 0) {
    auto open = changes_.find(id);
    if (open != changes_.end()) return open->second.read(offset, n, out, below);
  }
  return counted != nullptr && counted->read(offset, n, out, readDisk);
}

// ---- ChangeScope ----

ChangeScope::ChangeScope(DataFolder& folder) : journal_(folder.journal()) { journal_.begin(); }

ChangeScope::~ChangeScope() {
  if (!ended_) journal_.end(false);
}

FileChange& ChangeScope::of(RecordFile& file) { return journal_.join(file); }

Status ChangeScope::commit() {
  ended_ = true;
  return journal_.end(true);
}

bool commitOrReport(ChangeScope& scope) {
  if (scope.commit().ok()) return true;
  ReportAppError(4);
  return false;
}

}  // namespace meron
