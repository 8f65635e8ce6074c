#include "DataFolder.h"

#include <system_error>

#include "HeadlessDriver.h"
#include "platform/files/AppendFile.h"
#include "platform/files/PlainFile.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Log.h"

namespace pp {

std::optional<ClaimedDataFolder> ClaimDataFolder(const std::string& wanted, int& exitCode) {
    ClaimedDataFolder folder;
    folder.path = ResolveDataDir(wanted);
    std::error_code ec;
    std::filesystem::create_directories(folder.path, ec);
    if (ec) {
        Log::Error("Cannot create the data folder {}: {}", folder.path.string(), ec.message());
        exitCode = 1;
        return std::nullopt;
    }
    folder.lock = DataFolderLock::Acquire(folder.path);
    if (folder.lock.state() == DataFolderLock::State::InUse) {
        Log::Error("The save in {} is in use by another copy of the game: close it first",
                   folder.path.string());
        exitCode = kExitSaveInUse;
        return std::nullopt;
    }
    // Without the lock nothing keeps a second copy out: stop as if one were there.
    if (folder.lock.state() == DataFolderLock::State::Refused) {
        Log::Error("Cannot take the lock on the save in {}: {}", folder.path.string(),
                   folder.lock.reason());
        exitCode = kExitSaveInUse;
        return std::nullopt;
    }
    return folder;
}

void StartRunLog(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / "posepass.log";
    // Only the game's own log moves over: whatever else sits under its name stays where it is,
    // and Log::SetFile says why it is not used.
    if (KindOfFile(file) == FileKind::Regular) {
        std::error_code ec;
        std::filesystem::rename(file, PreviousFileName(file), ec);
    }
    Log::SetFile(file);
}

}  // namespace pp
