// A save whose first page (the file header and the table list) is destroyed, that is cut short,
// or whose newest writes are only in its log: opening it sets it aside and every row still on a
// readable page comes back into the fresh store, the current level first of all.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/prefs/PlayedSave.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/prefs/PrefsTestSupport.h"
#include "platform/scene/Log.h"

namespace pp {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::Row;
using test::TempFolder;
using test::WriteBytes;

constexpr std::size_t kPageSize = 4096;  // SQLite's default, which the game keeps

fs::path SetAsideCopy(const TempFolder& folder, const std::string& name) {
    for (const std::string& entry : folder.Names()) {
        if (entry.rfind(name + ".damaged-", 0) == 0 && entry.find("-wal") == std::string::npos &&
            entry.find("-shm") == std::string::npos) {
            return folder / entry;
        }
    }
    return {};
}

std::string GarbagePage(unsigned seed) {
    std::mt19937 random(seed);
    std::string page(kPageSize, '\0');
    for (char& c : page)
        c = static_cast<char>(random() & 0xff);
    return page;
}

struct Damage {
    const char* name;
    bool garbageFirstPage;
    bool cutInHalf;
};

TEST(PrefsPageRecovery, RowsOnReadablePagesSurviveADestroyedFirstPageOrAHalfFile) {
    const Damage damages[] = {
        {"page 1 overwritten with garbage", true, false},
        {"the file cut to half", false, true},
        {"both", true, true},
    };
    const std::vector<Row> rows = test::PlayedRows();
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        TempFolder folder;
        const fs::path file = folder / "prefs.db";
        test::WritePlayedSave(file, rows);
        std::string bytes = ReadBytes(file);
        ASSERT_EQ(bytes.size() % kPageSize, 0u);
        const std::size_t pages = bytes.size() / kPageSize;
        ASSERT_GE(pages, 20u);  // many pages, or the damage would spare nothing
        // What the cut leaves, by SQLite's own account of the intact file: the rows on the table
        // pages before it (the long text's overflow pages among them).
        const std::size_t keptPages = d.cutInHalf ? pages / 2 : pages;
        const long long survivors = test::QueryNumber(
            file, fmt::format("SELECT sum(ncell) FROM dbstat WHERE name = 'prefs' AND pagetype = "
                              "'leaf' AND pageno <= {}",
                              keptPages));
        EXPECT_EQ(test::QueryNumber(file, fmt::format("SELECT count(*) FROM dbstat WHERE name = "
                                                      "'prefs' AND pagetype = 'overflow' AND "
                                                      "pageno > {}",
                                                      keptPages)),
                  0);
        if (d.cutInHalf) {
            ASSERT_LT(survivors, static_cast<long long>(rows.size()));
            bytes.resize(bytes.size() / 2);
        }
        if (d.garbageFirstPage) bytes.replace(0, kPageSize, GarbagePage(7));
        WriteBytes(file, bytes);

        ScopedLogCapture log;
        PrefsFileOpening opening = OpenPrefsFile(file);
        ASSERT_TRUE(opening.saving) << opening.notSavingReason;
        const fs::path aside = SetAsideCopy(folder, "prefs.db");
        ASSERT_FALSE(aside.empty());
        EXPECT_EQ(ReadBytes(aside), bytes);

        EXPECT_EQ(opening.store->GetInt("KEY_CURRENT_LEVEL", -1), test::kPlayedLevel);
        long long kept = 0;
        for (const Row& row : rows) {
            const auto value = test::ReadRow(*opening.store, row);
            if (!value) continue;
            ++kept;
            EXPECT_EQ(*value, row.second) << row.first;
        }
        EXPECT_EQ(kept, survivors);
        const std::string copied = fmt::format("Copied {} values from {} into the fresh store; ",
                                               survivors, aside.string());
        if (d.cutInHalf) {
            EXPECT_TRUE(log.Contains(LogLevel::Warning, copied + "the rest could not be read ("));
            EXPECT_TRUE(log.Contains(LogLevel::Warning, ") and are lost"));
        } else {
            EXPECT_TRUE(log.Contains(LogLevel::Warning, copied + "0 were lost"));
        }
        EXPECT_FALSE(log.Contains(LogLevel::Error, "No value could be read back"));

        // The fresh file holds them for the next run.
        opening.store.reset();
        EXPECT_EQ(PrefsStore::OpenFile(file)->GetInt("KEY_CURRENT_LEVEL", -1), test::kPlayedLevel);
    }
}

// The level was checkpointed into the file at 37, then 38 was written and sat in the log when
// the game stopped; page 1 of the file is then zeroed.
TEST(PrefsPageRecovery, TheNewestValueInTheLogIsKeptWhenPageOneIsGone) {
    TempFolder folder;
    const fs::path file = folder / "prefs.db";
    const fs::path copy = folder / "copy.db";
    const std::vector<Row> rows = test::PlayedRows();
    {
        auto store = PrefsStore::OpenFile(file);
        for (const Row& row : rows)
            test::WriteRow(*store, row);
        store->Checkpoint();
        store->SetInt("KEY_CURRENT_LEVEL", 38);
        store->SetInt("KEY_TOTAL_GEMS", 1300);
        // Copied while the store is open, as a crash would leave them.
        fs::copy_file(file, copy);
        fs::copy_file(file.string() + "-wal", copy.string() + "-wal");
    }
    ASSERT_GT(fs::file_size(copy.string() + "-wal"), kPageSize);
    std::string bytes = ReadBytes(copy);
    bytes.replace(0, kPageSize, std::string(kPageSize, '\0'));
    WriteBytes(copy, bytes);
    const std::string wal = ReadBytes(copy.string() + "-wal");

    ScopedLogCapture log;
    PrefsFileOpening opening = OpenPrefsFile(copy);
    ASSERT_TRUE(opening.saving) << opening.notSavingReason;
    const fs::path aside = SetAsideCopy(folder, "copy.db");
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(ReadBytes(aside), bytes);
    EXPECT_EQ(ReadBytes(aside.string() + "-wal"), wal);
    EXPECT_EQ(opening.store->GetInt("KEY_CURRENT_LEVEL", -1), 38);
    EXPECT_EQ(opening.store->GetInt("KEY_TOTAL_GEMS", -1), 1300);
    for (const Row& row : rows) {
        if (row.first == "KEY_CURRENT_LEVEL" || row.first == "KEY_TOTAL_GEMS") continue;
        EXPECT_EQ(test::ReadRow(*opening.store, row), row.second) << row.first;
    }
    EXPECT_TRUE(log.Contains(
        LogLevel::Warning, fmt::format("Copied {} values from {} into the fresh store; 0 were lost",
                                       rows.size(), aside.string())));
    opening.store.reset();
    EXPECT_EQ(PrefsStore::OpenFile(copy)->GetInt("KEY_CURRENT_LEVEL", -1), 38);
}

}  // namespace
}  // namespace pp
