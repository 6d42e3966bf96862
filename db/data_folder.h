// DataFolder: the folder a Database owns, DIR holding DANE, and the names of the files in it.
// Every record file and every change of several files takes its paths from the folder of its
// owner, so two databases live side by side in one process and nothing reaches a folder other
// than its own.
#pragma once

#include <string>

#include "db/record_file.h"

namespace meron {

class DataFolder {
 public:
  // `root` is the folder that holds DANE; an empty text is the current folder.
  explicit DataFolder(std::string root);
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;

  const std::string& root() const { return root_; }
  // ROOT/DANE, and a file in it by its name.
  std::string dane() const { return root_ + "/DANE"; }
  std::string inDane(const std::string& name) const { return dane() + "/" + name; }
  // ROOT/DANE/PLIK%04d.%s.
  std::string pathOf(FileKind kind, int number) const { return inDane(nameOf(kind, number)); }
  // PLIK%04d.%s, the name inside DANE.
  static std::string nameOf(FileKind kind, int number);

 private:
  std::string root_;
};

}  // namespace meron
