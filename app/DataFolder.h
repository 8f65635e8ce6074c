#pragma once
// The data folder a run plays from: created if missing, and claimed for this copy of the game
// (a second copy would save over the first's progress and rotate its log away).

#include <filesystem>
#include <optional>
#include <string>

#include "platform/prefs/DataFolderLock.h"

namespace pp {

struct ClaimedDataFolder {
    std::filesystem::path path;
    DataFolderLock lock;
};

// The folder named by `wanted` (empty: the default one), or nullopt with the exit code to stop
// with in `exitCode` (the log says why). A lock held by another copy, or one that cannot be taken
// at all, stops the run (exit 3).
std::optional<ClaimedDataFolder> ClaimDataFolder(const std::string& wanted, int& exitCode);

// This run's log, "posepass.log" in the claimed folder; the run before it stays readable one name
// over ("posepass.previous.log").
void StartRunLog(const std::filesystem::path& folder);

}  // namespace pp
