/*
 * Turns the compiled-in source text into a map from number to text, once, on the first call of
 * instance(), and answers lookups from it. parse() takes the source a line at a time and skips a
 * line it cannot read, so a bad entry does not stop the ones after it. Rejected lines are
 * described only to a caller that passes an error string.
 */
#include "util/string_table.h"

#include <cctype>

extern const char* const kMeronStringTableSource;

namespace meron {

const StringTable& StringTable::instance() {
  static const StringTable table = parse(kMeronStringTableSource, nullptr);
  return table;
}

StringTable StringTable::parse(std::string_view source, std::string* errors) {
  StringTable table;
  std::size_t lineNo = 0;
  while (!source.empty()) {
    std::size_t end = source.find('\n');
    std::string_view line = source.substr(0, end);
    // On a last line without a newline, end is npos; end + 1 would wrap to 0, remove nothing and
    // loop forever.
    source.remove_prefix(end == std::string_view::npos ? source.size() : end + 1);
    ++lineNo;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;

    auto fail = [&](const char* why) {
      if (errors) *errors += "line " + std::to_string(lineNo) + ": " + why + "\n";
    };
    std::size_t i = 0;
    int id = 0;
    while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])))
      id = id * 10 + (line[i++] - '0');
    if (i == 0) {
      fail("no number");
      continue;
    }
    while (i < line.size() && line[i] == ' ') ++i;
    // The size check rejects a lone quote, which would otherwise pass as both the opening and the
    // closing one.
    if (i >= line.size() || line[i] != '"' || line.back() != '"' || line.size() - i < 2) {
      fail("text is not quoted");
      continue;
    }
    std::string text;
    bool ok = true;
    for (std::size_t k = i + 1; k + 1 < line.size(); ++k) {
      char c = line[k];
      if (c != '\\') {
        if (c == '"') ok = false;
        text += c;
        continue;
      }
      // A backslash just before the closing quote has nothing left to escape.
      if (k + 2 >= line.size()) {
        ok = false;
        break;
      }
      char e = line[++k];
      switch (e) {
        case 'n': text += '\n'; break;
        case 't': text += '\t'; break;
        case '"': text += '"'; break;
        case '\\': text += '\\'; break;
        default: ok = false;
      }
    }
    if (!ok) {
      fail("bad escape or stray quote");
      continue;
    }
    // emplace keeps the first text of a repeated number; the later one is only reported.
    if (!table.entries_.emplace(id, std::move(text)).second) fail("number used twice");
  }
  return table;
}

const std::string* StringTable::find(int id) const {
  auto it = entries_.find(id);
  return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace meron
