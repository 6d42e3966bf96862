#include "db/data_folder.h"

#include <cstdio>

namespace meron {

DataFolder::DataFolder(std::string root) : root_(root.empty() ? "." : std::move(root)) {}

std::string DataFolder::nameOf(FileKind kind, int number) {
  char name[32];
  std::snprintf(name, sizeof name, "PLIK%04d.%s", number, extensionOf(kind));
  return name;
}

}  // namespace meron
