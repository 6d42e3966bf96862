#include "db/staged_install.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "db/data_folder.h"
#include "db/file_layer.h"
#include "db/journal.h"

namespace meron {

namespace {

Status failed(const std::string& what) {
  return failedStatus("", what + (errno != 0 ? std::string(": ") + std::strerror(errno) : ""));
}

// Removes a folder the installer made, with what it holds (files and folders of files).
bool removeTree(FileLayer& files, const std::string& path) {
  std::vector<std::string> names;
  if (!files.exists(path)) return true;
  if (!files.list(path, &names)) return false;
  for (const std::string& name : names) {
    std::string inside = path + "/" + name;
    std::vector<std::string> below;
    if (files.list(inside, &below)) {
      if (!removeTree(files, inside)) return false;
    } else if (!files.remove(inside)) {
      return false;
    }
  }
  return files.removeDirectory(path);
}

// Every file of the folder and the folder's names reach the disk.
bool flushFolder(FileLayer& files, const std::string& path) {
  std::vector<std::string> names;
  if (!files.list(path, &names)) return false;
  for (const std::string& name : names) {
    int fd = files.open(path + "/" + name, FileLayer::Open::ReadOnly);
    if (fd < 0) return false;
    bool ok = files.sync(fd);
    files.close(fd);
    if (!ok) return false;
  }
  return files.syncDirectory(path);
}

}  // namespace

Status installStaged(const std::string& dataDirectory, FileLayer& files,
                     const std::function<Status(const std::string& stagingRoot)>& build) {
  errno = 0;
  const std::string root = dataDirectory.empty() ? "." : dataDirectory;
  const std::string dane = root + "/DANE";
  const std::string staging = root + "/" + kStagingFolderName;
  std::vector<std::string> held;
  if (files.list(dane, &held) && !held.empty()) {
    std::sort(held.begin(), held.end());
    auto sum = std::find(held.begin(), held.end(), "PLIK0000.SUM");
    return failedStatus("", "DANE already holds " + (sum != held.end() ? *sum : held.front()));
  }
  if (!files.makeDirectory(root)) return failed("cannot create " + root);
  // What an interrupted install left is of no use to anybody.
  if (!removeTree(files, staging)) return failed("cannot remove " + staging);
  if (!files.makeDirectory(staging) || !files.makeDirectory(staging + "/DANE"))
    return failed("cannot create " + staging);
  Status built = build(staging);
  errno = 0;
  // The build's journal is cleared by the build; what is installed is the record files alone.
  if (built.ok()) {
    DataFolder folder(staging, DataFolder::Access::ReadOnly, &files);
    Journal::Findings journal = folder.journal().inspect();
    if (!journal.damage.ok() || journal.completeChanges > 0)
      built = failedStatus(kJournalName, "the build left changes in its journal");
    else if (!files.remove(folder.inDane(kJournalName)))
      built = failed("cannot remove the build's journal");
  }
  if (built.ok() && !flushFolder(files, staging + "/DANE"))
    built = failed("cannot flush " + staging);
  if (!built.ok()) {
    removeTree(files, staging);
    return built;
  }
  // An empty DANE (made by whoever asked for the install) gives way to the whole one.
  if (files.exists(dane) && !files.removeDirectory(dane))
    return failed("cannot replace the empty " + dane);
  if (!files.rename(staging + "/DANE", dane) || !files.syncDirectory(root))
    return failed("cannot rename into " + dane);
  files.removeDirectory(staging);
  return Status();
}

}  // namespace meron
