// The string table: numbered UTF-8 texts compiled in from resources/strings.txt.
// Source format, one entry a line:   <number> "<text>"   with the escapes \" \\ \t \n;
// blank lines and lines starting with '#' are ignored.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace meron {

class StringTable {
 public:
  static const StringTable& instance();

  // Parses a source text; lines that do not fit the format are listed in `errors`.
  static StringTable parse(std::string_view source, std::string* errors);

  const std::string* find(int id) const;
  const std::map<int, std::string>& entries() const { return entries_; }

 private:
  std::map<int, std::string> entries_;
};

}  // namespace meron
