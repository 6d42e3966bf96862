// A private profile file: [sections] of key=value lines. Keys and sections match regardless of
// letter case; every line the program does not touch (other sections, comments) is written back
// as it was read, and a changed key keeps its place in the file. Only a regular file of at most
// kProfileMaxBytes is read (readInputFile).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "util/input_file.h"

namespace meron {

// A profile holds a few dozen lines; the profiles of the system this program comes from ended at
// 64 KB.
inline constexpr std::size_t kProfileMaxBytes = 1u << 20;

class IniFile {
 public:
  // Reads the file; anything but Read leaves an empty profile.
  InputFileStatus load(const std::string& path);
  // Writes the whole profile through a temporary file renamed over the old one.
  bool save(const std::string& path) const;

  // The value of the key with blanks around it removed, or null when the key is absent.
  const std::string* value(const std::string& section, const std::string& key) const;
  // Replaces the key's value in place, or appends the key (and the section) when absent.
  void setValue(const std::string& section, const std::string& key, const std::string& value);

  std::string text() const;

 private:
  struct Entry {
    std::string line;  // the line as read, or as last written
    std::string key;   // empty for lines that are no key=value pair
    std::string value;
  };
  struct Section {
    std::string name;    // empty for the lines before the first section
    std::string header;  // the "[name]" line as read
    std::vector<Entry> entries;
  };

  Section* findSection(const std::string& name);
  const Section* findSection(const std::string& name) const;

  std::vector<Section> sections_;
};

}  // namespace meron
