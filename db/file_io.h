// The file system calls of the database, in one place so that the crash tests can stop the
// process at any chosen mutating call (CrashPoint) and see what a crash there leaves behind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace meron::fileio {

// Every function returns false (or -1) on failure with errno set, and never reports by itself.
int openExisting(const std::string& path);           // read/write; -1 on failure
int createEmpty(const std::string& path);            // create or truncate, read/write
bool readAt(int fd, std::uint64_t offset, void* buffer, std::size_t n);
bool writeAt(int fd, std::uint64_t offset, const void* buffer, std::size_t n);
bool resize(int fd, std::uint64_t length);
bool sync(int fd);
std::int64_t length(int fd);                         // -1 on failure
void closeFd(int fd);
bool renameOver(const std::string& from, const std::string& to);
bool removeFile(const std::string& path);
bool exists(const std::string& path);
bool syncDirectoryOf(const std::string& path);

// Durable writes: temporary files and directories are flushed to the disk before they take the
// place of the old file. On by default; a bulk builder that can start again may turn it off.
void setDurable(bool durable);
bool durable();

// Crash simulation for tests: the n-th mutating call from now (writeAt, resize, renameOver,
// removeFile, createEmpty; counted from 1) ends the process with _exit(kCrashExitCode) instead
// of being carried out. 0 turns it off.
inline constexpr int kCrashExitCode = 86;
void setCrashPoint(long n);
long mutatingCallsSinceArmed();

}  // namespace meron::fileio
