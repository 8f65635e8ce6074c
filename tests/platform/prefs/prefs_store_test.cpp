/*
 * Puts one set of checks to a preference store opened in five ways, so that memory and file
 * backings must give the same answers. Each parameterised test writes through the fixture's store,
 * then asks ReadBack for the store to read from. For the two reopened backings that closes the
 * file and opens it again, so the values must survive a close. The last two tests stand apart: one
 * swaps the store behind the static Prefs calls, the other opens a file in folders that do not
 * exist yet.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <memory>
#include <string>
#include <variant>

#include "platform/prefs/PrefsStore.h"
#include "platform/prefs/PrefsTestSupport.h"
#include "platform/prefs/PrefsValue.h"
#include "platform/scene/Log.h"

namespace pp {
namespace {

using test::TempFolder;

// Memory and file stores must behave alike; the file store is also checked after a reopen, and
// opened as the folder's owner, which serves reads from memory.
enum class Backing { Memory, File, FileReopened, FileOwned, FileOwnedReopened };

class PrefsStoreTest : public ::testing::TestWithParam<Backing> {
  protected:
    void SetUp() override { store_ = Open(); }

    std::unique_ptr<PrefsStore> Open() {
        if (GetParam() == Backing::Memory) return PrefsStore::OpenInMemory();
        PrefsFileOptions options;
        // Open also serves the reopen, so an owned backing is owned both when it is written and
        // when it is read back.
        options.exclusive =
            GetParam() == Backing::FileOwned || GetParam() == Backing::FileOwnedReopened;
        return OpenPrefsFile(folder_ / "prefs.db", options).store;
    }
    // The store to read back from: the same one, or the file opened afresh.
    PrefsStore& ReadBack() {
        if (GetParam() == Backing::FileReopened || GetParam() == Backing::FileOwnedReopened) {
            // The old store is destroyed before the new one is opened; assigning Open() directly
            // would have two stores on one file for a moment. References taken from store_ earlier
            // dangle after this, so tests use only the returned one.
            store_.reset();
            store_ = Open();
        }
        return *store_;
    }

    // Declared before store_ so that it is destroyed after it: the store lets go of its file while
    // the folder object still exists.
    TempFolder folder_;
    std::unique_ptr<PrefsStore> store_;
};

struct RoundTrip {
    std::string key;
    PrefsValue value;
};

void Write(PrefsStore& store, const RoundTrip& c) {
    // A variant holds one alternative at a time, so at most one of these three branches writes.
    if (const int* i = std::get_if<int>(&c.value)) store.SetInt(c.key, *i);
    if (const float* f = std::get_if<float>(&c.value)) store.SetFloat(c.key, *f);
    if (const std::string* s = std::get_if<std::string>(&c.value)) store.SetString(c.key, *s);
}

// The type of each literal picks the kind under test: 0 is stored as an int, 0.0f as a float. Keys
// must differ from row to row, because all rows are written before any is read and a repeated key
// would overwrite the earlier one.
const RoundTrip kRoundTrips[] = {
    {"int zero", 0},
    {"int min", INT_MIN},
    {"int max", INT_MAX},
    {"int minus one", -1},
    {"float zero", 0.0f},
    {"float negative zero", -0.0f},
    {"float half", 1.5f},
    {"float tenth", 0.1f},  // not exact in binary: must come back as the same float
    {"float max", FLT_MAX},
    {"float lowest", -FLT_MAX},
    {"float min normal", FLT_MIN},
    {"float denormal", FLT_TRUE_MIN},
    {"float infinity", INFINITY},
    {"float minus infinity", -INFINITY},
    {"string empty", std::string()},
    {"string unicode", std::string("Zoé 日本語 Ünïcödé 🎉")},
    {"string quotes", std::string("it's \"quoted\" and `ticked`")},
    {"string control", std::string("line\nbreak\ttab\r")},
    {"string long", std::string(20000, 'x')},
    {"Zoé 🎉 key", std::string("unicode key")},
    {"", std::string("empty key")},
};

TEST_P(PrefsStoreTest, EveryKindRoundTripsExactly) {
    for (const RoundTrip& c : kRoundTrips)
        Write(*store_, c);
    PrefsStore& store = ReadBack();
    for (const RoundTrip& c : kRoundTrips) {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(store.HasKey(c.key));
        // The defaults passed below, 42 and "default", appear as no row's value, so a store that
        // falls back to the default fails the comparison.
        if (const int* i = std::get_if<int>(&c.value)) {
            EXPECT_EQ(store.GetInt(c.key, 42), *i);
        }
        if (const float* f = std::get_if<float>(&c.value)) {
            const float got = store.GetFloat(c.key, 42);
            EXPECT_EQ(got, *f);
            // -0.0f == 0.0f is true, so the comparison above would accept a lost minus sign; the
            // sign bit tells them apart.
            EXPECT_EQ(std::signbit(got), std::signbit(*f));
        }
        if (const std::string* s = std::get_if<std::string>(&c.value)) {
            EXPECT_EQ(store.GetString(c.key, "default"), *s);
        }
    }
}

TEST_P(PrefsStoreTest, AbsentKeyAndOtherKindGiveTheDefault) {
    store_->SetInt("an int", 5);
    store_->SetFloat("a float", 2.5f);
    store_->SetString("a string", "text");
    PrefsStore& store = ReadBack();

    EXPECT_FALSE(store.HasKey("absent"));
    EXPECT_EQ(store.GetInt("absent", -3), -3);
    EXPECT_EQ(store.GetFloat("absent", 0.25f), 0.25f);
    EXPECT_EQ(store.GetString("absent", "fallback"), "fallback");
    EXPECT_EQ(store.GetInt("absent"), 0);
    EXPECT_EQ(store.GetString("absent"), "");

    // A value of another kind is not converted: the int 5 read as a float gives the default 9.5,
    // not 5.0, and the float 2.5 read as an int gives 7, not 2.
    EXPECT_EQ(store.GetFloat("an int", 9.5f), 9.5f);
    EXPECT_EQ(store.GetString("an int", "d"), "d");
    EXPECT_EQ(store.GetInt("a float", 7), 7);
    EXPECT_EQ(store.GetString("a float", "d"), "d");
    EXPECT_EQ(store.GetInt("a string", 7), 7);
    EXPECT_EQ(store.GetFloat("a string", 9.5f), 9.5f);
    // Reading does not create the key.
    EXPECT_FALSE(store.HasKey("absent"));
}

TEST_P(PrefsStoreTest, ASetReplacesTheValueAndItsKind) {
    store_->SetInt("k", 1);
    store_->SetInt("k", 2);
    // A key has one value whatever its kind. If each kind were kept separately, the string read
    // below would still find "first" instead of giving "gone".
    store_->SetString("changes kind", "first");
    store_->SetFloat("changes kind", 3.5f);
    PrefsStore& store = ReadBack();
    EXPECT_EQ(store.GetInt("k"), 2);
    EXPECT_EQ(store.GetFloat("changes kind", -1), 3.5f);
    EXPECT_EQ(store.GetString("changes kind", "gone"), "gone");
}

TEST_P(PrefsStoreTest, KeysAreExactText) {
    store_->SetInt("Gems", 1);
    store_->SetInt("gems", 2);
    store_->SetInt("gems ", 3);
    // In an SQL LIKE pattern % and _ are wildcards, so "g_ms" would also match "gems". The
    // separate values 2, 4 and 5 show that keys are compared literally.
    store_->SetInt("g%", 4);
    store_->SetInt("g_ms", 5);
    store_->SetInt(std::string_view(), 6);  // a null data pointer is still the empty key
    PrefsStore& store = ReadBack();
    EXPECT_EQ(store.GetInt("Gems"), 1);
    EXPECT_EQ(store.GetInt("gems"), 2);
    EXPECT_EQ(store.GetInt("gems "), 3);
    EXPECT_EQ(store.GetInt("g%"), 4);
    EXPECT_EQ(store.GetInt("g_ms"), 5);
    EXPECT_EQ(store.GetInt(""), 6);
    EXPECT_FALSE(store.HasKey("GEMS"));
    EXPECT_FALSE(store.HasKey("gem"));
}

TEST_P(PrefsStoreTest, SqlInKeysAndValuesIsJustText) {
    const std::string evilKey = "Robert'); DROP TABLE prefs;--";
    const std::string evilValue = "x'); DELETE FROM prefs; --";
    const std::string quoteKey = "\"; UPDATE prefs SET value = 0; --";
    // An ordinary row that serves as the witness: if the text of the other keys or values ran as
    // SQL, the 250 would be dropped, deleted or set to 0.
    store_->SetInt("KEY_TOTAL_GEMS", 250);
    store_->SetString(evilKey, evilValue);
    store_->SetInt(quoteKey, 7);
    store_->SetString("plain", "' OR '1'='1");
    PrefsStore& store = ReadBack();
    EXPECT_EQ(store.GetString(evilKey), evilValue);
    EXPECT_EQ(store.GetInt(quoteKey), 7);
    EXPECT_EQ(store.GetString("plain"), "' OR '1'='1");
    EXPECT_EQ(store.GetInt("KEY_TOTAL_GEMS"), 250);
    // The key was not cut off at its quote, and text stored as a value did not become a key.
    EXPECT_FALSE(store.HasKey("Robert"));
    EXPECT_FALSE(store.HasKey("' OR '1'='1"));
    // A key that is a fragment of SQL does not match other rows.
    EXPECT_EQ(store.GetInt("x' OR '1'='1", -1), -1);
}

TEST_P(PrefsStoreTest, NaNIsRefusedAndReported) {
    store_->SetFloat("speed", 1.25f);
    {
        ScopedLogCapture log;
        // A refused write leaves the earlier 1.25 in place, and on a new key it creates nothing.
        // One logged error is enough for the check below, whichever of the two writes caused it.
        store_->SetFloat("speed", NAN);
        store_->SetFloat("fresh", NAN);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "NaN"));
    }
    PrefsStore& store = ReadBack();
    EXPECT_EQ(store.GetFloat("speed"), 1.25f);
    EXPECT_FALSE(store.HasKey("fresh"));
}

INSTANTIATE_TEST_SUITE_P(PrefsBackings, PrefsStoreTest,
                         ::testing::Values(Backing::Memory, Backing::File, Backing::FileReopened,
                                           Backing::FileOwned, Backing::FileOwnedReopened),
                         [](const ::testing::TestParamInfo<Backing>& info) {
                             // GoogleTest builds test names from these strings, so they must be
                             // unique and hold only letters, digits and underscores.
                             switch (info.param) {
                                 case Backing::Memory:
                                     return "Memory";
                                 case Backing::File:
                                     return "File";
                                 case Backing::FileReopened:
                                     return "FileReopened";
                                 case Backing::FileOwned:
                                     return "FileOwned";
                                 case Backing::FileOwnedReopened:
                                     return "FileOwnedReopened";
                             }
                             return "Unknown";
                         });

TEST(PrefsFacade, UsesMemoryUntilInstalledThenTheInstalledStore) {
    TempFolder folder;
    const auto file = folder / "prefs.db";
    // The installed store is static state that outlives a test, so the test begins by putting an
    // empty memory store in place and ends on one too.
    Prefs::Install(nullptr);
    Prefs::SetInt("before", 1);
    EXPECT_EQ(Prefs::GetInt("before"), 1);

    Prefs::Install(PrefsStore::OpenFile(file));
    // Installing a store does not carry over what the previous one held.
    EXPECT_FALSE(Prefs::HasKey("before"));
    Prefs::SetInt("KEY_CURRENT_LEVEL", 12);
    Prefs::SetFloat("EndChestXp", 3.5f);
    Prefs::SetString("PLAYER_NAME", "Ana");
    Prefs::Checkpoint();
    EXPECT_EQ(&Prefs::Store(), &Prefs::Store());

    Prefs::Install(nullptr);  // closes the file
    EXPECT_FALSE(Prefs::HasKey("KEY_CURRENT_LEVEL"));
    auto reopened = PrefsStore::OpenFile(file);
    EXPECT_EQ(reopened->GetInt("KEY_CURRENT_LEVEL"), 12);
    EXPECT_EQ(reopened->GetFloat("EndChestXp"), 3.5f);
    EXPECT_EQ(reopened->GetString("PLAYER_NAME", "Player"), "Ana");
}

TEST(PrefsFile, CreatesMissingFoldersAndLogsNothingOnAFreshStart) {
    TempFolder folder;
    const auto file = folder.path() / "a" / "b" / "prefs.db";
    // Capturing starts before the file is opened and lasts past the inner block, so messages from
    // opening, writing and closing would all be caught.
    ScopedLogCapture log;
    {
        auto store = PrefsStore::OpenFile(file);
        store->SetInt("x", 1);
    }
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_TRUE(log.entries().empty());
    EXPECT_EQ(PrefsStore::OpenFile(file)->GetInt("x"), 1);
}

}  // namespace
}  // namespace pp
