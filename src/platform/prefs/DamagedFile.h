#pragma once
// Moving a damaged save out of the way without ever overwriting or deleting anything.

#include <ctime>
#include <filesystem>
#include <string>

namespace pp {

// The files SQLite keeps beside a database, named by suffix.
inline constexpr const char* kSqliteCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

// "<file>.damaged-YYYYMMDD-HHMMSS", with "-1", "-2", ... appended until neither that name nor
// its -wal/-shm/-journal companions exist.
std::filesystem::path DamagedFileName(const std::filesystem::path& file, const std::tm& when);

// Renames `file` and its SQLite companions (-wal, -shm, -journal) to DamagedFileName(file, when)
// (companions keep their suffix, so the kept copy still opens with its log). Returns the new name
// of the file, or an empty path with `error` set when the file could not be moved.
std::filesystem::path SetAsideDamagedFile(const std::filesystem::path& file, const std::tm& when,
                                          std::string& error);

// The local time now, for naming.
std::tm LocalTimeNow();

}  // namespace pp
