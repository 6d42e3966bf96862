/*
 * Creates and removes throwaway folders and moves whole files in and out as raw bytes. The two
 * snapshot functions share one helper that flattens the DANE subfolder into a single string, so
 * two states can be compared with one equality check.
 */
#include "support/temp_dir.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

namespace meron::testing {

namespace fs = std::filesystem;

TempDir::TempDir(bool withDane) {
  std::string pattern = (fs::temp_directory_path() / "meron-test-XXXXXX").string();
  // mkdtemp overwrites the X's in place, so it needs a writable buffer with its own terminating
  // NUL.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) == nullptr) std::abort();
  path_ = buffer.data();
  if (withDane) fs::create_directory(path_ + "/DANE");
}

TempDir::~TempDir() {
  // The error_code overload keeps remove_all from throwing on a file system error, which would end
  // the process inside a destructor.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

void TempDir::write(const std::string& name, const std::string& content) const {
  fs::create_directories(fs::path(file(name)).parent_path());
  writeFileBytes(file(name), content);
}

std::string TempDir::read(const std::string& name) const { return readFileBytes(file(name)); }

std::string readFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void writeFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

namespace {

std::string snapshot(const std::string& dataDirectory, bool withJournal) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dataDirectory + "/DANE"))
    if (withJournal || entry.path().filename() != "DZIENNIK")
      names.push_back(entry.path().filename().string());
  // directory_iterator gives no fixed order; without the sort, equal folders could yield different
  // texts.
  std::sort(names.begin(), names.end());
  std::string text;
  for (const auto& name : names) {
    std::string bytes = readFileBytes(dataDirectory + "/DANE/" + name);
    // The size marks where the bytes end: a file A holding xyz adds "A 3", a newline, "xyz" and a
    // newline.
    text += name + " " + std::to_string(bytes.size()) + "\n" + bytes + "\n";
  }
  return text;
}

}  // namespace

std::string snapshotDane(const std::string& dataDirectory) { return snapshot(dataDirectory, true); }
std::string snapshotRecordFiles(const std::string& dataDirectory) {
  return snapshot(dataDirectory, false);
}

}  // namespace meron::testing
