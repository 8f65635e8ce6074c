#include "platform/prefs/PrefsStore.h"

#include <system_error>

#include "platform/prefs/DamagedFile.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/prefs/PrefsDatabase.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "platform/scene/Log.h"

namespace pp {
namespace {

std::unique_ptr<PrefsStore> Unsaved(const std::filesystem::path& file, const std::string& why) {
    Log::Error("Cannot use the preference store {}: {}. Progress will not be saved this session",
               file.string(), why);
    return std::make_unique<MemoryPrefsStore>();
}

}  // namespace

std::unique_ptr<PrefsStore> PrefsStore::OpenInMemory() {
    return std::make_unique<MemoryPrefsStore>();
}

std::unique_ptr<PrefsStore> PrefsStore::OpenFile(const std::filesystem::path& file) {
    if (file.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) {
            return Unsaved(file, "cannot create the folder " + file.parent_path().string() + ": " +
                                     ec.message());
        }
    }
    // A second attempt only follows setting a damaged file aside.
    for (int attempt = 0; attempt < 2; ++attempt) {
        PrefsOpenResult opened = OpenPrefsDatabase(file);
        if (opened.status == PrefsOpenStatus::Ok) {
            if (!opened.reason.empty()) {
                Log::Warning("Preference store {}: {}", file.string(), opened.reason);
            }
            std::string error;
            auto store = SqlitePrefsStore::Create(opened.db, file, error);
            if (store == nullptr) return Unsaved(file, error);
            return store;
        }
        if (opened.status == PrefsOpenStatus::Unusable || attempt > 0) {
            return Unsaved(file, opened.reason);
        }
        std::string error;
        const std::filesystem::path aside = SetAsideDamagedFile(file, LocalTimeNow(), error);
        if (aside.empty()) {
            return Unsaved(
                file, "it is damaged (" + opened.reason + ") and could not be set aside: " + error);
        }
        Log::Error("Preference store {} is damaged ({}): kept it as {} and started a fresh store",
                   file.string(), opened.reason, aside.string());
    }
    return Unsaved(file, "unreachable");
}

}  // namespace pp
