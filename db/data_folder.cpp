/*
 * Sets up a data folder with its file layer and journal, and forms the names of its files.
 */
#include "db/data_folder.h"

#include <cstdio>

#include "db/file_layer.h"
#include "db/journal.h"

namespace meron {

// The journal is handed this folder, so it is built last, after the other members.
DataFolder::DataFolder(std::string root, Access access, FileLayer* files)
    : root_(root.empty() ? "." : std::move(root)),
      access_(access),
      files_(files != nullptr ? files : &FileLayer::system()),
      journal_(std::make_unique<Journal>(*this)) {}

DataFolder::~DataFolder() { journal_->close(); }

std::string DataFolder::nameOf(FileKind kind, int number) {
  char name[32];
  std::snprintf(name, sizeof name, "PLIK%04d.%s", number, extensionOf(kind));
  return name;
}

}  // namespace meron
