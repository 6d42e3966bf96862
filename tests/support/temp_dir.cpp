#include "support/temp_dir.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "db/file_io.h"

namespace meron::testing {

namespace fs = std::filesystem;

TempDir::TempDir(bool withDane) {
  std::string pattern = (fs::temp_directory_path() / "meron-test-XXXXXX").string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) == nullptr) std::abort();
  path_ = buffer.data();
  if (withDane) fs::create_directory(path_ + "/DANE");
}

TempDir::~TempDir() {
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

std::string snapshotDane(const std::string& dataDirectory) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dataDirectory + "/DANE"))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  std::string snapshot;
  for (const auto& name : names) {
    std::string bytes = readFileBytes(dataDirectory + "/DANE/" + name);
    snapshot += name + " " + std::to_string(bytes.size()) + "\n" + bytes + "\n";
  }
  return snapshot;
}

int forEachCrashPoint(const std::function<void()>& prepare, const std::function<void()>& operation,
                      const std::function<void(bool crashed)>& verify) {
  for (int point = 1; point < 100000; ++point) {
    prepare();
    std::fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
      fileio::setCrashPoint(point);
      operation();
      fileio::setCrashPoint(0);
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status)) {
      ADD_FAILURE() << "operation ended abnormally at crash point " << point;
      return point;
    }
    int code = WEXITSTATUS(status);
    if (code != 0 && code != fileio::kCrashExitCode) {
      ADD_FAILURE() << "operation exited with " << code << " at crash point " << point;
      return point;
    }
    bool crashed = code == fileio::kCrashExitCode;
    SCOPED_TRACE("crash point " + std::to_string(point));
    verify(crashed);
    if (!crashed) return point;
  }
  ADD_FAILURE() << "operation never completed";
  return 0;
}

}  // namespace meron::testing
