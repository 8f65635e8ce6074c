#include "DataFolder.h"

#include <system_error>

#include "HeadlessDriver.h"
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
    return folder;
}

}  // namespace pp
