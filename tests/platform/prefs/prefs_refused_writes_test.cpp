// The save while the disk refuses its writes mid-run: the store says so from the first refused
// write, keeps the values for reads, and lands them once the disk takes writes again.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/prefs/PrefsStore.h"
#include "platform/prefs/PrefsTestSupport.h"
#include "platform/scene/Log.h"
#include "support/RefusingVfs.h"

namespace pp {
namespace {

namespace fs = std::filesystem;
using test::RefusingVfs;
using test::TempFolder;

std::unique_ptr<PrefsStore> Open(const fs::path& file, bool owned) {
    PrefsFileOptions options;
    options.exclusive = owned;
    options.busyTimeoutMs = 20;
    PrefsFileOpening opening = OpenPrefsFile(file, options);
    EXPECT_TRUE(opening.saving) << opening.notSavingReason;
    return std::move(opening.store);
}

int SavedLevel(const fs::path& file) {
    return PrefsStore::OpenFile(file)->GetInt("KEY_CURRENT_LEVEL", -1);
}

const char* kDiskFull = "could not write \"KEY_CURRENT_LEVEL\": database or disk is full";

TEST(PrefsRefusedWrites, TheFirstRefusalIsReportedUntilARetryLandsIt) {
    for (bool owned : {false, true}) {
        SCOPED_TRACE(owned ? "owned" : "shared");
        TempFolder folder;
        const fs::path file = folder / "prefs.db";
        RefusingVfs disk;
        auto store = Open(file, owned);
        store->SetInt("KEY_CURRENT_LEVEL", 6);
        EXPECT_TRUE(store->Saving());
        EXPECT_EQ(store->NotSavingReason(), "");

        ScopedLogCapture log;
        disk.Refuse(true);
        store->SetInt("KEY_CURRENT_LEVEL", 7);
        store->SetInt("KEY_TOTAL_GEMS", 40);  // a later refusal keeps the first one's reason
        EXPECT_FALSE(store->Saving());
        EXPECT_EQ(store->NotSavingReason(), kDiskFull);
        EXPECT_EQ(store->PendingWrites(), 2u);
        EXPECT_EQ(store->GetInt("KEY_CURRENT_LEVEL"), 7);  // the run plays on its own values
        EXPECT_FALSE(store->Flush());
        EXPECT_EQ(store->NotSavingReason(), kDiskFull);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "KEY_CURRENT_LEVEL"));
        EXPECT_EQ(SavedLevel(file), 6);

        disk.Refuse(false);
        EXPECT_TRUE(store->Flush());
        EXPECT_TRUE(store->Saving());
        EXPECT_EQ(store->NotSavingReason(), "");
        EXPECT_EQ(store->PendingWrites(), 0u);
        EXPECT_TRUE(log.Contains(LogLevel::Info, "Saved 2 preference values"));
        EXPECT_EQ(SavedLevel(file), 7);
        EXPECT_EQ(PrefsStore::OpenFile(file)->GetInt("KEY_TOTAL_GEMS"), 40);

        // A new run of refusals reports its own first one.
        disk.Refuse(true);
        store->SetString("PLAYER_NAME", "Ana");
        EXPECT_EQ(store->NotSavingReason(),
                  "could not write \"PLAYER_NAME\": database or disk is full");
        disk.Refuse(false);
        store.reset();
    }
}

// Whichever comes first after the disk frees up lands the held values: the next write, a
// checkpoint at a scene load, or closing the store at exit.
TEST(PrefsRefusedWrites, HeldValuesLandAtTheNextWriteACheckpointOrTheClose) {
    struct Retry {
        const char* name;
        void (*after)(std::unique_ptr<PrefsStore>&);
    };
    const Retry retries[] = {
        {"the next write", [](auto& s) { s->SetInt("KEY_TOTAL_GEMS", 41); }},
        {"a checkpoint", [](auto& s) { s->Checkpoint(); }},
        {"the close", [](auto& s) { s.reset(); }},
    };
    for (const Retry& retry : retries) {
        SCOPED_TRACE(retry.name);
        ScopedLogCapture quiet;
        TempFolder folder;
        const fs::path file = folder / "prefs.db";
        RefusingVfs disk;
        auto store = Open(file, true);
        store->SetInt("KEY_CURRENT_LEVEL", 6);
        disk.Refuse(true);
        store->SetInt("KEY_CURRENT_LEVEL", 7);
        ASSERT_FALSE(store->Saving());
        disk.Refuse(false);
        retry.after(store);
        if (store) {
            EXPECT_TRUE(store->Saving());
        }
        store.reset();
        EXPECT_EQ(SavedLevel(file), 7);
    }
}

TEST(PrefsRefusedWrites, ValuesStillRefusedAtTheCloseAreReportedLost) {
    TempFolder folder;
    const fs::path file = folder / "prefs.db";
    RefusingVfs disk;
    auto store = Open(file, true);
    store->SetInt("KEY_CURRENT_LEVEL", 6);
    disk.Refuse(true);
    store->SetInt("KEY_CURRENT_LEVEL", 7);
    ScopedLogCapture log;
    store.reset();
    disk.Refuse(false);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "1 preference values could not be saved"));
    EXPECT_EQ(SavedLevel(file), 6);
}

// A store that never reached its file (here: a folder that cannot be made) is not saving from
// the start, and no flush changes that.
TEST(PrefsRefusedWrites, AStoreThatCannotWriteItsFileIsNeverSaving) {
    TempFolder folder;
    test::WriteBytes(folder / "taken", "a file where the folder should be");
    ScopedLogCapture log;
    PrefsFileOpening opening = OpenPrefsFile(folder / "taken" / "prefs.db");
    ASSERT_FALSE(opening.saving);
    PrefsStore& store = *opening.store;
    EXPECT_FALSE(store.Saving());
    EXPECT_EQ(store.NotSavingReason(), opening.notSavingReason);
    store.SetInt("KEY_CURRENT_LEVEL", 1);
    EXPECT_EQ(store.GetInt("KEY_CURRENT_LEVEL"), 1);
    EXPECT_FALSE(store.Flush());
    // A store kept in memory on purpose (tests) holds everything it was given.
    auto memory = PrefsStore::OpenInMemory();
    memory->SetInt("KEY_CURRENT_LEVEL", 1);
    EXPECT_TRUE(memory->Saving());
    EXPECT_TRUE(memory->Flush());
}

}  // namespace
}  // namespace pp
