/*
 * Stages new contents and deletions for several record files and carries them out together.
 * commit() first writes the staged images, then puts the commit list in place, and from that
 * moment the change counts as decided. applyList() does the renames and deletions for both
 * commit() and recover(), so an interrupted run is finished by the same code that began it. The
 * list is removed last, once the directory has been flushed.
 */
#include "db/file_batch.h"

#include <cstring>

#include "db/data_folder.h"
#include "db/file_io.h"
#include "util/messages.h"

namespace meron {

namespace {

std::string commitPath(const DataFolder& folder) { return folder.inDane("commit"); }

std::string baseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// Only the database's own file names may appear in a commit list: a damaged list must not
// make recovery touch anything else.
bool isRecordFileName(const std::string& name) {
  // Twelve characters: PLIK, four digits, a dot and a three-letter extension, as in PLIK0100
  // followed by a known extension.
  if (name.size() != 12 || name.compare(0, 4, "PLIK") != 0 || name[8] != '.') return false;
  for (int i = 4; i < 8; ++i)
    if (name[i] < '0' || name[i] > '9') return false;
  std::string extension = name.substr(9);
  for (int kind = 0; kind < 8; ++kind)
    if (extension == extensionOf(static_cast<FileKind>(kind))) return true;
  return false;
}

bool writeWholeFile(const std::string& path, const std::string& text) {
  int fd = fileio::createEmpty(path);
  if (fd < 0) return false;
  bool ok = fileio::writeAt(fd, 0, text.data(), text.size()) && fileio::sync(fd);
  fileio::closeFd(fd);
  return ok;
}

bool readWholeFile(const std::string& path, std::string* text) {
  int fd = fileio::openExisting(path);
  if (fd < 0) return false;
  std::int64_t length = fileio::length(fd);
  // A list of 65536 bytes or more is refused before memory is taken for it.
  bool ok = length >= 0 && length < 65536;
  if (ok) {
    text->assign(static_cast<std::size_t>(length), '\0');
    ok = length == 0 || fileio::readAt(fd, 0, text->data(), text->size());
  }
  fileio::closeFd(fd);
  return ok;
}

// Carries out a commit list: "R name" puts name.new in the place of name, "D name" deletes
// name. Every step may already have been done by an interrupted run.
bool applyList(const DataFolder& folder, const std::string& list) {
  std::size_t at = 0;
  bool ok = true;
  while (at < list.size()) {
    std::size_t end = list.find('\n', at);
    // A last line without its newline is not carried out.
    if (end == std::string::npos) break;
    std::string line = list.substr(at, end - at);
    at = end + 1;
    if (line.size() < 3 || line[1] != ' ' || !isRecordFileName(line.substr(2))) continue;
    std::string target = folder.inDane(line.substr(2));
    // A missing ".new" file means the rename was already done, so the step is passed over. The
    // call stands before `&& ok` so that a failure does not keep the later steps from being tried.
    if (line[0] == 'R' && fileio::exists(target + ".new"))
      ok = fileio::renameOver(target + ".new", target) && ok;
    else if (line[0] == 'D' && fileio::exists(target))
      ok = fileio::removeFile(target) && ok;
  }
  // The renames and deletions must reach the disk before the caller removes the list, or a crash
  // could lose them with nothing left to redo them from.
  return ok && fileio::syncDirectoryOf(commitPath(folder));
}

}  // namespace

// Files are told apart by address, and a later rewrite or remove of the same object replaces its
// earlier step. The batch keeps the pointer, so the file object must outlive it.
void FileBatch::rewrite(RecordFile& file, std::vector<std::uint8_t> records, int firstKey) {
  for (Step& step : steps_) {
    if (step.file == &file) {
      step = Step{&file, false, std::move(records), firstKey};
      return;
    }
  }
  steps_.push_back(Step{&file, false, std::move(records), firstKey});
}

void FileBatch::remove(RecordFile& file) {
  for (Step& step : steps_) {
    if (step.file == &file) {
      step = Step{&file, true, {}, 0};
      return;
    }
  }
  steps_.push_back(Step{&file, true, {}, 0});
}

bool FileBatch::commit() {
  std::string list;
  for (Step& step : steps_) {
    // The old file is closed before its image is replaced, so no descriptor stays on the contents
    // that the rename unlinks.
    step.file->close();
    std::string name = baseName(step.file->path());
    if (step.remove) {
      list += "D " + name + "\n";
      continue;
    }
    if (!step.file->writeImage(step.file->path() + ".new", step.records, step.firstKey)) {
      ReportAppError(4);
      return false;
    }
    list += "R " + name + "\n";
  }
  std::string commit = commitPath(folder_);
  std::string pending = commit + ".tmp";
  // The order matters: the list is flushed under its temporary name, renamed, and its directory
  // flushed before a data file is touched. If applying fails, the list stays on disk for
  // recover(), and the steps stay in the batch.
  if (!writeWholeFile(pending, list) || !fileio::renameOver(pending, commit) ||
      !fileio::syncDirectoryOf(commit) || !applyList(folder_, list) || !fileio::removeFile(commit)) {
    ReportAppError(4);
    return false;
  }
  for (const Step& step : steps_) {
    if (!step.remove)
      step.file->adoptImage(static_cast<int>(step.records.size() / step.file->recordSize()),
                            step.firstKey);
  }
  steps_.clear();
  return true;
}

bool FileBatch::recover(DataFolder& folder) {
  std::string commit = commitPath(folder);
  if (!fileio::exists(commit)) return true;
  std::string list;
  // An unreadable list is left in place and reported as failure, not taken for an empty one.
  if (!readWholeFile(commit, &list)) return false;
  return applyList(folder, list) && fileio::removeFile(commit);
}

}  // namespace meron
