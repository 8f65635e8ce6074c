/*
 * Gives the caller a preference store whatever state the save file is in, backed by the file when
 * it can be written and by memory when it cannot. OpenPrefsFile loops over attempts to open the
 * database and returns from inside the loop. A damaged file is renamed, its readable rows are
 * collected, and the next pass opens a fresh file that takes them in. Failures it cannot get past
 * go to NotSaving, which reads what it may into a memory store. Rows are gathered after the rename
 * and imported once the new store exists.
 */
#include "platform/prefs/PrefsStore.h"

#include <chrono>
#include <csignal>
#include <system_error>
#include <thread>

#include "platform/files/PlainFile.h"
#include "platform/prefs/DamagedFile.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/prefs/PrefsDatabase.h"
#include "platform/prefs/PrefsRows.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "platform/scene/Log.h"

namespace pp {
namespace {

// Opens that failed only because another connection held a lock are tried this often.
constexpr int kBusyOpenAttempts = 3;
constexpr auto kBusyOpenPause = std::chrono::milliseconds(100);

// A file size limit must give the store an ordinary write error, not kill the game mid-write.
void IgnoreFileSizeSignal() {
    // The static initialiser runs once per process, however many stores are opened. With the
    // signal ignored, a write past the limit comes back to its caller as an error.
    static const bool ignored = [] {
        std::signal(SIGXFSZ, SIG_IGN);
        return true;
    }();
    (void)ignored;
}

// Replays the rows through the store's own setters, chosen by the type the variant holds, so an
// int 5 stays an int and a string "5" stays a string.
std::unique_ptr<PrefsStore> MemoryWith(std::vector<std::pair<std::string, PrefsValue>> rows,
                                       const std::string& notSavingReason) {
    auto store = std::make_unique<MemoryPrefsStore>(notSavingReason);
    for (auto& [key, value] : rows) {
        if (const int* i = std::get_if<int>(&value)) {
            store->SetInt(key, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            store->SetFloat(key, *f);
        } else {
            store->SetString(key, std::get<std::string>(value));
        }
    }
    return store;
}

// The file cannot be written this run: play on its values, from memory.
PrefsFileOpening NotSaving(const std::filesystem::path& file, const std::string& why) {
    // The error code overload keeps exists from throwing; a path that cannot be examined counts as
    // absent and leaves the rows empty.
    std::error_code ec;
    SalvagedRows read;
    // Something that is not a file under the save's names is neither read nor moved; with only
    // a companion in the way the save itself is still read, alone.
    if (NotAPlainFile(file).empty() && std::filesystem::exists(file, ec)) {
        read = ReadPrefsRows(file, PrefsFilesInTheWay(file).empty() ? PrefsReading::WithItsLog
                                                                    : PrefsReading::TheFileAlone);
    }
    PrefsFileOpening opening;
    opening.saving = false;
    opening.notSavingReason = why;
    if (read.opened) {
        Log::Error(
            "Cannot write the preference store {}: {}. Playing on its {} saved values; progress "
            "will not be saved this session",
            file.string(), why, read.rows.size());
    } else {
        Log::Error(
            "Cannot use the preference store {}: {}. Progress will not be saved this session",
            file.string(), why);
    }
    // The rows are moved out only here, after the message above has counted them. When nothing was
    // read the store starts empty.
    opening.store = MemoryWith(std::move(read.rows), why);
    return opening;
}

void LogSalvage(const std::filesystem::path& aside, const SalvagedRows& salvaged) {
    if (!salvaged.opened) {
        Log::Error("No value could be read back from {}: {}", aside.string(), salvaged.error);
        return;
    }
    if (salvaged.lostCountKnown) {
        Log::Warning("Copied {} values from {} into the fresh store; {} were lost",
                     salvaged.rows.size(), aside.string(), salvaged.lost);
    } else {
        Log::Warning(
            "Copied {} values from {} into the fresh store; the rest could not be read ({}) and "
            "are lost",
            salvaged.rows.size(), aside.string(), salvaged.error);
    }
}

}  // namespace

std::unique_ptr<PrefsStore> PrefsStore::OpenInMemory() {
    return std::make_unique<MemoryPrefsStore>();
}

std::unique_ptr<PrefsStore> PrefsStore::OpenFile(const std::filesystem::path& file) {
    return OpenPrefsFile(file).store;
}

PrefsFileOpening OpenPrefsFile(const std::filesystem::path& file, const PrefsFileOptions& options) {
    IgnoreFileSizeSignal();
    if (file.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) {
            return NotSaving(file, "cannot create the folder " + file.parent_path().string() +
                                       ": " + ec.message());
        }
    }
    SalvagedRows salvaged;
    std::filesystem::path aside;
    bool setAside = false;
    // Each pass returns, pauses for a lock, or sets a damaged file aside. Setting aside happens at
    // most once and busyTries never goes down, so the loop ends.
    for (int busyTries = 0;;) {
        PrefsOpenResult opened = OpenPrefsDatabase(file, options);
        if (opened.status == PrefsOpenStatus::Ok) {
            if (!opened.reason.empty()) {
                Log::Warning("Preference store {}: {}", file.string(), opened.reason);
            }
            std::string error;
            auto store = SqlitePrefsStore::Create(opened.db, file, options, error);
            // Create has taken over the connection even when it fails, so there is nothing to
            // close here.
            if (store == nullptr) return NotSaving(file, error);
            if (setAside) {
                LogSalvage(aside, salvaged);
                // The result is not needed: rows the file refuses stay queued inside the store,
                // which is asked about them below.
                store->Import(std::move(salvaged.rows));
            }
            PrefsFileOpening opening;
            // Salvaged rows the fresh file refused are pending: this run is not saving yet.
            opening.saving = store->Saving();
            opening.notSavingReason = store->NotSavingReason();
            opening.store = std::move(store);
            return opening;
        }
        if (opened.status == PrefsOpenStatus::Unusable) {
            // With three attempts, the first and second busy opens pause 100 ms each and the third
            // gives up.
            if (opened.busy && ++busyTries < kBusyOpenAttempts) {
                std::this_thread::sleep_for(kBusyOpenPause);
                continue;
            }
            return NotSaving(file, opened.reason);
        }
        if (setAside) return NotSaving(file, opened.reason);  // damaged again: give up on it
        std::string error;
        aside = SetAsideDamagedFile(file, LocalTimeNow(), error);
        if (aside.empty()) {
            return NotSaving(
                file, "it is damaged (" + opened.reason + ") and could not be set aside: " + error);
        }
        Log::Error("Preference store {} is damaged ({}): kept it as {} and started a fresh store",
                   file.string(), opened.reason, aside.string());
        // Read under its new name, because the next pass creates the fresh file under the old one.
        salvaged = ReadPrefsRows(aside);
        setAside = true;
    }
}

}  // namespace pp
