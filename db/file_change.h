// FileChange: what one change does to one record file, held in memory until the journal writes
// it: how much of the file on disk still counts, the bytes written over it, and its length at
// the end, or that it is removed. Every step is blind (it sets bytes, cuts or removes, whatever
// the file held before), so carrying a change out again, in part or whole, ends in the same
// file: that is what lets the journal redo changes after a crash. Reads through a FileChange
// see the file as the change leaves it.
//
// A ChangeSet is every file one change touches; encodeChanges/decodeChanges are its form in a
// journal entry. Decoding verifies what a damaged journal could get wrong: each file named
// once, by a kind and number that name a record file of DANE, every range within what a file
// of that kind can hold, and every header written whole and agreeing with the file's kind,
// number, record size and length.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "db/record_file.h"
#include "util/status.h"

namespace meron {

struct FileId {
  FileKind kind;
  int number;
  auto operator<=>(const FileId&) const = default;
};

// Whether `number` can be the number of a file of `kind` (0 for the files of the whole
// database, a company number or, for quotations, its rights number otherwise).
bool validFileNumber(FileKind kind, int number);
// The longest a file of the kind can be: the header and 65535 records.
std::uint64_t largestFileLength(FileKind kind);

class FileChange {
 public:
  // Reads n bytes of the file on disk at an offset; false when it cannot.
  using DiskReader = std::function<bool(std::uint64_t offset, std::size_t n, std::uint8_t* out)>;

  // A file holding `diskLength` bytes on disk (0 when it does not exist), all of which count
  // until the change cuts them.
  explicit FileChange(std::uint64_t diskLength);

  void write(std::uint64_t offset, const std::uint8_t* bytes, std::size_t n);
  // The same, taking the bytes over when they touch no bytes written before.
  void write(std::uint64_t offset, std::vector<std::uint8_t>&& bytes);
  // Cuts the file to `length`, or extends it with zeros.
  void setLength(std::uint64_t length);
  void remove();
  // Carries out `later`, a change that follows this one, on top of it.
  void follow(const FileChange& later);

  bool removed() const { return removed_; }
  // What the file held on disk when the change began.
  std::uint64_t diskLength() const { return diskLength_; }
  std::uint64_t length() const { return length_; }
  // How many bytes of the file on disk still count, when fewer than it held.
  std::optional<std::uint64_t> cut() const;
  const std::map<std::uint64_t, std::vector<std::uint8_t>>& extents() const { return extents_; }

  // n bytes at `offset` of the file as the change leaves it; false beyond its end.
  bool read(std::uint64_t offset, std::size_t n, std::uint8_t* out,
            const DiskReader& readDisk) const;

 private:
  std::uint64_t diskLength_;
  std::uint64_t diskKept_;
  std::uint64_t length_;
  bool removed_ = false;
  std::map<std::uint64_t, std::vector<std::uint8_t>> extents_;  // ascending, never overlapping

  friend Status decodeChanges(const std::uint8_t*, std::size_t, std::map<FileId, FileChange>*);
};

using ChangeSet = std::map<FileId, FileChange>;

void encodeChanges(const ChangeSet& changes, std::vector<std::uint8_t>* out);
// False with a damaged-database status (what is wrong, in English) when the bytes do not hold
// a sound change set.
Status decodeChanges(const std::uint8_t* bytes, std::size_t n, ChangeSet* out);

}  // namespace meron
