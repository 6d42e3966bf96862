/*
 * Parses a profile into sections of entries, each keeping its raw line beside the parsed key and
 * value, so that text() rebuilds the file from raw lines alone. load() starts with a section
 * without a header, which holds the lines before the first header and is skipped by lookups.
 * setValue() changes memory only; nothing reaches the disk until save(). A pointer from value()
 * points into an entry, so a later load() or setValue() can invalidate it.
 */
#include "util/ini_file.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <utility>

namespace meron {

namespace {

std::string trim(const std::string& text) {
  size_t begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string::npos) return std::string();
  size_t end = text.find_last_not_of(" \t\r\n");
  return text.substr(begin, end - begin + 1);
}

// Folds only A to Z, byte by byte, so the locale has no say and the bytes of other letters must
// match exactly.
bool sameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

InputFileStatus IniFile::load(const std::string& path) {
  sections_.clear();
  sections_.push_back(Section{});
  std::string bytes;
  const InputFileStatus status = readInputFile(path, kProfileMaxBytes, &bytes);
  if (status != InputFileStatus::Read) return status;
  for (size_t start = 0; start < bytes.size();) {
    size_t end = bytes.find('\n', start);
    // A last line without a newline runs to the end of the bytes; start then passes the size and
    // the loop ends.
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string trimmed = trim(line);
    if (trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.find(']') != std::string::npos) {
      Section section;
      // The name stops at the first ']': "[ Main ] x" gives "Main", while the header keeps the
      // whole line.
      section.name = trim(trimmed.substr(1, trimmed.find(']') - 1));
      section.header = line;
      sections_.push_back(std::move(section));
      continue;
    }
    Entry entry;
    entry.line = line;
    size_t equals = line.find('=');
    // The first '=' splits, so "a = b=c" gives key "a" and value "b=c". Other lines keep an empty
    // key, which hides them from lookups.
    if (equals != std::string::npos && !trimmed.empty() && trimmed.front() != ';') {
      entry.key = trim(line.substr(0, equals));
      entry.value = trim(line.substr(equals + 1));
    }
    sections_.back().entries.push_back(std::move(entry));
  }
  return status;
}

std::string IniFile::text() const {
  std::ostringstream out;
  for (const Section& section : sections_) {
    if (!section.header.empty()) out << section.header << "\n";
    for (const Entry& entry : section.entries) out << entry.line << "\n";
  }
  return out.str();
}

bool IniFile::save(const std::string& path) const {
  std::string temporary = path + ".new";
  {
    // The inner block closes the stream before the file is renamed.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << text();
    out.flush();
    if (!out) return false;
  }
  return std::rename(temporary.c_str(), path.c_str()) == 0;
}

// Of sections with the same name, the first wins.
IniFile::Section* IniFile::findSection(const std::string& name) {
  for (Section& section : sections_)
    if (!section.header.empty() && sameName(section.name, name)) return &section;
  return nullptr;
}

const IniFile::Section* IniFile::findSection(const std::string& name) const {
  return const_cast<IniFile*>(this)->findSection(name);
}

const std::string* IniFile::value(const std::string& section, const std::string& key) const {
  const Section* found = findSection(section);
  if (found == nullptr) return nullptr;
  for (const Entry& entry : found->entries)
    if (!entry.key.empty() && sameName(entry.key, key)) return &entry.value;
  return nullptr;
}

void IniFile::setValue(const std::string& section, const std::string& key,
                       const std::string& value) {
  Section* found = findSection(section);
  if (found == nullptr) {
    // Without a prior load() the headerless first section is still missing, so it is made here.
    if (sections_.empty()) sections_.push_back(Section{});
    Section added;
    added.name = section;
    added.header = "[" + section + "]";
    sections_.push_back(std::move(added));
    // Taken after the push, which may move the sections.
    found = &sections_.back();
  }
  for (Entry& entry : found->entries) {
    if (!entry.key.empty() && sameName(entry.key, key)) {
      entry.value = value;
      // The key keeps the file's spelling, but blanks around '=' go: "Rate = 5" set to 7 becomes
      // "Rate=7".
      entry.line = entry.key + "=" + value;
      return;
    }
  }
  // New keys go after the section's last key, before any blank lines that end it.
  auto position = found->entries.end();
  while (position != found->entries.begin() && trim((position - 1)->line).empty()) --position;
  found->entries.insert(position, Entry{key + "=" + value, key, value});
}

}  // namespace meron
