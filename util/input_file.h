// Reading a whole file that the user hands to the program (a teletext capture, MERON.INI): only
// a regular file, and only up to a size sane for its kind. A device, a pipe or a file without
// end is refused at once instead of being read for ever into memory.
#pragma once

#include <cstddef>
#include <string>

namespace meron {

enum class InputFileStatus {
  Read,
  Missing,     // no file of that name
  CannotOpen,  // there, but not to be opened (permissions ...)
  NotRegular,  // a folder, a device, a pipe or a socket
  TooLarge,    // beyond the limit of its kind, already or while it was read
  ReadError,
};

// Reads the file at `path` (links followed) whole into `bytes`, which is empty unless Read.
InputFileStatus readInputFile(const std::string& path, std::size_t maxBytes, std::string* bytes);

}  // namespace meron
